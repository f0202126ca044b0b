// Drag announcements and the hit testing of held items: slots switch their items off during
// any drag and on after; a released item catches the pointer again; a bystander disabled
// mid-drag leaves the drag alone; removing and adding items destroy the held one.
#include <gtest/gtest.h>

#include <typeinfo>

#include "kits/uniui/DraggableItem.h"
#include "kits/uniui/Slotable.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

using namespace Kestrelvane::UniUI;

namespace {

// The drag switch and the two announcements are static and outlive a test, so SetUp and TearDown
// add and remove the counters in pairs and put the switch back on. A listener left behind would
// count into a destroyed fixture.
class DragAndDropTest : public ::testing::Test {
protected:
    Platform::Engine engine;
    Platform::FixedStepDriver driver{engine, 1.0 / 60.0};
    Platform::PointerEventData e;
    int starts = 0, ends = 0;
    // Kept as members because a listener is removed by identity: TearDown must hand back the same
    // DragEvent that SetUp added, not an equal lambda.
    DragEvent countStart = [this](IDraggable*) { ++starts; };
    DragEvent countEnd = [this](IDraggable*) { ++ends; };

    void SetUp() override {
        DragAndDrop::enableDrag = true;
        DragAndDrop::OnStartDragItem.Add(countStart);
        DragAndDrop::OnEndDragItem.Add(countEnd);
    }
    void TearDown() override {
        DragAndDrop::OnStartDragItem.Remove(countStart);
        DragAndDrop::OnEndDragItem.Remove(countEnd);
        DragAndDrop::enableDrag = true;
    }
    // The image is wired by hand, since a drag switches pointer hits on and off through it.
    DraggableItem* MakeItem(const char* name, Platform::SceneObject* parent = nullptr) {
        auto* o = Platform::SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
        auto* item = o->AddComponent<DraggableItem>();
        item->image = o->AddComponent<Platform::Image>();
        return item;
    }
    // A slot holding a new item on a child.
    Slotable* MakeSlot(const char* name, DraggableItem** held = nullptr) {
        auto* o = Platform::SceneObject::Create(name);
        // A slot takes its item when it is enabled. Building the object inactive delays that until
        // the item is in place as a child; on an active object the order of these lines would
        // start to matter.
        o->SetActive(false);
        DraggableItem* item = MakeItem((std::string(name) + " item").c_str(), o);
        auto* slot = o->AddComponent<Slotable>();
        o->SetActive(true);
        if (held) *held = item;
        return slot;
    }
    // Needs an item with an image; a null one is dereferenced here.
    static bool Catches(DraggableItem* item) { return item->image->raycastTarget; }
};

TEST_F(DragAndDropTest, WithDragsDisabledABeginChangesAndRaisesNothing) {
    DraggableItem* held = nullptr;
    MakeSlot("Slot", &held);
    DraggableItem* free = MakeItem("Free");
    // Switched off only after the slot and items exist, so the refusal comes from the begin
    // itself.
    DragAndDrop::enableDrag = false;
    EXPECT_FALSE(free->EnableDrag());
    free->OnBeginDrag(e);
    EXPECT_EQ(DragAndDrop::DragItem(), nullptr);
    EXPECT_TRUE(Catches(free));
    // No start was announced, so the slot never switched its item off.
    EXPECT_TRUE(Catches(held));
    EXPECT_EQ(starts, 0);
}

TEST_F(DragAndDropTest, DuringADragEveryEnabledSlotsItemIgnoresThePointer) {
    DraggableItem *a = nullptr, *b = nullptr;
    Slotable* slotA = MakeSlot("A", &a);
    MakeSlot("B", &b);
    DraggableItem* free = MakeItem("Free");
    EXPECT_EQ(slotA->Item(), a);

    // The dragged item belongs to no slot. It turns its own image off, while the slots react to
    // the announcement and turn off theirs.
    free->OnBeginDrag(e);
    EXPECT_EQ(DragAndDrop::DragItem(), free);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(Catches(a));
    EXPECT_FALSE(Catches(b));
    EXPECT_FALSE(Catches(free));
    free->OnDrag(e);  // the item stays where it is
    free->OnEndDrag(e);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(DragAndDrop::DragItem(), nullptr);
    EXPECT_TRUE(Catches(a));
    EXPECT_TRUE(Catches(b));
    EXPECT_TRUE(Catches(free)) << "an item no slot holds catches the pointer again";

    // A disabled slot no longer listens and keeps its item.
    slotA->SetEnabled(false);
    // Only B's slot hears this second drag, so A's item keeps catching the pointer.
    free->OnBeginDrag(e);
    EXPECT_TRUE(Catches(a));
    EXPECT_FALSE(Catches(b));
    EXPECT_EQ(slotA->Item(), a);
    free->OnEndDrag(e);

    // Enabled again, the slot takes what it holds now: nothing once its item has left it.
    a->GetTransform().SetParent(nullptr);
    slotA->SetEnabled(true);
    EXPECT_EQ(slotA->Item(), nullptr);
}

TEST_F(DragAndDropTest, DisablingABystanderLeavesTheDragAloneAndDisablingTheDraggedItemEndsIt) {
    DraggableItem *a = nullptr, *b = nullptr;
    MakeSlot("A", &a);
    MakeSlot("B", &b);
    // Gives the item a root slot, so that the check for null at the end shows it was cleared and
    // not just never set.
    a->UpdateRootSlot(a->GetSceneObject().Parent()->GetComponent<Slotable>());
    a->OnBeginDrag(e);
    // Deactivating the parent object disables b, which is not the dragged item, so no end may be
    // announced.
    b->GetSceneObject().SetActive(false);
    EXPECT_EQ(DragAndDrop::DragItem(), a);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(Catches(a));
    // Disabling the dragged item itself has to do the work of a normal end: clear the shared drag
    // item, announce once, forget the root slot and catch the pointer again.
    a->SetEnabled(false);
    EXPECT_EQ(DragAndDrop::DragItem(), nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(a->RootSlot(), nullptr);
    EXPECT_TRUE(Catches(a));
}

TEST_F(DragAndDropTest, RemovingAndAddingDestroyTheHeldItemAndTakeNothing) {
    DraggableItem* held = nullptr;
    Slotable* slot = MakeSlot("Slot", &held);
    // This slot starts with an item like any other from MakeSlot; the first RemoveItem is what
    // empties it.
    Slotable* empty = MakeSlot("Empty");
    empty->RemoveItem();
    empty->RemoveItem();  // a second time on the empty slot: nothing
    driver.Step();
    EXPECT_EQ(empty->Item(), nullptr);

    DraggableItem* incoming = MakeItem("Incoming");
    // A reference that can report the object's death, taken beforehand because held must not be
    // touched after AddItem.
    Platform::Ref<Platform::SceneObject> heldObject = &held->GetSceneObject();
    slot->AddItem(incoming);
    // A frame runs before the checks, so the destruction need not happen inside the call.
    driver.Step();
    EXPECT_FALSE(heldObject.IsAlive());
    // The old item is gone and the new one was not taken: the slot is empty while incoming lives
    // on by itself.
    EXPECT_EQ(slot->Item(), nullptr);
    EXPECT_TRUE(Platform::Ref<DraggableItem>(incoming).IsAlive());
    // A null item, a swap of the slot with an emptied one and a drop with no drag under way have
    // only to return without raising.
    slot->AddItem(nullptr);
    slot->SwapItems(slot, empty);
    slot->OnDrop(e);
    EXPECT_EQ(slot->SlotType(), SlotType::Swap);
}

// A slot of another kind than the kit's own.
class ForeignSlot : public ISlot {
public:
    // The type is written in full because inside the class the method's name hides the enum's.
    Kestrelvane::UniUI::SlotType SlotType() const override { return Kestrelvane::UniUI::SlotType::DropOnly; }
    bool UseSelf() const override { return false; }
    IDraggable* Item() const override { return nullptr; }
    void OnStartDragItem(IDraggable*) override {}
    void OnEndDragItem(IDraggable*) override {}
    void PlaceItem(IDraggable*) override {}
    void AddItem(IDraggable*) override {}
    void RemoveItem() override {}
    void SwapItems(ISlot*, ISlot*) override {}
};

TEST_F(DragAndDropTest, ARootSlotMustBeAKitSlotAndAMissingImageIsNamed) {
    DraggableItem* held = nullptr;
    Slotable* slot = MakeSlot("Slot", &held);
    DraggableItem* item = MakeItem("Item");
    item->UpdateRootSlot(slot);
    EXPECT_EQ(item->RootSlot(), slot);
    ForeignSlot foreign;
    // The rejection comes from the slot's type alone, and it comes before the assignment, so the
    // earlier root slot survives.
    EXPECT_THROW(item->UpdateRootSlot(&foreign), std::bad_cast);
    EXPECT_EQ(item->RootSlot(), slot);
    EXPECT_EQ(item->Id(), 0);

    Platform::LogRecorder log;
    // Without an image the begin logs one error carrying the object's name, yet the drag still
    // starts. The end adds no second error, and the slot's item is switched back on as usual.
    item->image = nullptr;
    item->OnBeginDrag(e);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Item"));
    EXPECT_EQ(DragAndDrop::DragItem(), item);
    item->OnEndDrag(e);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1u);
    EXPECT_TRUE(Catches(held));
}

TEST_F(DragAndDropTest, ListenersAreAddedAndRemovedByIdentity) {
    int calls = 0;
    DragEvent listener = [&](IDraggable*) { ++calls; };
    DragAndDrop::OnStartDragItem.Add(listener);
    // Raises the announcement directly, with no item and no drag.
    DragAndDrop::InvokeOnStartDrag(nullptr);
    DragAndDrop::OnStartDragItem.Remove(DragEvent([&](IDraggable*) { ++calls; }));  // another listener
    DragAndDrop::InvokeOnStartDrag(nullptr);
    DragAndDrop::OnStartDragItem.Remove(listener);
    DragAndDrop::InvokeOnStartDrag(nullptr);
    // The listener hears the first two announcements, since removing a lookalike lambda changes
    // nothing, and misses the third. The fixture's own counter hears all three.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(starts, 3);
}

}  // namespace
