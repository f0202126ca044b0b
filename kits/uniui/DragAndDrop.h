#pragma once
// The skeleton of an inventory-style exchange of items between slots. `DragAndDrop` announces
// the start and end of every drag; draggable items (DraggableItem) announce themselves, and
// slots (Slotable) switch the hit testing of the item they hold off while anything is dragged
// and back on after, so held items do not catch the pointer during a drag. Items do not follow
// the pointer, and dropping, placing and swapping move nothing.
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace Kestrelvane::UniUI {

class ISlot;

class IDraggable {
public:
    virtual ~IDraggable() = default;
    virtual Platform::Ref<Platform::RectTransform> CanvasTransform() const = 0;
    virtual bool EnableDrag() const = 0;
    virtual int Id() const = 0;
    virtual ISlot* RootSlot() const = 0;
    virtual void UpdateRaycast(bool enable) = 0;
    virtual Platform::SceneObject* ThisSceneObject() const = 0;
};

// Stored by slots; nothing acts on it.
enum class SlotType : int { Swap = 0, DropOnly = 1, DragOnly = 2 };
// Declared only.
enum class TriggerType : int { DropRequest = 0, DropEventEnd = 1, ItemAdded = 2, ItemWillBeDestroyed = 3 };

class ISlot {
public:
    virtual ~ISlot() = default;
    virtual UniUI::SlotType SlotType() const = 0;
    virtual bool UseSelf() const = 0;
    virtual IDraggable* Item() const = 0;
    virtual void OnStartDragItem(IDraggable* item) = 0;
    virtual void OnEndDragItem(IDraggable* item) = 0;
    virtual void PlaceItem(IDraggable* item) = 0;
    virtual void AddItem(IDraggable* item) = 0;
    virtual void RemoveItem() = 0;
    virtual void SwapItems(ISlot* slotA, ISlot* slotB) = 0;
};

// A listener of a drag's start or end, told the item concerned; equal listeners (the same
// object and operation) are one listener for removal.
using DragEvent = Platform::Action<IDraggable*>;

class DragAndDrop {
public:
    // Whether drags may begin (true when the program starts).
    static bool enableDrag;
    static Platform::Event<IDraggable*> OnStartDragItem;
    static Platform::Event<IDraggable*> OnEndDragItem;

    // The item being dragged, or null; held weakly (an item that is a component).
    static IDraggable* DragItem();
    static void SetDragItem(IDraggable* item);

    static void InvokeOnStartDrag(IDraggable* item) { OnStartDragItem.Invoke(item); }
    static void InvokeOnEndDrag(IDraggable* item) { OnEndDragItem.Invoke(item); }

private:
    static Platform::Ref<Platform::Component> dragItem_;
};

}  // namespace Kestrelvane::UniUI
