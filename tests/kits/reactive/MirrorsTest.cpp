/*
 * Checks that dropdown options and child objects mirror a collection. Each binding first replaces
 * what the target held with the collection's contents, then applies inserts, removals and
 * replacements at the same index. Reactive collections report their changes at once, while a plain
 * vector is polled and needs a driver step. Destroyed children also need a step before they leave
 * the parent, so the tests either filter them out or step before they count.
 */
#include <gtest/gtest.h>

#include "kits/reactive/bindings/DropdownExtensions.h"
#include "kits/reactive/bindings/RichDropdownExtensions.h"
#include "kits/reactive/bindings/SceneObjectExtensions.h"
#include "kits/reactive/bindings/TransformExtensions.h"
#include "tests/kits/reactive/ReactiveFixture.h"

using namespace ReactiveExtras::Bindings;
using namespace ReactiveTest;
using Platform::Rx::ReactiveCollection;
using Platform::SceneObject;

namespace {

struct Mirrors : EngineFixture {
    std::vector<std::string> Texts(const Platform::Dropdown& d) {
        std::vector<std::string> out;
        for (const auto& o : d.options) out.push_back(o.text);
        return out;
    }
    // Destroyed objects stay in the parent's list until a later frame, so they are skipped here to
    // give the names that count at this moment.
    std::vector<std::string> Children(const SceneObject& parent) {
        std::vector<std::string> out;
        for (const auto& c : parent.Children())
            if (!c->IsDestroyPending() && !c->IsDestroyed()) out.push_back(c->Name());
        return out;
    }
};

}  // namespace

TEST_F(Mirrors, StringOptionsFollowTheCollection) {
    auto* d = SceneObject::Create("d")->AddComponent<Platform::Dropdown>();
    d->options = {{"old", nullptr}};
    ReactiveCollection<std::string> items({"a", "b", "c"});
    auto s = DropdownExtensions::BindOptionsTo(d, items);
    // The "old" option is gone: filling replaces the list and does not append to it.
    EXPECT_EQ(Texts(*d), (std::vector<std::string>{"a", "b", "c"}));
    items.Insert(1, "x");
    EXPECT_EQ(Texts(*d), (std::vector<std::string>{"a", "x", "b", "c"}));
    items.RemoveAt(0);
    EXPECT_EQ(Texts(*d), (std::vector<std::string>{"x", "b", "c"}));
    items.Set(1, "B");
    EXPECT_EQ(Texts(*d), (std::vector<std::string>{"x", "B", "c"}));
    s->Dispose();
    // After disposal the options stay as they were, neither cleared nor updated.
    items.Add("late");
    EXPECT_EQ(d->options.size(), 3u);
}

TEST_F(Mirrors, RecordAndLocatorForms) {
    auto* d = SceneObject::Create("d")->AddComponent<Platform::RichDropdown>();
    ReactiveCollection<Platform::DropdownOption> records({{"one", nullptr}});
    auto a = RichDropdownExtensions::BindOptionsTo(d, records);
    records.Set(0, {"uno", nullptr});
    EXPECT_EQ(Texts(*d), (std::vector<std::string>{"uno"}));
    // Ends the first binding before the same dropdown is bound again, so that only one collection
    // writes its options.
    a->Dispose();

    ReactiveCollection<int> numbers({1, 2});
    auto b = RichDropdownExtensions::BindOptionsTo<int>(d, numbers, [](const int& n) { return "#" + std::to_string(n); });
    EXPECT_EQ(Texts(*d), (std::vector<std::string>{"#1", "#2"}));
    // The locator is applied to replaced elements too, not just during the first fill.
    numbers.Set(1, 20);
    EXPECT_EQ(Texts(*d), (std::vector<std::string>{"#1", "#20"}));
}

TEST_F(Mirrors, APlainCollectionIsPolledByCount) {
    auto* d = SceneObject::Create("d")->AddComponent<Platform::Dropdown>();
    auto list = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"p", "q"});
    // The binding shares ownership of the vector, and the test keeps a non-const pointer to the
    // same one in order to change it.
    auto s = DropdownExtensions::BindOptionsTo<std::string>(d, std::shared_ptr<const std::vector<std::string>>(list),
                                                            [](const std::string& v) { return v; });
    EXPECT_EQ(Texts(*d), (std::vector<std::string>{"p", "q"}));
    // A vector sends no notice of its own, so the size stays 2 until the next poll compares
    // counts.
    list->push_back("r");
    EXPECT_EQ(d->options.size(), 2u);
    driver.Step();
    EXPECT_EQ(Texts(*d), (std::vector<std::string>{"p", "q", "r"}));
    (*list)[0] = "P";  // same count: not shown
    // The count is 3 before and after, so the poll sees no change and the old text stays. An edit
    // in place needs a change of size before it can show.
    driver.Step();
    EXPECT_EQ(Texts(*d)[0], "p");
}

