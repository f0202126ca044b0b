/*
 * Drives the popup stack with short text scripts and checks the canvas sorting orders, the
 * published orders, the open popups and the stack's count. SetUp makes four popups and subscribes
 * to the published order; Run turns each script step into a stack call, and the subscription
 * appends each publication to a list. The table test starts each case with a new stack, so it has
 * to subscribe again and reset the shared popups. Separate tests cover lookup by identity and
 * popups whose canvas is missing or destroyed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UniUiFixture.h"
#include "kits/uniui/UniPopup.h"
#include "platform/core/Errors.h"

using Kestrelvane::UniUI::IUniPopupHandler;
using Kestrelvane::UniUI::UniPopup;
using Kestrelvane::UniUI::UniPopupBase;
using UniUiTest::UniUiFixture;

namespace {

// Runs a script of stack operations over popups A to D (without backgrounds, so they open and
// close at once) and records every publication.
struct StackScript : UniUiFixture {
    // The subscription belongs to this particular stack object's stream; a test that assigns a new
    // stack has to subscribe anew.
    UniPopup stack;
    std::map<char, UniPopupBase*> popups;
    std::vector<int> published;
    Platform::Rx::DisposablePtr subscription;

    void SetUp() override {
        for (char c : std::string("ABCD")) popups[c] = MakePopup(std::string(1, c).c_str());
        subscription = stack.SortingOrder().AsObservable().Subscribe([this](const int& v) { published.push_back(v); });
    }
    // "A" shows A, "-" hides, "*" hides all, "D5" shows D closing five, "!D" shows D closing all.
    void Run(const std::vector<std::string>& steps) {
        // The '!' test has to come before the length test, because "!D" also has two characters.
        // The closing count is a single digit, and letters must be A to D, since indexing the map
        // with another one would insert a null popup.
        for (const auto& s : steps) {
            if (s == "-")
                stack.Hide();
            else if (s == "*")
                stack.HideAll();
            else if (s[0] == '!')
                stack.ShowAndHideAll(popups[s[1]]);
            else if (s.size() == 2)
                stack.Show(popups[s[0]], s[1] - '0');
            else
                stack.Show(popups[s[0]]);
        }
    }
    std::string Open() {
        std::string open;
        // The map is walked in key order, so the result is alphabetical whatever order the popups
        // were shown in.
        for (auto& [c, p] : popups)
            if (p->GetSceneObject().IsActiveSelf()) open += c;
        return open;
    }
};

}  // namespace

TEST_F(StackScript, OrdersPublicationsAndOpenPopupsForShowHideAndHideAllSequences) {
    struct Case {
        std::vector<std::string> steps;
        std::map<char, int> orders;  // canvas sorting orders afterwards
        std::vector<int> published;
        std::string open;
        size_t count;
    };
    // A popup shown on n others publishes 10 * n and gets 10 * (n + 1) on its canvas. Popups
    // closed as part of a show publish nothing themselves: "D1" on A, B, C closes C silently, then
    // D publishes 20 and takes 30. Hiding publishes the order for what remains, down to 0, and an
    // empty stack still publishes 0. Hidden popups keep their canvas order, and "A", "A" counts
    // twice.
    const std::vector<Case> cases = {
        {{"A", "B", "C"}, {{'A', 10}, {'B', 20}, {'C', 30}}, {0, 10, 20}, "ABC", 3},
        {{"A", "B", "C", "-"}, {{'A', 10}, {'B', 20}, {'C', 30}}, {0, 10, 20, 10}, "AB", 2},
        {{"A", "B", "C", "-", "-"}, {{'A', 10}, {'B', 20}}, {0, 10, 20, 10, 0}, "A", 1},
        {{"A", "B", "C", "-", "-", "-"}, {{'A', 10}}, {0, 10, 20, 10, 0, 0}, "", 0},
        {{"-"}, {}, {0}, "", 0},
        {{"A", "A"}, {{'A', 20}}, {0, 10}, "A", 2},
        {{"A", "B", "*"}, {{'A', 10}, {'B', 20}}, {0, 10, 0}, "", 0},
        {{"*"}, {}, {0}, "", 0},
        {{"A", "B", "D5"}, {{'D', 10}}, {0, 10, 0}, "D", 1},
        {{"A", "B", "C", "D1"}, {{'D', 30}}, {0, 10, 20, 20}, "ABD", 3},
        {{"A", "B", "!D"}, {{'D', 10}}, {0, 10, 0}, "D", 1},
        {{"A", "B", "-", "C"}, {{'C', 20}}, {0, 10, 0, 10}, "AC", 2},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        stack = UniPopup();
        subscription = stack.SortingOrder().AsObservable().Subscribe([this](const int& v) { published.push_back(v); });
        // Cleared after subscribing, so a value delivered by the subscription itself would not
        // count as a publication of the case.
        published.clear();
        for (auto& [name, p] : popups) {
            // The popups are shared by all cases, and a new stack knows nothing of those the last
            // case left open.
            p->GetSceneObject().SetActive(false);
            p->canvas->SetSortingOrder(0);
        }
        Run(c.steps);
        for (auto& [name, order] : c.orders) EXPECT_EQ(popups[name]->canvas->SortingOrder(), order) << name;
        EXPECT_EQ(published, c.published);
        EXPECT_EQ(Open(), c.open);
        EXPECT_EQ(stack.Count(), c.count);
        if (!published.empty()) {
            EXPECT_TRUE(stack.SortingOrder().HasValue());
            // A late reader of the property must see the same order that subscribers were last
            // given.
            EXPECT_EQ(stack.SortingOrder().Value(), published.back());
        }
    }
}

TEST_F(StackScript, HasPoupFindsThisVeryPopup) {
    Platform::Ref<IUniPopupHandler> a = popups['A'], b = popups['B'];
    EXPECT_FALSE(stack.HasPoup(a));
    stack.Show(a);
    stack.Show(b);
    stack.Hide();
    EXPECT_TRUE(stack.HasPoup(a));
    EXPECT_FALSE(stack.HasPoup(b));
    // A is now in the stack twice, since B was hidden. One Hide removes the upper entry and A is
    // still found; the second removes the last.
    stack.Show(a);
    stack.Hide();
    EXPECT_TRUE(stack.HasPoup(a));
    stack.Hide();
    EXPECT_FALSE(stack.HasPoup(a));
}

TEST_F(StackScript, APopupWithoutACanvasRaisesTheEnginesError) {
    UniPopupBase* bare = MakePopup("bare");
    bare->canvas = nullptr;
    EXPECT_THROW(stack.Show(bare), Platform::NullReferenceError);
    // The failed show must not leave an entry behind.
    EXPECT_EQ(stack.Count(), 0u);

    stack.Show(popups['A']);
    // B's own canvas is intact, so the error shows that a show also reads the canvas of the popup
    // on top. A destroyed canvas raises a different error from one that was never set.
    Platform::DestroyImmediate(popups['A']->canvas.Get());
    EXPECT_THROW(stack.Show(popups['B']), Platform::DestroyedObjectError);
}
