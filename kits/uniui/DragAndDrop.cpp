/*
 * Drives drags through two shared events and one shared reference to the dragged item. An item
 * that begins a drag stores itself there and raises the start event; its release raises the end
 * event and then clears the reference. Slots subscribe while enabled and answer each event by
 * switching the hit testing of the item they found among their children when they were enabled.
 * The events and the reference are static, so all items and slots share a single drag state.
 */
#include "kits/uniui/DragAndDrop.h"

#include <typeinfo>

#include "kits/uniui/DraggableItem.h"
#include "kits/uniui/Slotable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::DraggableItem, "Kestrelvane.UniUI.DraggableItem")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::Slotable, "Kestrelvane.UniUI.Slotable")

namespace Kestrelvane::UniUI {

bool DragAndDrop::enableDrag = true;
Platform::Event<IDraggable*> DragAndDrop::OnStartDragItem;
Platform::Event<IDraggable*> DragAndDrop::OnEndDragItem;
Platform::Ref<Platform::Component> DragAndDrop::dragItem_;

IDraggable* DragAndDrop::DragItem() { return dynamic_cast<IDraggable*>(dragItem_.Get()); }

// IDraggable is not itself a component, so the cast crosses to the object's component side. Null,
// or a draggable that is no component, leaves the reference empty, and DragItem() then gives null.
void DragAndDrop::SetDragItem(IDraggable* item) { dragItem_.Reset(dynamic_cast<Platform::Component*>(item)); }

// The item.

void DraggableItem::Describe(Platform::TypeBuilder<DraggableItem>& t) {
    t.Field("_rootSlot", &DraggableItem::_rootSlot).Field("image", &DraggableItem::image);
}

ISlot* DraggableItem::RootSlot() const { return _rootSlot.Get(); }

void DraggableItem::UpdateRaycast(bool enable) {
    if (Platform::Image* i = image.Get()) i->raycastTarget = enable;
    else Platform::Log::Error("Draggable item '" + GetSceneObject().Name() + "' has no image to switch");
}

void DraggableItem::Initialized(Platform::Ref<Platform::RectTransform> canvasTransform) {
    canvasTransform_ = std::move(canvasTransform);
}

void DraggableItem::UpdateRootSlot(ISlot* newRootSlot) {
    if (newRootSlot == nullptr) {
        _rootSlot = nullptr;
        return;
    }
    Slotable& slot = dynamic_cast<Slotable&>(*newRootSlot);  // another kind of slot: std::bad_cast
    _rootSlot = &slot;
}

void DraggableItem::OnBeginDrag(Platform::PointerEventData&) {
    if (!DragAndDrop::enableDrag) return;
    // Set before the announcement, so that listeners of the start already find this item through
    // DragItem().
    DragAndDrop::SetDragItem(this);
    UpdateRaycast(false);
    DragAndDrop::InvokeOnStartDrag(this);
}

void DraggableItem::OnDrag(Platform::PointerEventData&) {}

void DraggableItem::OnEndDrag(Platform::PointerEventData&) { Release(); }

void DraggableItem::Release() {
    // Announced first: listeners still see this item in DragItem() and its root slot, both of
    // which are cleared below.
    DragAndDrop::InvokeOnEndDrag(this);
    DragAndDrop::SetDragItem(nullptr);
    _rootSlot = nullptr;
    // An item no slot holds would otherwise stay unclickable for good.
    if (image) UpdateRaycast(true);
}

void DraggableItem::OnDisable() {
    // A bystander that is disabled leaves another item's drag alone.
    if (DragAndDrop::DragItem() == this) Release();
}

// The slot.

void Slotable::Describe(Platform::TypeBuilder<Slotable>& t) {
    t.Field("slotType", &Slotable::slotType).Field("useSelf", &Slotable::useSelf);
}

IDraggable* Slotable::Item() const { return dynamic_cast<IDraggable*>(item_.Get()); }

void Slotable::OnEnable() {
    // Bound once and kept across disabling and enabling, so StopListening removes the same
    // listeners that were added here.
    if (!onStart_) {
        onStart_ = DragEvent::Bind(this, &Slotable::OnStartDragItem);
        onEnd_ = DragEvent::Bind(this, &Slotable::OnEndDragItem);
    }
    DragAndDrop::OnStartDragItem.Add(onStart_);
    DragAndDrop::OnEndDragItem.Add(onEnd_);
    // The engine's search: this object, then its active children depth first. A slot whose
    // item has left it while disabled holds nothing afterwards.
    item_ = nullptr;
    // Every component is fetched and then filtered by cast; the first draggable wins, so with two
    // draggable children the slot holds only the one found first.
    for (Platform::Component* c : GetSceneObject().GetComponentsInChildren<Platform::Component>())
        if (dynamic_cast<IDraggable*>(c) != nullptr) {
            item_.Reset(c);
            break;
        }
}

void Slotable::StopListening() {
    // A slot that was never enabled has bound no listeners, so there is nothing to remove.
    if (!onStart_) return;
    DragAndDrop::OnStartDragItem.Remove(onStart_);
    DragAndDrop::OnEndDragItem.Remove(onEnd_);
}

void Slotable::OnDisable() { StopListening(); }

void Slotable::OnDestroy() { StopListening(); }

// The argument is ignored: the held item is switched whichever item is dragged, and an empty slot
// does nothing.
void Slotable::OnStartDragItem(IDraggable*) {
    if (IDraggable* i = Item()) i->UpdateRaycast(false);
}

void Slotable::OnEndDragItem(IDraggable*) {
    if (IDraggable* i = Item()) i->UpdateRaycast(true);
}

void Slotable::RemoveItem() { DestroyItem(); }

void Slotable::DestroyItem() {
    if (IDraggable* i = Item()) Platform::Destroy(i->ThisSceneObject());
    item_ = nullptr;
}

void Slotable::AddItem(IDraggable* item) {
    if (item != nullptr) PlaceItem(item);
}

void Slotable::PlaceItem(IDraggable* item) {
    if (item != nullptr) DestroyItem();
}

void Slotable::SwapItems(ISlot*, ISlot*) {}

void Slotable::OnDrop(Platform::PointerEventData&) {}

}  // namespace Kestrelvane::UniUI
