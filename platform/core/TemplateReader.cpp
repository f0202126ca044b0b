/*
 * Turns parsed JSON into trees of detached scene objects, or throws an error that says where the
 * data is wrong. The public readers check the top-level shape, then hand the object nodes to one
 * Builder, which recurses through children and shares a ReadContext holding the ids, the pending
 * references and the JSON path for errors. The order matters: the whole tree is built first, then
 * references are resolved, and then components check their authored values. Code after a failed
 * check relies on the context's Fail not returning.
 */
#include "platform/core/TemplateReader.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/HexFill.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextForms.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {
namespace {

using nlohmann::json;

// One Builder serves a whole document, so ids, references and the nesting count carry across its
// nodes. It keeps references to the context and assets, which must outlive it.
class Builder {
public:
    Builder(ReadContext& ctx, Assets& assets) : ctx_(ctx), assets_(assets) {}

    // One object node: its keys are checked, then it is made (fresh or as a copy of its
    // template) and read in this order, which the authored data relies on: identity, pose,
    // overrides of the template's components, added components, children.
    std::shared_ptr<SceneObject> Node(const json& node) {
        // Runs before anything is made, so a misspelled key is reported instead of being silently
        // ignored.
        CheckNodeKeys(node);
        // Checked before descending: a hostile file cannot nest its way through the stack.
        if (depth_ >= MaxTreeDepth) ctx_.Fail("objects nested at most " + std::to_string(MaxTreeDepth) + " levels deep");
        // Counts this node while its subtree is read. The destructor takes it off again when an
        // error is thrown too, so siblings start from the same depth.
        struct Level {
            int& depth;
            explicit Level(int& d) : depth(d) { ++depth; }
            ~Level() { --depth; }
        } level(depth_);
        std::shared_ptr<SceneObject> o = MakeObject(node);
        ReadIdentity(*o, node);
        ReadPose(*o, node);
        ReadOverrides(*o, node);
        ReadComponents(*o, node);
        ReadChildren(*o, node);
        return o;
    }

private:
    void CheckNodeKeys(const json& node) {
        if (!node.is_object()) ctx_.Fail("expected an object node");
        static const char* const kKeys[] = {"id", "name", "tag", "layer", "active", "position", "rotation",
                                            "scale", "components", "children", "template", "overrides"};
        for (auto& [key, v] : node.items()) {
            bool known = false;
            for (const char* k : kKeys) known = known || key == k;
            if (!known) {
                // The guard keeps the key on the JSON path while it lives, so the error points at
                // the offending key and not at the whole node.
                auto s = ctx_.Push(key);
                ctx_.Fail("a key of an object node (id, name, tag, layer, active, position, rotation, scale, components, "
                          "children, template, overrides)");
            }
        }
    }

    // Gives the object the rest of Node works on. Since a template is copied before the other keys
    // are read, those keys replace the template's values, and absent keys leave them as they are.
    std::shared_ptr<SceneObject> MakeObject(const json& node) {
        if (!node.contains("template")) return SceneObject::CreateDetached("SceneObject");
        auto s = ctx_.Push("template");
        if (!node["template"].is_string()) ctx_.Fail("expected a resource path");
        // The cast gives null both for a null result and for an asset that is not a scene object,
        // so one check covers both.
        auto* original = dynamic_cast<SceneObject*>(
            ctx_.LoadAsset(node["template"].get<std::string>(), ReadContext::AssetKind::Template));
        if (original == nullptr) ctx_.Fail("a template");
        // depth_ already counts this node, and the copy's root takes this node's place, so one
        // level is taken off. A template of height 4 placed at level 3 reaches 3 - 1 + 4 = 6
        // levels.
        if (depth_ - 1 + Instantiation::Height(*original) > MaxTreeDepth)
            ctx_.Fail("a template whose objects, placed here, nest at most " + std::to_string(MaxTreeDepth) +
                      " levels deep");
        CloneContext clone;
        auto copy = Instantiation::CloneDetached(*original, clone);
        // Connects the copy to its source, which a plain clone call does not ask for.
        copy->ConnectToTemplate(original);
        return copy;
    }

