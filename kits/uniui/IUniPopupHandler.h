#pragma once
// A popup the popup stack can hold: its own scene object (whose active flag tells whether it
// is showing), its canvas (whose sorting order places it among the popups), and how it opens,
// closes and takes a new sorting order.
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace Kestrelvane::UniUI {

class IUniPopupHandler {
public:
    virtual ~IUniPopupHandler() = default;
    virtual Platform::SceneObject& ThisSceneObject() = 0;
    // Absent or destroyed canvases raise the engine's error where the order is read or set.
    virtual Platform::Ref<Platform::Canvas> Canvas() = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void UpdateSortingOrder(int sortingOrder) = 0;
};

}  // namespace Kestrelvane::UniUI
