#pragma once
// A slot holding one draggable item: while enabled it listens to every drag's start and end
// and switches its item's hit testing off and on with them, whatever item is dragged. When
// enabled it takes as its item the first draggable on its object or its active children.
// Removing or destroying the item destroys its object; placing or adding an item destroys the
// held one and takes nothing in; swapping and dropping do nothing.
#include "kits/uniui/DragAndDrop.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/PointerEventData.h"

namespace Kestrelvane::UniUI {

class Slotable : public Platform::Component, public ISlot, public Platform::IDropHandler {
public:
    // Authored, with their code defaults.
    /// Stored only (Swap).
    UniUI::SlotType slotType = UniUI::SlotType::Swap;
    /// Stored only (false).
    bool useSelf = false;

    static void Describe(Platform::TypeBuilder<Slotable>& t);

    UniUI::SlotType SlotType() const override { return slotType; }
    bool UseSelf() const override { return useSelf; }
    IDraggable* Item() const override;
    void OnStartDragItem(IDraggable* item) override;
    void OnEndDragItem(IDraggable* item) override;
    void PlaceItem(IDraggable* item) override;
    void AddItem(IDraggable* item) override;
    void RemoveItem() override;
    void SwapItems(ISlot* slotA, ISlot* slotB) override;
    void OnDrop(Platform::PointerEventData& e) override;
    virtual void DestroyItem();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();

    // Run-time: the held item (weak).
    Platform::Ref<Platform::Component> item_;
    DragEvent onStart_, onEnd_;
};

}  // namespace Kestrelvane::UniUI
