/*
 * Keeps one process-wide table of type descriptions and answers attribute queries from it.
 * Builders fill an entry through Mutable and readers see the same entry through Of; either call
 * creates it when absent. The lock covers finding or creating the entry, not later access to its
 * contents.
 */
#include "platform/core/TypeMetadata.h"

#include <mutex>
#include <typeinfo>

#include "platform/core/Errors.h"

namespace Platform {
namespace {

struct Table {
    std::mutex mutex;
    // Held by pointer so that references handed out stay valid when the map rehashes.
    std::unordered_map<std::type_index, std::unique_ptr<TypeMeta>> types;
};
Table& Types() {
    static Table t;
    return t;
}

}  // namespace

TypeMeta& TypeMetadata::Mutable(std::type_index type) {
    Table& t = Types();
    std::lock_guard lock(t.mutex);
    auto& slot = t.types[type];
    if (!slot) {
        slot = std::make_unique<TypeMeta>();
        slot->type = type;
    }
    return *slot;
}

const TypeMeta& TypeMetadata::Of(std::type_index type) { return Mutable(type); }

AttributeList TypeMetadata::GetCustomAttributes(std::type_index type, bool inherit) {
    const TypeMeta* m = &Of(type);
    AttributeList out = m->attributes;
    // Follows the base links only, nearest base first; interfaces are not visited.
    while (inherit && m->base) {
        m = &Of(*m->base);
        for (const auto& a : m->attributes)
            if (a->Usage().inherited) out.push_back(a);
    }
    return out;
}

void TypeMetadata::Check(const AttributeList& existing, const Attribute& a, AttributeTargets where, std::string_view what) {
    AttributeUsage u = a.Usage();
    if (!HasTarget(u.validOn, where))
        throw InvalidOperationError(std::string("Attribute '") + typeid(a).name() + "' is not valid on " + std::string(what) + ".");
    // Compares exact classes, so an attribute and one derived from it are not duplicates.
    if (!u.allowMultiple)
        for (const auto& e : existing)
            if (typeid(*e) == typeid(a))
                throw InvalidOperationError(std::string("Duplicate attribute '") + typeid(a).name() + "' on " +
                                            std::string(what) + ".");
}

}  // namespace Platform
