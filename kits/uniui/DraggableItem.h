#pragma once
// An item that announces its drags. Beginning a drag (while drags are enabled) makes it the
// dragged item, stops its image catching the pointer and announces the start; ending the drag
// announces the end, clears the dragged item and its root slot, and lets its image catch the
// pointer again. Disabling the item ends a drag only when it is the one dragged. The item
// stays where it is while dragged.
#include "kits/uniui/DragAndDrop.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

namespace Kestrelvane::UniUI {

class Slotable;

class DraggableItem : public Platform::Component,
                      public IDraggable,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler {
public:
    // Authored.
    /// The slot the item came from (nothing reads it yet).
    Platform::Ref<Slotable> _rootSlot;
    /// The item's picture, whose hit testing a drag switches.
    Platform::Ref<Platform::Image> image;

    static void Describe(Platform::TypeBuilder<DraggableItem>& t);

    Platform::Ref<Platform::RectTransform> CanvasTransform() const override { return canvasTransform_; }
    bool EnableDrag() const override { return DragAndDrop::enableDrag; }
    // Never assigned: always 0.
    int Id() const override { return 0; }
    ISlot* RootSlot() const override;
    // Switches the image's hit testing; an item without an image logs an error naming it.
    void UpdateRaycast(bool enable) override;
    Platform::SceneObject* ThisSceneObject() const override { return &GetSceneObject(); }

    // Stores the canvas's rectangle (nothing reads it).
    virtual void Initialized(Platform::Ref<Platform::RectTransform> canvasTransform);
    // The slot must be a Slotable (or null): another kind throws std::bad_cast and stores nothing.
    virtual void UpdateRootSlot(ISlot* newRootSlot);
    void OnBeginDrag(Platform::PointerEventData& e) override;
    void OnDrag(Platform::PointerEventData& e) override;
    void OnEndDrag(Platform::PointerEventData& e) override;
    // Announces the end of this item's drag and clears the dragged item and the root slot.
    virtual void Release();
    void OnDisable() override;

private:
    // Run-time.
    Platform::Ref<Platform::RectTransform> canvasTransform_;
};

}  // namespace Kestrelvane::UniUI
