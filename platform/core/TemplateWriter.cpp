/*
 * Turns a tree of live scene objects into the JSON form that the reader accepts. Ids are assigned
 * to what will be written, then the tree is written twice: a silent first pass finds out which ids
 * are referred to, and the second pass gives the result. An object connected to a template with a
 * resource path is written as that path plus its differences, found by comparing the component
 * fields of both. References become ids, asset paths or null, and losses are logged as warnings.
 */
#include "platform/core/TemplateWriter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {
namespace {

using nlohmann::json;

// Used in messages only. Siblings may share a name, so the path does not identify an object.
std::string PathOf(const SceneObject& o) {
    std::string path = o.Name();
    for (const SceneObject* p = o.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// Where a target sits below `root`: child indices down to its object, then its component
// index; empty when it is not below `root`. Lets a copy's fields be compared with its
// template's although their references point into different trees.
std::string PlaceBelow(const SceneObject& root, const Object& target) {
    // The second child of the root's first child has the place "./0/1", and its component at index
    // 2 has "./0/1#2". The root itself is ".", which keeps it apart from the empty result for a
    // target elsewhere.
    const SceneObject* o = dynamic_cast<const SceneObject*>(&target);
    std::string tail;
    if (const auto* c = dynamic_cast<const Component*>(&target)) {
        o = c->Owner();
        if (o == nullptr) return {};
        for (size_t k = 0; k < o->Components().size(); ++k)
            if (o->Components()[k].get() == c) tail = "#" + std::to_string(k);
    }
    std::string path;
    for (; o != nullptr && o != &root; o = o->Parent()) {
        const SceneObject* p = o->Parent();
        // The top of the tree was reached without meeting `root`, so the target lies outside it.
        if (p == nullptr) return {};
        for (size_t k = 0; k < p->Children().size(); ++k)
            if (p->Children()[k].get() == o) path = "/" + std::to_string(k) + path;
    }
    return o == &root ? "." + path + tail : std::string();
}

std::string Describe(const Object& target) {
    if (const auto* o = dynamic_cast<const SceneObject*>(&target)) return "'" + PathOf(*o) + "'";
    // A component without an owner has no path to show, so it falls through to its plain name.
    if (const auto* c = dynamic_cast<const Component*>(&target); c != nullptr && c->Owner() != nullptr) {
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
        return "the " + (info != nullptr ? info->name : std::string("component")) + " of '" + PathOf(*c->Owner()) + "'";
    }
    return "'" + target.Name() + "'";
}

class Writer {
public:
    explicit Writer(const Assets& assets) : assets_(assets) {}

    json Write(const SceneObject& root) {
        // Ids are given to every written object and component first, so a reference may point
        // forwards or backwards; only those something refers to are written out.
        AssignIds(root);
        // The first pass is run for its side effect on referenced_, and its JSON is dropped. An
        // object may be referred to by one written later, so one pass could not know whether to
        // write its id. Being quiet, it also keeps warnings from appearing twice.
        referenced_.clear();
        quiet_ = true;
        Node(root);
        quiet_ = false;
        return Node(root);
    }

private:
    // A source without a resource path cannot be named in the file, so it counts as no template
    // and the object is written in full.
    const SceneObject* Template(const SceneObject& o) const {
        const SceneObject* t = o.TemplateSource();
        return t != nullptr && !assets_.ResourcePathOf(t).empty() ? t : nullptr;
    }
    // The template's share of a connected copy: that many components and children.
    size_t TemplateComponents(const SceneObject& o) const {
        // Without a template the share is 1: component 0 is the transform, which Pose writes. The
        // minimum keeps the index in range when the copy has fewer components than its template.
        const SceneObject* t = Template(o);
        return t == nullptr ? 1 : std::min(t->Components().size(), o.Components().size());
    }
    size_t TemplateChildren(const SceneObject& o) const {
        const SceneObject* t = Template(o);
        return t == nullptr ? 0 : std::min(t->Children().size(), o.Children().size());
    }

    void AssignIds(const SceneObject& o) {
        // Three objects named "Pin" get "Pin", "Pin-2" and "Pin-3"; unnamed ones get "object",
        // "object-2" and so on. The loop counts on until the id is free, so it also steps over an
        // object really named "Pin-2".
        std::string id = o.Name().empty() ? "object" : o.Name();
        for (int n = 2; taken_.count(id) != 0; ++n) id = (o.Name().empty() ? "object" : o.Name()) + "-" + std::to_string(n);
        taken_.insert(id);
        ids_[&o] = id;
        const size_t first = TemplateComponents(o);
        // Numbering starts at the first component the node lists: with a template share of 3,
        // component 3 of "Pin" becomes "Pin#0".
        for (size_t k = first; k < o.Components().size(); ++k)
            ids_[o.Components()[k].get()] = id + "#" + std::to_string(k - first);
        // Children that come with the template are skipped, since they are not written and so
        // cannot carry an id.
        for (size_t k = TemplateChildren(o); k < o.Children().size(); ++k) AssignIds(*o.Children()[k]);
    }

    // Tries the target's own id, then its owner's id for an unlisted component, then an asset
    // path, and finally null.
    json Reference(const Object& target, const std::string& where) {
        const Object* named = &target;
        if (const auto* c = dynamic_cast<const Component*>(&target); c != nullptr && ids_.count(c) == 0) {
            // A component the node does not list (the transform, or one of a template's) is
            // found through its object when it is the first of its type there.
            const SceneObject* owner = c->Owner();
            bool first = owner != nullptr && ids_.count(owner) != 0;
            if (first)
                for (const auto& other : owner->Components()) {
                    if (other.get() == c) break;
                    // An earlier component of the same exact type would be found in its place, so
                    // the owner's id would name the wrong one.
                    if (typeid(*other) == typeid(*c)) first = false;
                }
            if (first) named = owner;
        }
        if (auto it = ids_.find(named); it != ids_.end()) {
            // Recorded in the quiet pass too; this is how the second pass knows which ids to
            // write.
            referenced_.insert(named);
            return json{{"ref", it->second}};
        }
        const std::string path = assets_.ResourcePathOf(&target);
        if (!path.empty()) return path;
        if (!quiet_)
            Log::Warning("Template writer: " + where + ": the reference to " + Describe(target) +
                         " names nothing written and no asset; written as null");
        return nullptr;
    }

    json Fields(const TypeInfo& info, const Component& c, const std::string& where) {
        // `refs` is not passed on, but it must stay in scope while WriteFields runs, as it
        // supplies the callback for references.
        WriteContext refs([&](const Object& target) { return Reference(target, where); });
        return info.WriteFields(info.fromObject(const_cast<Component*>(&c)));
    }

    // For comparing a copy's fields with its template's: references become their place.
    static json Comparable(const TypeInfo& info, const Component& c, const SceneObject& root) {
        WriteContext refs([&](const Object& target) {
            const std::string place = PlaceBelow(root, target);
            // A reference to the copy's first child and one to the template's first child both
            // become "./0" and compare as equal. A target outside the tree is told apart by its
            // address, which serves the comparison and does not reach the file.
            return json(place.empty() ? "@" + std::to_string(reinterpret_cast<std::uintptr_t>(&target)) : place);
        });
        return info.WriteFields(info.fromObject(const_cast<Component*>(&c)));
    }

    // The local pose is written in full, even where a copy still agrees with its template.
    void Pose(json& node, const SceneObject& o) {
        const Transform& t = o.GetTransform();
        node["position"] = FieldTraits<Vector3>::Write(t.LocalPosition());
        node["rotation"] = FieldTraits<Quaternion>::Write(t.LocalRotation());
        node["scale"] = FieldTraits<Vector3>::Write(t.LocalScale());
    }

    json ComponentNode(const Component& c, const std::string& where) {
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(c)));
        // The null result tells Node to leave the component out of its list.
        if (info == nullptr || !info->isComponent) {
            if (!quiet_) Log::Warning("Template writer: " + where + ": a component of an unregistered type is left out");
            return nullptr;
        }
        json node = {{"type", info->name}};
        // The lookup cannot fail, because Reference adds to referenced_ only what it found in
        // ids_.
        if (referenced_.count(&c) != 0) node["id"] = ids_.at(&c);
        if (!c.IsEnabled()) node["enabled"] = false;
        node["fields"] = Fields(*info, c, where + " " + info->name);
        return node;
    }

    json Node(const SceneObject& o) {
        const std::string where = "'" + PathOf(o) + "'";
        const SceneObject* tmpl = Template(o);
        json node = json::object();
        if (tmpl != nullptr) node["template"] = assets_.ResourcePathOf(tmpl);
        if (referenced_.count(&o) != 0) node["id"] = ids_.at(&o);
        node["name"] = o.Name();
        // Tag, layer and active are written only where they differ from what the reader would
        // start with: the template's values for an instance, otherwise "Untagged", 0 and true.
        const std::string tag = tmpl != nullptr ? tmpl->Tag() : "Untagged";
        if (o.Tag() != tag) node["tag"] = o.Tag();
        if (o.Layer() != (tmpl != nullptr ? tmpl->Layer() : 0)) node["layer"] = o.Layer();
        if (o.IsActiveSelf() != (tmpl != nullptr ? tmpl->IsActiveSelf() : true)) node["active"] = o.IsActiveSelf();
        Pose(node, o);
        const size_t first = TemplateComponents(o);
        if (tmpl != nullptr) Overrides(node, o, *tmpl, first, where);
        json components = json::array();
        for (size_t k = first; k < o.Components().size(); ++k) {
            const Component& c = *o.Components()[k];
            if (c.IsDestroyed()) continue;
            json written = ComponentNode(c, where);
            if (!written.is_null()) components.push_back(std::move(written));
        }
        if (!components.empty()) node["components"] = std::move(components);
        json children = json::array();
        // Destroyed objects may still be in the list, so they are passed over here as destroyed
        // components are above.
        for (size_t k = TemplateChildren(o); k < o.Children().size(); ++k)
            if (!o.Children()[k]->IsDestroyed()) children.push_back(Node(*o.Children()[k]));
        if (!children.empty()) node["children"] = std::move(children);
        return node;
    }

    // The fields a copy changed on its template's root components, by the first component of
    // each type (the only one an override can name).
    void Overrides(json& node, const SceneObject& o, const SceneObject& tmpl, size_t count, const std::string& where) {
        json overrides = json::object();
        // Starts at 1 because Pose covers the transform.
        for (size_t k = 1; k < count; ++k) {
            const Component& mine = *o.Components()[k];
            const Component& theirs = *tmpl.Components()[k];
            const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(mine)));
            // Components are paired by index. Where the types at an index differ, there is nothing
            // to compare field by field.
            if (info == nullptr || typeid(mine) != typeid(theirs)) continue;
            const json now = Comparable(*info, mine, o), before = Comparable(*info, theirs, tmpl);
            if (now == before) continue;
            bool firstOfType = true;
            // The reader applies an override to the first component of the type, so writing a
            // change to the second would alter the wrong one.
            for (size_t j = 1; j < k; ++j) firstOfType = firstOfType && typeid(*o.Components()[j]) != typeid(mine);
            if (!firstOfType) {
                if (!quiet_)
                    Log::Warning("Template writer: " + where + ": changes to a second " + info->name +
                                 " of its template cannot be written and are left out");
                continue;
            }
            // Only the changed fields are written, so only their references may warn.
            const bool wasQuiet = quiet_;
            quiet_ = true;
            const json written = Fields(*info, mine, where + " " + info->name);
            quiet_ = wasQuiet;
            json changed = json::object();
            for (auto& item : now.items()) {
                // Plain names rather than a structured binding: the lambda below captures `field`.
                const std::string field = item.key();
                const json& value = item.value();
                // With speed 4 against 2 and an equal size, only the speed goes into the override.
                // The comparison uses places, but the value written comes from `written`, with
                // real ids.
                if (before.contains(field) && before[field] == value) continue;
                // Null here although the comparison saw a target means the reference could not be
                // named. The field is written once more with the caller's quiet setting back in
                // force, so the second pass logs the warning.
                if (written[field].is_null() && !value.is_null()) {
                    const json again = [&] {
                        WriteContext loud([&](const Object& target) { return Reference(target, where + " " + info->name); });
                        return info->Field(field)->write(info->fromObject(const_cast<Component*>(&mine)));
                    }();
                    changed[field] = again;
                } else {
                    changed[field] = written[field];
                }
            }
            overrides[info->name] = std::move(changed);
        }
        if (!overrides.empty()) node["overrides"] = std::move(overrides);
    }

    const Assets& assets_;
    // Complete before the first node is written, and keyed by address, so the tree must not change
    // during a write.
    std::unordered_map<const Object*, std::string> ids_;
    std::unordered_set<std::string> taken_;
    std::unordered_set<const Object*> referenced_;
    bool quiet_ = false;
};

}  // namespace

json TemplateWriter::WriteTemplate(const SceneObject& root, const Assets& assets) {
    return json{{"root", WriteNode(root, assets)}};
}

// A new Writer for each call, so ids and references from one tree do not affect the next.
json TemplateWriter::WriteNode(const SceneObject& root, const Assets& assets) { return Writer(assets).Write(root); }

}  // namespace Platform
