/*
 * Answers how canvases nest, sort and scale, and what the groups above an object do to it. Nothing
 * about nesting is cached: the root, the sorting canvas and the group effect are found by walking
 * up the parents on each call. FitScreen writes a root's size, position and scale into its
 * transforms, and ScaleFactor reads the scale back from there, so a canvas must be fitted before
 * its factor means anything. Live canvases come from a shared set that they join and leave as they
 * are enlisted and delisted.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <typeinfo>

#include "platform/core/EnlistedSet.h"
#include "platform/core/Transform.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(Canvas, "Platform.UI.Canvas")
PLATFORM_REGISTER_TYPE(CanvasScaler, "Platform.UI.CanvasScaler")
PLATFORM_REGISTER_TYPE(CanvasGroup, "Platform.UI.CanvasGroup")

namespace {
// The search starts at the parent object, so a canvas does not find itself.
Canvas* ParentCanvas(const Canvas& c) {
    SceneObject* p = c.GetSceneObject().Parent();
    return p ? p->GetComponentInParent<Canvas>(true) : nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return c;
}

// The loop needs no null check: a canvas without a parent canvas is a root, and a root sorts on
// its own, which ends the walk.
int Canvas::EffectiveSortingOrder() {
    Canvas* c = this;
    while (!c->SortsOnItsOwn()) c = ParentCanvas(*c);
    return c->sortingOrder;
}

int Canvas::EffectiveSortingLayer() {
    Canvas* c = this;
    while (!c->SortsOnItsOwn()) c = ParentCanvas(*c);
    return SortingLayers::IndexOf(c->sortingLayerName);
}

// Undoes the camera part of the scale FitScreen wrote. With scale 2 and a camera at 0.01 units per
// pixel the root's local scale is 0.02, and 0.02 / 0.01 gives 2 again.
float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    Vector3 s = root->GetTransform().LocalScale();
    if (root->renderMode == RenderMode::ScreenSpaceCamera) {
        Camera* cam = root->EventCamera();
        float u = cam ? cam->UnitsPerPixel() : 0.0f;
        return u > 0.0f ? s.x / u : 1.0f;
    }
    return s.x;
}

Camera* Canvas::EventCamera() {
    Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.Get()) return c;
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return nullptr;  // no camera: drawn as an overlay
    return Camera::Main();
}

// The rectangle is sized in canvas units and then scaled up to cover the screen: a 1080 x 2400
// screen at scale 1.5 gets a size of 720 x 1600. Nested and world-space canvases keep their
// authored placement.
void Canvas::FitScreen(Vector2 screen) {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    auto* rect = GetSceneObject().GetOrAddComponent<RectTransform>();
    float scale = 1.0f;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) scale = scaler->ScaleFor(screen);
    // Written as a negation so that NaN falls back to 1 as well as zero and negative scales, which
    // would break the divisions below.
    if (!(scale > 0.0f)) scale = 1.0f;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {screen.x / scale, screen.y / scale};
    Transform& t = GetTransform();
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    Vector3 pos{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    float worldScale = scale;
    if (cam) {
        Vector3 c = cam->GetTransform().Position();
        pos = {c.x, c.y, 0.0f};
        worldScale = scale * cam->UnitsPerPixel();
    }
    // The transform is written only when a value differs, so a still screen causes no transform
    // changes from frame to frame.
    if (t.Position() != pos) t.SetPosition(pos);
    Vector3 ws{worldScale, worldScale, worldScale};
    if (t.LocalScale() != ws) t.SetLocalScale(ws);
    if (t.LocalRotation() != Quaternion()) t.SetLocalRotation(Quaternion());
}

// Blends the two ratios as powers of two. With reference 1080 x 1920, screen 2160 x 1920 and match
// 0.5, the logs are 1 and 0, the blend is 0.5 and the scale is about 1.41.
float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Sizes that are not positive have no usable ratio or logarithm.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = matchWidthOrHeight < 0.0f ? 0.0f : (matchWidthOrHeight > 1.0f ? 1.0f : matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

// Removed here too, so the set holds no pointer to a canvas that is destroyed while still
// enlisted.
Canvas::~Canvas() { EnlistedSet<Canvas>::Shared().Remove(this); }
void Canvas::Enlisted() { EnlistedSet<Canvas>::Shared().Add(this); }
void Canvas::Delisted() { EnlistedSet<Canvas>::Shared().Remove(this); }
std::vector<Canvas*> Canvas::Live() { return EnlistedSet<Canvas>::Shared().InOrder(); }

CanvasGroup::Effect CanvasGroup::Of(const SceneObject& object) {
    Effect e;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        // Read in place, by exact type (the class is final): every selectable asks this every
        // frame, and a cast would search each component's bases.
        for (const auto& comp : o->Components()) {
            Component& any = *comp;
            if (typeid(any) != typeid(CanvasGroup) || comp->IsDestroyed()) continue;
            auto* g = static_cast<CanvasGroup*>(comp.get());
            if (!g->IsEnabled()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Only noted here, so the other groups on the same object still count before the walk
            // ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("sortingLayerName", &Canvas::sortingLayerName)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

}  // namespace Platform

void Platform::CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

void Platform::CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
