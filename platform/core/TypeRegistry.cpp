/*
 * Carries authored values between JSON and objects by way of the field tables in TypeInfo, and
 * looks up registered types by name or type. ReadContext tracks the current file and field path
 * for errors while fields are read; references to local ids are only queued then, and ResolveRefs
 * binds them once the ids are defined. Writing goes the other way: WriteFields builds the object,
 * and reference fields can ask the innermost WriteContext of the thread how to write their target.
 */
#include "platform/core/TypeRegistry.h"

#include <charconv>
#include <cxxabi.h>

#include "platform/core/Errors.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

const FieldInfo* TypeInfo::Field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::Method(std::string_view methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

const char* CallArgKindName(CallArgKind kind) {
    switch (kind) {
        case CallArgKind::None: return "nothing";
        case CallArgKind::Int: return "an integer";
        case CallArgKind::Float: return "a number";
        case CallArgKind::Bool: return "true or false";
        case CallArgKind::Text: return "a text";
    }
    // Reached only by a value outside the enum.
    return "nothing";
}

// Driven by the keys present in the JSON, so a field that is not mentioned keeps the value it
// already has.
void TypeInfo::ReadFields(void* self, const nlohmann::json& value, ReadContext& ctx) const {
    if (!value.is_object()) ctx.Fail("expected an object of fields");
    for (auto& [key, v] : value.items()) {
        const FieldInfo* f = Field(key);
        if (f == nullptr) {
            if (!ctx.strict) continue;
            // The unknown key is pushed before failing so that the error's path ends in it.
            auto scope = ctx.Push(key);
            ctx.Fail("a field of " + name + " (no field of that name)");
        }
        // The scope pops the key at the end of each turn, also when read throws, so the path stays
        // matched to the nesting.
        auto scope = ctx.Push(key);
        f->read(self, v, ctx);
    }
}

void TypeInfo::CopyFields(const void* src, void* dst, CloneContext& ctx) const {
    for (const auto& f : fields) f.copy(src, dst, ctx);
}

// Starts from an explicit object so that a type without fields gives {} and not null.
nlohmann::json TypeInfo::WriteFields(const void* self) const {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& f : fields) o[f.name] = f.write(self);
    return o;
}

namespace {
// The innermost live writer of this thread; the contexts form a stack through previous_.
thread_local WriteContext* currentWriter = nullptr;
}  // namespace

// previous_ takes the old writer before the body replaces it. Nested contexts must end in reverse
// order, or the destructor would restore the wrong one.
WriteContext::WriteContext(RefWriter writer) : writer_(std::move(writer)), previous_(currentWriter) { currentWriter = this; }
WriteContext::~WriteContext() { currentWriter = previous_; }

nlohmann::json WriteContext::WriteRef(const Object* target) {
    if (target == nullptr || target->IsDestroyed() || currentWriter == nullptr) return nullptr;
    return currentWriter->writer_(*target);
}

// Built on first use, because PLATFORM_REGISTER_TYPE calls it from static initialisers, whose
// order across .cpp files is not fixed.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string ReadContext::Where() const {
    std::string p;
    for (const auto& s : path_) {
        // An index joins without a dot: the segments items, [2], speed give "items[2].speed".
        if (!p.empty() && s[0] != '[') p += '.';
        p += s;
    }
    return file_ + (p.empty() ? "" : ": " + p);
}

void ReadContext::Fail(const std::string& expected) const { throw AssetError(Where() + ": " + expected); }

void ReadContext::DefineId(const std::string& id, Object* target) {
    if (!ids_.emplace(id, target).second) Fail("a unique id (\"" + id + "\" is used twice)");
}

void ReadContext::DeferRef(const std::string& id, std::string expected, std::function<bool(Object*)> bind) {
    // The place is stored as text now, since the path will have been popped by the time the
    // reference is resolved.
    pending_.push_back({id, Where(), std::move(expected), std::move(bind)});
}

void ReadContext::DefineGroup(const std::string& name, std::vector<std::string> ids) {
    if (!groups_.emplace(name, std::move(ids)).second) Fail("a unique fill id (\"" + name + "\" is used twice)");
}