// The binding may already be listening when the fill throws, so a failure has to undo the
// subscriptions before it leaves Bind. Otherwise the collection would go on calling into a binding
// for which the caller has no handle.
TEST_F(Mirrors, AFailingFillEndsItsSubscriptionsAndFails) {
    auto* d = SceneObject::Create("d")->AddComponent<Platform::Dropdown>();
    ReactiveCollection<int> numbers({1, 2});
    int calls = 0;
    auto locator = [&](const int& n) -> std::string {
        if (++calls == 2) throw std::runtime_error("bad element");
        return std::to_string(n);
    };
    EXPECT_THROW(DropdownExtensions::BindOptionsTo<int>(d, numbers, locator), std::runtime_error);
    // With a live subscription this would call the locator a third time.
    numbers.Add(3);
    EXPECT_EQ(calls, 2);  // nothing listens any more
    // The first element was converted without error, yet no partial list is left in the dropdown.
    EXPECT_TRUE(d->options.empty());

    auto* parent = SceneObject::Create("parent");
    auto templateObject = SceneObject::CreateDetached("item");
    EXPECT_THROW(SceneObjectExtensions::BindChildTemplatesTo<int>(parent, numbers, templateObject.get(),
                                                                  [](const int&, SceneObject*) { throw std::runtime_error("setup"); }),
                 std::runtime_error);
    numbers.Add(4);
    driver.Step();
    // Unlike the dropdown, the parent keeps what was made before the exception: the child for the
    // first element stays, and adding 4 creates no other.
    EXPECT_EQ(parent->Children().size(), 1u);  // the child made before the failure, and no more
}

TEST_F(Mirrors, ChildTemplatesMirrorTheCollection) {
    auto* parent = SceneObject::Create("parent");
    SceneObject::Create("stale", &parent->GetTransform());
    // The binding is given a raw pointer, so this owner has to stay alive while inserts can still
    // copy the template.
    auto templateObject = SceneObject::CreateDetached("item");
    ReactiveCollection<std::string> names({"a", "b"});
    std::vector<std::string> removed;
    auto s = SceneObjectExtensions::BindChildTemplatesTo<std::string>(
        parent, names, templateObject.get(), [](const std::string& v, SceneObject* child) { child->SetName(v); },
        [&](const std::string& v, SceneObject* child) { removed.push_back(v + "/" + child->Name()); });
    EXPECT_EQ(Children(*parent), (std::vector<std::string>{"a", "b"}));
    names.Insert(0, "first");
    EXPECT_EQ(Children(*parent), (std::vector<std::string>{"first", "a", "b"}));
    // Index 1 is "a" now that "first" stands before it, so the pair passed to the callback is "a"
    // and the child named "a".
    names.RemoveAt(1);
    EXPECT_EQ(removed, (std::vector<std::string>{"a/a"}));
    EXPECT_EQ(Children(*parent), (std::vector<std::string>{"first", "b"}));
    names.Set(0, "renamed");
    EXPECT_EQ(Children(*parent), (std::vector<std::string>{"renamed", "b"}));
    driver.Step();
    // Children() is unfiltered, so the count is right only after the step has let the destroyed
    // objects go.
    EXPECT_EQ(parent->Children().size(), 2u);

    auto* bare = SceneObject::Create("bare");
    // Both callbacks may be left out; the children are then plain copies of the template.
    auto t = SceneObjectExtensions::BindChildTemplatesTo<std::string>(bare, names, templateObject.get());
    names.Add("c");
    driver.Step();
    // The collection held two names at the bind and "c" makes three. Both parents follow it, since
    // one collection can feed several bindings.
    EXPECT_EQ(bare->Children().size(), 3u);
    EXPECT_EQ(parent->Children().size(), 3u);

    TransformExtensions::DeleteAllChildren(&bare->GetTransform());
    // The deleted children leave the list by the end of this step.
    driver.Step();
    EXPECT_EQ(bare->Children().size(), 0u);
}