    // id, name, tag, layer and active.
    void ReadIdentity(SceneObject& o, const json& node) {
        // The id is registered as soon as the object exists. References may still come before it
        // in the file, because they are resolved after the whole tree is read.
        if (node.contains("id")) {
            auto s = ctx_.Push("id");
            if (!node["id"].is_string()) ctx_.Fail("expected a string id");
            ctx_.DefineId(node["id"].get<std::string>(), &o);
        }
        if (node.contains("name")) {
            auto s = ctx_.Push("name");
            std::string name;
            FieldTraits<std::string>::Read(name, node["name"], ctx_);
            o.SetName(name);
        }
        if (node.contains("tag")) {
            auto s = ctx_.Push("tag");
            std::string tag;
            FieldTraits<std::string>::Read(tag, node["tag"], ctx_);
            o.SetTag(tag);
        }
        if (node.contains("layer")) {
            auto s = ctx_.Push("layer");
            const json& l = node["layer"];
            // A name and a number end in the same variable. An unknown name gives a negative
            // index, and a number must lie in 0 to 31, so 31 is accepted and 32 is refused.
            int layer = -1;
            if (l.is_string()) {
                layer = Engine::Require().GetLayers().NameToLayer(l.get<std::string>());
                if (layer < 0) ctx_.Fail("a layer name of settings/Layers.json, not \"" + l.get<std::string>() + "\"");
            } else {
                FieldTraits<int>::Read(layer, l, ctx_);
                if (layer < 0 || layer > 31) ctx_.Fail("a layer index from 0 to 31");
            }
            o.SetLayer(layer);
        }
        if (node.contains("active")) {
            auto s = ctx_.Push("active");
            bool active = true;
            FieldTraits<bool>::Read(active, node["active"], ctx_);
            o.SetActive(active);
        }
    }

    // A number beyond float range reads as infinity: the transform's own check refuses it,
    // and the error names the file, the JSON path and the object.
    template <class F>
    void SetPose(const SceneObject& o, F&& set) {
        // Only ArgumentError is turned into a read error; other exceptions from the setter pass
        // through unchanged.
        try {
            set();
        } catch (const ArgumentError& e) {
            ctx_.Fail("a finite " + e.ParamName() + " for the object '" + o.Name() + "' (numbers within float range)");
        }
    }

    // Local position, rotation and scale (a single number scales all three axes alike).
    void ReadPose(SceneObject& o, const json& node) {
        // An absent key leaves that part of the pose alone, so an instance without "scale" keeps
        // the scale of its template's root.
        Transform& t = o.GetTransform();
        if (node.contains("position")) {
            auto s = ctx_.Push("position");
            Vector3 p;
            FieldTraits<Vector3>::Read(p, node["position"], ctx_);
            SetPose(o, [&] { t.SetLocalPosition(p); });
        }
        if (node.contains("rotation")) {
            auto s = ctx_.Push("rotation");
            Quaternion q;
            FieldTraits<Quaternion>::Read(q, node["rotation"], ctx_);
            SetPose(o, [&] { t.SetLocalRotation(q); });
        }
        if (node.contains("scale")) {
            auto s = ctx_.Push("scale");
            const json& v = node["scale"];
            Vector3 sc{1, 1, 1};
            if (v.is_number()) {
                float f = v.get<float>();
                sc = {f, f, f};
            } else {
                FieldTraits<Vector3>::Read(sc, v, ctx_);
                // A two-number scale is meant for flat objects, so z is set to 1 whatever the
                // vector reader left there: [2, 3] becomes (2, 3, 1), while the plain number 2
                // becomes (2, 2, 2).
                if (v.size() == 2) sc.z = 1.0f;
            }
            SetPose(o, [&] { t.SetLocalScale(sc); });
        }
    }