void ReadContext::DeferGroupRef(const std::string& name, std::string expected,
                                std::function<long(const std::vector<Object*>&)> bind) {
    pendingGroups_.push_back({name, Where(), std::move(expected), std::move(bind)});
}

void ReadContext::ResolveRefs() {
    // The list is moved out first, so a bind that defers another reference does not alter the
    // vector being walked; that reference waits for the next ResolveRefs.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        auto it = ids_.find(p.id);
        if (it == ids_.end()) throw AssetError(p.where + ": expected the id of an object of this file, no \"" + p.id + "\"");
        if (!p.bind(it->second)) throw AssetError(p.where + ": expected " + p.expected + ", \"" + p.id + "\" is not one");
    }
    auto groups = std::move(pendingGroups_);
    pendingGroups_.clear();
    for (auto& g : groups) {
        auto it = groups_.find(g.name);
        if (it == groups_.end()) throw AssetError(g.where + ": expected the id of a fill of this file, no \"" + g.name + "\"");
        std::vector<Object*> members;
        members.reserve(it->second.size());
        // Each id of a group must have been defined by now; at() throws std::out_of_range for one
        // that is not.
        for (const auto& id : it->second) members.push_back(ids_.at(id));
        // The result is an index into the group: 2 makes the error name the third id, and a
        // negative one means that all members fit.
        long bad = g.bind(members);
        if (bad >= 0)
            throw AssetError(g.where + ": expected " + g.expected + ", \"" + it->second[static_cast<size_t>(bad)] +
                             "\" is not one");
    }
}

Object* ReadContext::LoadAsset(const std::string& path, AssetKind kind) {
    if (!loader_) Fail("no reference to another asset here (\"" + path + "\")");
    try {
        Object* o = loader_(path, kind);
        if (o == nullptr) Fail("an asset at \"" + path + "\"");
        return o;
    } catch (const AssetError& e) {
        // Puts the place of this reference in front, so a failure inside a nested asset also shows
        // what led to it.
        throw AssetError(Where() + ": " + e.what());
    }
}

namespace Detail {

nlohmann::json FloatJson(float f) {
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    // Goes through the shortest decimal text that gives back the same float. Widening 0.1f
    // directly would write 0.10000000149011612; this way it becomes 0.1.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, p, d);
    // Whole numbers are written as integers, so 2.0f appears as 2 and not 2.0.
    if (d == static_cast<double>(static_cast<std::int64_t>(d)) && std::fabs(d) < 1e15) return static_cast<std::int64_t>(d);
    return d;
}

std::string TypeDisplayName(std::string_view raw) {
    int status = 0;
    std::string s(raw);
    char* demangled = abi::__cxa_demangle(s.c_str(), nullptr, nullptr, &status);
    // A name that cannot be demangled is returned as it came. The buffer is allocated with malloc,
    // hence std::free.
    if (status == 0 && demangled) {
        s = demangled;
        std::free(demangled);
    }
    return s;
}

}  // namespace Detail

void FieldTraits<Color>::Read(Color& out, const nlohmann::json& v, ReadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](size_t at) {
            unsigned value = 0;
            auto [p, ec] = std::from_chars(s.data() + at, s.data() + at + 2, value, 16);
            // from_chars stops at the first character that is no digit, so "1G" would pass as 1
            // without the check that both characters were used.
            if (ec != std::errc() || p != s.data() + at + 2) ctx.Fail("expected hexadecimal digits in \"" + s + "\"");
            return static_cast<std::uint8_t>(value);
        };
        // "#FF8000" gives 255, 128, 0 and, having no fourth pair, alpha 255. out is assigned only
        // after every pair has parsed.
        out = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        return;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) ctx.Fail("expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    out = {Detail::ReadFloat(v[0], ctx), Detail::ReadFloat(v[1], ctx), Detail::ReadFloat(v[2], ctx),
           v.size() == 4 ? Detail::ReadFloat(v[3], ctx) : 1.0f};
}

}  // namespace Platform
