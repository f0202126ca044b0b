#pragma once
// The root of a piece of UI. A top-level canvas covers the screen (overlay: its units are
// pixels divided by the scale factor; camera: the same box seen through its camera) or stands
// in the world. A nested canvas draws with its parent unless it overrides the sorting, then
// it sorts on its own; canvases draw by sorting layer, then sorting order, then hierarchy.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace Platform {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    // Authored.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool overrideSorting = false;

    Canvas() = default;
    ~Canvas() override;
    static void Describe(TypeBuilder<Canvas>& t);

    // The enabled canvases on live objects of the running engine, in the order a walk of the
    // scene meets them; kept as they join and leave, so the UI's frame walks no scene for them.
    static std::vector<Canvas*> Live();

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Sorts on its own: a root canvas or a nested one that overrides the sorting.
    bool SortsOnItsOwn() const { return IsRootCanvas() || overrideSorting; }
    // The order and layer it draws with (inherited from the parent canvas when not its own).
    int EffectiveSortingOrder();
    int EffectiveSortingLayer();
    float ScaleFactor();
    // The camera screen points go through: null for overlay canvases.
    Camera* EventCamera();

    // Places a top-level screen-space canvas over the screen (done each frame by the UI).
    void FitScreen(Vector2 screen);

private:
    void Enlisted() override;
    void Delisted() override;
};

}  // namespace Platform