    // Fields of components the instance already has: a key naming a component type is the
    // root's, any other key is the name path of a descendant holding {type: fields}.
    void ReadOverrides(SceneObject& o, const json& node) {
        if (!node.contains("overrides")) return;
        auto s = ctx_.Push("overrides");
        const json& ov = node["overrides"];
        if (!ov.is_object()) ctx_.Fail("expected {\"<component type>\": {fields}} or {\"<child>/<grandchild>\": {...}}");
        for (auto& [key, fields] : ov.items()) {
            auto s2 = ctx_.Push(key);
            // Component types are tried before paths, so a child whose name equals a registered
            // component type cannot be reached by that key.
            const TypeInfo* info = TypeRegistry::Instance().Find(key);
            if (info != nullptr && info->isComponent) {
                Override(o, *info, fields, "the template's root");
                continue;
            }
            // With the key "stick/head" the lookup above finds no component type, and the walk
            // starts at the children of `o`.
            SceneObject* target = Descendant(o, key);
            if (target == nullptr)
                ctx_.Fail("a registered component type or the name path of a descendant of the template's root, not \"" +
                          key + "\"");
            if (!fields.is_object()) ctx_.Fail("expected {\"<component type>\": {fields}}");
            // Below a path the keys must be component types. A deeper object needs its own full
            // path as a key of "overrides"; paths do not nest.
            for (auto& [typeName, f] : fields.items()) {
                auto s3 = ctx_.Push(typeName);
                const TypeInfo* t = TypeRegistry::Instance().Find(typeName);
                if (t == nullptr || !t->isComponent) ctx_.Fail("a registered component type");
                Override(*target, *t, f, "\"" + key + "\"");
            }
        }
    }

    // The first component of the type on `o` takes the fields.
    void Override(SceneObject& o, const TypeInfo& info, const json& fields, const std::string& owner) {
        // The match is on the exact type, so a component of a derived class does not count. This
        // runs before ReadComponents, so components added by the same node are not candidates yet.
        Component* target = nullptr;
        for (auto& c : o.Components())
            if (std::type_index(typeid(*c)) == info.type) {
                target = c.get();
                break;
            }
        if (target == nullptr) ctx_.Fail("a component that " + owner + " has");
        // fromObject converts the component pointer into the form that the type's field readers
        // expect.
        info.ReadFields(info.fromObject(target), fields, ctx_);
    }

