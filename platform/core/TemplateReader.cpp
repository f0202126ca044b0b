#include "platform/core/TemplateReader.h"

#include <fstream>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {
namespace {

using nlohmann::json;

class Builder {
public:
    Builder(ReadContext& ctx, Assets& assets) : ctx_(ctx), assets_(assets) {}

    // One object node: its keys are checked, then it is made (fresh or as a copy of its
    // template) and read in this order, which the authored data relies on: identity, pose,
    // overrides of the template's components, added components, children.
    std::shared_ptr<SceneObject> Node(const json& node) {
        CheckNodeKeys(node);
        std::shared_ptr<SceneObject> o = MakeObject(node);
        ReadIdentity(*o, node);
        ReadPose(o->GetTransform(), node);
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
                auto s = ctx_.Push(key);
                ctx_.Fail("a key of an object node (id, name, tag, layer, active, position, rotation, scale, components, "
                          "children, template, overrides)");
            }
        }
    }

    std::shared_ptr<SceneObject> MakeObject(const json& node) {
        if (!node.contains("template")) return SceneObject::CreateDetached("SceneObject");
        auto s = ctx_.Push("template");
        if (!node["template"].is_string()) ctx_.Fail("expected a resource path");
        auto* original = dynamic_cast<SceneObject*>(
            ctx_.LoadAsset(node["template"].get<std::string>(), ReadContext::AssetKind::Template));
        if (original == nullptr) ctx_.Fail("a template");
        CloneContext clone;
        return Instantiation::CloneDetached(*original, clone);
    }

    // id, name, tag, layer and active.
    void ReadIdentity(SceneObject& o, const json& node) {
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

    // Local position, rotation and scale (a single number scales all three axes alike).
    void ReadPose(Transform& t, const json& node) {
        if (node.contains("position")) {
            auto s = ctx_.Push("position");
            Vector3 p;
            FieldTraits<Vector3>::Read(p, node["position"], ctx_);
            t.SetLocalPosition(p);
        }
        if (node.contains("rotation")) {
            auto s = ctx_.Push("rotation");
            Quaternion q;
            FieldTraits<Quaternion>::Read(q, node["rotation"], ctx_);
            t.SetLocalRotation(q);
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
                if (v.size() == 2) sc.z = 1.0f;
            }
            t.SetLocalScale(sc);
        }
    }

    // Fields of components the template's root already has, by component type.
    void ReadOverrides(SceneObject& o, const json& node) {
        if (!node.contains("overrides")) return;
        auto s = ctx_.Push("overrides");
        const json& ov = node["overrides"];
        if (!ov.is_object()) ctx_.Fail("expected {\"<component type>\": {fields}}");
        for (auto& [typeName, fields] : ov.items()) {
            auto s2 = ctx_.Push(typeName);
            const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
            if (info == nullptr || !info->isComponent) ctx_.Fail("a registered component type");
            Component* target = nullptr;
            for (auto& c : o.Components())
                if (std::type_index(typeid(*c)) == info->type) {
                    target = c.get();
                    break;
                }
            if (target == nullptr) ctx_.Fail("a component that the template's root has");
            info->ReadFields(info->fromObject(target), fields, ctx_);
        }
    }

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

    void ReadChildren(SceneObject& o, const json& node) {
        if (!node.contains("children")) return;
        auto s = ctx_.Push("children");
        const json& list = node["children"];
        if (!list.is_array()) ctx_.Fail("expected an array of object nodes");
        for (size_t i = 0; i < list.size(); ++i) {
            auto si = ctx_.Index(i);
            Instantiation::AttachDetached(o, Node(list[i]));
        }
    }

    void ComponentNode(SceneObject& o, const json& c) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx_.Fail("expected {\"type\": \"<component type>\", \"fields\": {...}}");
        for (auto& [key, v] : c.items())
            if (key != "type" && key != "id" && key != "enabled" && key != "fields") {
                auto s = ctx_.Push(key);
                ctx_.Fail("a key of a component (type, id, enabled, fields)");
            }
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
        if (info == nullptr || !info->isComponent || !info->create) {
            auto s = ctx_.Push("type");
            ctx_.Fail("a registered component type, not \"" + typeName + "\"");
        }
        auto comp = std::static_pointer_cast<Component>(info->create());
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
};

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
                throw AssetError(file + ": object '" + ObjectPath(o) + "': " + e.what());
            }
        }
    });
}

ReadContext MakeContext(const std::string& file, Assets& assets) {
    return ReadContext(file, [&assets](const std::string& p, ReadContext::AssetKind k) { return assets.LoadResource(p, k); });
}

}  // namespace

std::shared_ptr<SceneObject> TemplateReader::ReadTemplate(const json& doc, const std::string& file, Assets& assets) {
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
    ctx.ResolveRefs();
    CheckTree(*root, file);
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
    Builder b(ctx, assets);
    std::vector<std::shared_ptr<SceneObject>> roots;
    auto s = ctx.Push("objects");
    const json& list = doc["objects"];
    for (size_t i = 0; i < list.size(); ++i) {
        auto si = ctx.Index(i);
        roots.push_back(b.Node(list[i]));
    }
    ctx.ResolveRefs();
    for (auto& r : roots) CheckTree(*r, file);
    return roots;
}

std::vector<std::shared_ptr<SceneObject>> TemplateReader::ReadScene(const std::filesystem::path& file, Assets& assets) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + ": cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    json doc = json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded()) throw AssetError(file.string() + ": not valid JSON");
    return ReadSceneJson(doc, file.string(), assets);
}

}  // namespace Platform
