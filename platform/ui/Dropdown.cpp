/*
 * Keeps the chosen index, the caption and a list built on demand in step. Value changes from
 * SetValue go through Set, which clamps, redraws the caption and then notifies. Show builds the
 * list as child objects with one button per option, each button calls back into SetValue and Hide,
 * and Hide destroys the whole list. Whether the list is open is read from the reference to it, not
 * from a separate flag.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(Dropdown, "Platform.UI.Dropdown")

namespace {
// The open list sorts above every popup.
constexpr int kListSortingOrder = 30000;
}

// With three options, 7 becomes 2 and -1 becomes 0; with no options the value is 0. The comparison
// uses the clamped value, so asking for 7 while 2 is chosen notifies nobody.
void Dropdown::Set(int v, bool notify) {
    int n = static_cast<int>(options.size());
    int c = n == 0 ? 0 : (v < 0 ? 0 : (v >= n ? n - 1 : v));
    bool changed = c != value;
    value = c;
    // Runs even when the index stays the same, since the option's text or sprite may have changed.
    // It comes before the event, so listeners find the caption up to date.
    RefreshShownValue();
    if (changed && notify) onValueChanged_.Invoke(value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

// Puts the value back to 0 without raising the change event.
void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The value can lie outside the options, for example 0 with an empty list; the caption is then
    // blank.
    const DropdownOption* o = value >= 0 && value < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value)] : nullptr;
    if (Label* l = captionText.Get()) l->SetText(o ? o->text : std::string());
    if (Image* i = captionImage.Get()) {
        i->SetSprite(o ? o->image.Get() : nullptr);
        // An image without a sprite is switched off, so it does not draw as a plain box.
        i->SetEnabled(o && o->image.Get());
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    IsExpanded() ? Hide() : Show();
}

// The list would otherwise still count as open when the dropdown is enabled again.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

std::vector<SceneObject*> Dropdown::Items() const {
    std::vector<SceneObject*> out;
    if (SceneObject* l = list_.Get())
        for (const auto& c : l->Children())
            if (c->GetComponent<Button>()) out.push_back(c.get());
    return out;
}

// The list is a snapshot of the options: later changes to them show only after it is closed and
// opened again.
void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    SceneObject* list = SceneObject::Create("Dropdown List", &GetTransform());
    list_.Reset(list);
    auto* canvas = list->AddComponent<Canvas>();
    // Without the override the nested canvas would draw with its parent and the order below would
    // have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kListSortingOrder;
    auto* rect = list->AddComponent<RectTransform>();
    // Anchored to the dropdown's bottom edge with the pivot at its own top, so the list hangs
    // below at full width. Three options of height 60 make it 180 high.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, itemHeight * static_cast<float>(options.size())};
    auto* bg = list->AddComponent<Image>();
    bg->color = Color(0.95f, 0.95f, 0.95f, 1);
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* item = SceneObject::Create("Item " + std::to_string(i) + ": " + options[i].text, &list->GetTransform());
        auto* r = item->AddComponent<RectTransform>();
        r->anchorMin = {0, 1};
        r->anchorMax = {1, 1};
        r->pivot = {0.5f, 1};
        r->sizeDelta = {0, itemHeight};
        // Items stack downwards from the list's top: at height 60, item 2 sits at -120.
        r->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        auto* img = item->AddComponent<Image>();
        img->color = static_cast<int>(i) == value ? Color(0.8f, 0.9f, 1, 1) : Color(1, 1, 1, 1);
        auto* button = item->AddComponent<Button>();
        button->targetGraphic.Reset(img);
        SceneObject* textObj = SceneObject::Create("Text", &item->GetTransform());
        auto* tr = textObj->AddComponent<RectTransform>();
        tr->anchorMin = {0, 0};
        tr->anchorMax = {1, 1};
        tr->sizeDelta = {-20, 0};
        auto* label = textObj->AddComponent<Label>();
        label->text = options[i].text;
        label->color = Color::Black();
        label->alignment = TextAnchor::MiddleLeft;
        if (Label* caption = captionText.Get()) label->fontSize = caption->fontSize;
        int index = static_cast<int>(i);
        // Held as a reference that is checked on click, not as a bare pointer, because the
        // dropdown may be gone by then.
        Ref<Dropdown> self(this);
        button->OnClick().Add([self, index] {
            if (Dropdown* d = self.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
    }
}

void Dropdown::Hide() {
    if (SceneObject* l = list_.Get()) Destroy(l);
    // Reset at once, so IsExpanded() is false straight after this call.
    list_.Reset();
}

void Dropdown::Describe(TypeBuilder<Dropdown>& t) {
    t.Include<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("captionText", &Dropdown::captionText)
        .Field("captionImage", &Dropdown::captionImage)
        .Field("itemHeight", &Dropdown::itemHeight);
}

void DropdownOption::Describe(TypeBuilder<DropdownOption>& t) { t.Field("text", &DropdownOption::text).Field("image", &DropdownOption::image); }

}  // namespace Platform