    // "stick/head": the first child named "stick", then its first child named "head".
    static SceneObject* Descendant(SceneObject& root, const std::string& path) {
        SceneObject* at = &root;
        size_t from = 0;
        // For "stick/head" the first pass finds the slash at 5 and takes "stick"; the second
        // starts at 6, finds no slash and takes the remaining 10 - 6 = 4 characters, "head". A
        // missing child ends the loop with null.
        while (at != nullptr) {
            size_t slash = path.find('/', from);
            std::string_view name(path.data() + from, (slash == std::string::npos ? path.size() : slash) - from);
            // Empty parts match nothing, so "", "/head", "stick/" and "stick//head" all give null.
            if (name.empty()) return nullptr;
            Transform* child = at->GetTransform().Find(name);
            at = child ? &child->GetSceneObject() : nullptr;
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return at;
    }

    // {"fill": {"id", "template", "region", "spacing", "count"}}: copies of a template on a
    // hexagonal grid inside the region (in the parent's local space), ids "<id>/0", "<id>/1", ...
    // in grid order; the copies keep the template's z.
    void FillNode(SceneObject& parent, const json& node) {
        // A fill stands in a child's place but is not an object, so it takes no name, pose or
        // components of its own. Its values are checked and the points laid out before the first
        // copy is attached to the parent.
        if (node.size() != 1) ctx_.Fail("a fill node holds only \"fill\"");
        auto s = ctx_.Push("fill");
        const json& f = node["fill"];
        if (!f.is_object()) ctx_.Fail("expected {\"id\", \"template\", \"region\", \"spacing\", \"count\"}");
        for (auto& [key, v] : f.items())
            if (key != "id" && key != "template" && key != "region" && key != "spacing" && key != "count") {
                auto sk = ctx_.Push(key);
                ctx_.Fail("a key of a fill (id, template, region, spacing, count)");
            }
        // The presence test must come first: indexing a const JSON object with a missing key is
        // undefined. The result refers into the document, so nothing is copied.
        auto required = [&](const char* key) -> const json& {
            if (!f.contains(key)) ctx_.Fail(std::string("a fill with \"") + key + "\"");
            return f[key];
        };
        std::string id;
        {
            auto sk = ctx_.Push("id");
            FieldTraits<std::string>::Read(id, required("id"), ctx_);
            // The id is the prefix of the copies' ids and names; an empty one would yield "/0",
            // "/1" and so on.
            if (id.empty()) ctx_.Fail("a non-empty id");
        }
        SceneObject* original = nullptr;
        {
            auto sk = ctx_.Push("template");
            const json& t = required("template");
            if (!t.is_string()) ctx_.Fail("expected a resource path");
            original = dynamic_cast<SceneObject*>(ctx_.LoadAsset(t.get<std::string>(), ReadContext::AssetKind::Template));
            if (original == nullptr) ctx_.Fail("a template");
        }
        std::vector<Vector2> region;
        {
            auto sk = ctx_.Push("region");
            const json& r = required("region");
            if (!r.is_array() || r.size() < 3) ctx_.Fail("expected a polygon [[x, y], ...] of at least 3 points");
            region.resize(r.size());
            // Corners are read one by one under their index, so an error names the exact point. A
            // coordinate such as 1e50 is beyond float range and is refused here, before the grid
            // is computed.
            for (size_t i = 0; i < r.size(); ++i) {
                auto si = ctx_.Index(i);
                FieldTraits<Vector2>::Read(region[i], r[i], ctx_);
                if (!std::isfinite(region[i].x) || !std::isfinite(region[i].y)) ctx_.Fail("expected finite numbers");
            }
        }
        float spacing = 0;
        std::vector<Vector2> points;
        {
            auto sk = ctx_.Push("spacing");
            FieldTraits<float>::Read(spacing, required("spacing"), ctx_);
            // Written as a negated comparison so that NaN fails too, since NaN > 0 is false. The
            // second test refuses infinity.
            if (!(spacing > 0.0f) || !std::isfinite(spacing)) ctx_.Fail("a spacing above 0");
            try {
                points = HexFill::Points(region, spacing);
            } catch (const ArgumentOutOfRangeError&) {
                // Too small a spacing over a large region exceeds the grid limit. The exception is
                // turned into a read error while "spacing" is still on the path.
                ctx_.Fail("a spacing that lays at most " + std::to_string(HexFill::MaxGridPoints) +
                          " grid points over the region");
            }
        }
        // The count is a check on the author's expectation, not a limit: 120 against 118 computed
        // points is an error, and no copies are dropped or added. A count of 0 over an empty
        // region passes here but is refused just below.
        if (f.contains("count")) {
            auto sk = ctx_.Push("count");
            long count = 0;
            FieldTraits<long>::Read(count, f["count"], ctx_);
            if (count != static_cast<long>(points.size()))
                ctx_.Fail("count " + std::to_string(count) + ", but the region holds " + std::to_string(points.size()) +
                          " copies at spacing " + TextForms::FormatFloat(spacing));
        }
        if (points.empty()) {
            auto sk = ctx_.Push("region");
            ctx_.Fail("a region that holds at least one copy at spacing " + TextForms::FormatFloat(spacing));
        }
        // The ids are listed before any copy exists, so that the group can be defined as a whole.
        // The id "water" with three points gives "water/0", "water/1" and "water/2".
        std::vector<std::string> ids;
        ids.reserve(points.size());
        for (size_t k = 0; k < points.size(); ++k) ids.push_back(id + "/" + std::to_string(k));
        {
            // The group's own id is put on the path, so an error from defining it points at the
            // "id" of the fill.
            auto sk = ctx_.Push("id");
            ctx_.DefineGroup(id, ids);
        }
        for (size_t k = 0; k < points.size(); ++k) {
            // A new clone context for each copy keeps what was recorded for one copy out of the
            // next.
            CloneContext clone;
            auto copy = Instantiation::CloneDetached(*original, clone);
            copy->SetName(ids[k]);
            Transform& t = copy->GetTransform();
            // The grid is flat, so z is read back from the fresh copy before its position is
            // replaced.
            t.SetLocalPosition({points[k].x, points[k].y, t.LocalPosition().z});
            // Must come before the attach: the pointer is moved away there, and `copy` may be
            // empty afterwards.
            ctx_.DefineId(ids[k], copy.get());
            Instantiation::AttachDetached(parent, std::move(copy));
        }
    }

    // The list adds to what the object has. On an instance, the template's components stay and are
    // changed through "overrides" instead.
    void ReadComponents(SceneObject& o, const json& node) {
        if (!node.contains("components")) return;
        auto s = ctx_.Push("components");
        const json& list = node["components"];
        if (!list.is_array()) ctx_.Fail("expected an array of components");
        for (size_t i = 0; i < list.size(); ++i) {
            auto si = ctx_.Index(i);
            ComponentNode(o, list[i]);
        }
    }

    // These children join those that a template's copy brought along; nothing here replaces or
    // removes one.
    void ReadChildren(SceneObject& o, const json& node) {
        if (!node.contains("children")) return;
        auto s = ctx_.Push("children");
        const json& list = node["children"];
        if (!list.is_array()) ctx_.Fail("expected an array of object nodes");
        for (size_t i = 0; i < list.size(); ++i) {
            auto si = ctx_.Index(i);
            // The "fill" key alone decides, so a node mixing it with other keys goes to FillNode
            // and is refused there. An entry that is no object goes to Node, whose key check
            // reports it.
            if (list[i].is_object() && list[i].contains("fill"))
                FillNode(o, list[i]);
            else
                Instantiation::AttachDetached(o, Node(list[i]));
        }
    }

    void ComponentNode(SceneObject& o, const json& c) {
        // The type is tested before the other keys because the object cannot be made without it.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx_.Fail("expected {\"type\": \"<component type>\", \"fields\": {...}}");
        for (auto& [key, v] : c.items())
            if (key != "type" && key != "id" && key != "enabled" && key != "fields") {
                auto s = ctx_.Push(key);
                ctx_.Fail("a key of a component (type, id, enabled, fields)");
            }
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
        // A registered type is not enough: it must be a component, which the static cast below
        // relies on, and have a create function to call.
        if (info == nullptr || !info->isComponent || !info->create) {
            auto s = ctx_.Push("type");
            ctx_.Fail("a registered component type, not \"" + typeName + "\"");
        }
        auto comp = std::static_pointer_cast<Component>(info->create());
        // The component joins its object before its id, enabled flag and fields are read. From
        // here on the pointer returned by the object is the one used.
        Component* raw = o.AddComponentInstance(comp);
        if (c.contains("id")) {
            auto s = ctx_.Push("id");
            if (!c["id"].is_string()) ctx_.Fail("expected a string id");
            ctx_.DefineId(c["id"].get<std::string>(), raw);
        }
        if (c.contains("enabled")) {
            auto s = ctx_.Push("enabled");
            bool enabled = true;
            FieldTraits<bool>::Read(enabled, c["enabled"], ctx_);
            raw->SetEnabled(enabled);
        }
        if (c.contains("fields")) {
            auto s = ctx_.Push("fields");
            info->ReadFields(info->fromObject(raw), c["fields"], ctx_);
        }
    }

    ReadContext& ctx_;
    Assets& assets_;
    // Levels open on the current path from the root, not nodes read so far: a root with 50
    // children goes no deeper than 2 through them.
    int depth_ = 0;
};

// Builds the path from the object upwards by putting each parent's name in front, giving for
// example "Pin/stick/head".
std::string ObjectPath(const SceneObject& o) {
    std::string path = o.Name();
    for (const SceneObject* p = o.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// Authored values that only make sense together (a joint and its bodies) are checked once
// the whole tree exists.
void CheckTree(SceneObject& root, const std::string& file) {
    root.Walk([&](SceneObject& o) {
        for (const auto& c : o.Components()) {
            try {
                c->CheckAuthored();
            } catch (const std::exception& e) {
                // No JSON node is at hand at this stage, so the error names the file and the
                // object's path in the tree.
                throw AssetError(file + ": object '" + ObjectPath(o) + "': " + e.what());
            }
        }
    });
}

// The loader captures `assets` by reference, so the context must not outlive it.
ReadContext MakeContext(const std::string& file, Assets& assets) {
    return ReadContext(file, [&assets](const std::string& p, ReadContext::AssetKind k) { return assets.LoadResource(p, k); });
}

}  // namespace

// For callers that do not need the ids; the map is dropped on return.
std::shared_ptr<SceneObject> TemplateReader::ReadTemplate(const json& doc, const std::string& file, Assets& assets) {
    IdMap ids;
    return ReadTemplate(doc, file, assets, ids);
}

std::shared_ptr<SceneObject> TemplateReader::ReadTemplate(const json& doc, const std::string& file, Assets& assets,
                                                          IdMap& ids) {
    ReadContext ctx = MakeContext(file, assets);
    if (!doc.is_object() || !doc.contains("root")) ctx.Fail("expected a template {\"root\": {...}}");
    for (auto& [key, v] : doc.items())
        if (key != "root") {
            auto s = ctx.Push(key);
            ctx.Fail("only \"root\" at the top of a template");
        }
    Builder b(ctx, assets);
    std::shared_ptr<SceneObject> root;
    {
        auto s = ctx.Push("root");
        root = b.Node(doc["root"]);
    }
    // References must be resolved before the check, because a component such as a joint can be
    // judged only once it knows its bodies.
    ctx.ResolveRefs();
    CheckTree(*root, file);
    // The caller's map is touched only after the read has succeeded, so a failed read leaves its
    // old content. The handles are weak: keeping the map does not keep the tree alive.
    ids.clear();
    for (const auto& [id, o] : ctx.Ids()) ids.emplace(id, Ref<Object>(o));
    return root;
}

std::vector<std::shared_ptr<SceneObject>> TemplateReader::ReadSceneJson(const json& doc, const std::string& file,
                                                                         Assets& assets) {
    ReadContext ctx = MakeContext(file, assets);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        ctx.Fail("expected a scene {\"objects\": [...]}");
    for (auto& [key, v] : doc.items())
        if (key != "objects") {
            auto s = ctx.Push(key);
            ctx.Fail("only \"objects\" at the top of a scene");
        }
    // One context and one Builder serve all roots, so ids are shared by the whole scene and an
    // object may refer into another root.
    Builder b(ctx, assets);
    std::vector<std::shared_ptr<SceneObject>> roots;
    auto s = ctx.Push("objects");
    const json& list = doc["objects"];
    for (size_t i = 0; i < list.size(); ++i) {
        auto si = ctx.Index(i);
        roots.push_back(b.Node(list[i]));
    }
    ctx.ResolveRefs();
    // Starts after the references of the whole scene are resolved, since a component may depend on
    // one in a later root. An empty "objects" array is valid and gives an empty list.
    for (auto& r : roots) CheckTree(*r, file);
    return roots;
}

std::vector<std::shared_ptr<SceneObject>> TemplateReader::ReadScene(const std::filesystem::path& file, Assets& assets) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + ": cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    // The last argument turns parse exceptions off: bad text, including an empty file, yields a
    // discarded value, which is reported below with the file's name.
    json doc = json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded()) throw AssetError(file.string() + ": not valid JSON");
    return ReadSceneJson(doc, file.string(), assets);
}

}  // namespace Platform
