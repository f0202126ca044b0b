/*
 * Feeds one visitor with the scene objects first and the cached assets second; the header's
 * templates filter that stream by type.
 */
#include "kits/common/AssetUtils.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace {
void VisitWithComponents(Platform::SceneObject& o, const std::function<void(Platform::Object&)>& visit) {
    // A dead object is skipped together with its components.
    if (!Platform::IsAlive(&o)) return;
    visit(o);
    for (const auto& c : o.Components())
        if (Platform::IsAlive(c.get())) visit(*c);
}
}  // namespace

void AssetUtils::ForEachLoadedObject(const std::function<void(Platform::Object&)>& visit) {
    Platform::Engine& engine = Platform::Engine::Require();
    engine.ForEachSceneObject([&](Platform::SceneObject& o) { VisitWithComponents(o, visit); }, true);
    engine.GetAssets().ForEachLoaded([&](Platform::Object& asset) {
        // A cached scene object is the root of a hierarchy, so its children and their components
        // are visited too.
        if (auto* root = dynamic_cast<Platform::SceneObject*>(&asset)) {
            root->Walk([&](Platform::SceneObject& o) { VisitWithComponents(o, visit); });
        } else {
            visit(asset);
        }
    });
}
