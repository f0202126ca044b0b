#pragma once
// A choice among options (text and sprite). The caption shows the chosen one; a click opens
// a list of the options above everything else, and picking one sets the value.
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace Platform {

struct DropdownOption {
    std::string text;
    Ref<Sprite> image;
    static void Describe(TypeBuilder<DropdownOption>& t);
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    // Authored.
    std::vector<DropdownOption> options;
    int value = 0;
    Ref<Label> captionText;
    Ref<Image> captionImage;
    float itemHeight = 60.0f;

    static void Describe(TypeBuilder<Dropdown>& t);

    int Value() const { return value; }
    // Clamped to the options; notifies when it changes.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& more);
    void ClearOptions();
    void RefreshShownValue();
    Event<int>& OnValueChanged() { return onValueChanged_; }

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Get() != nullptr; }
    // The item objects of the open list (tests press them).
    std::vector<SceneObject*> Items() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    Ref<SceneObject> list_;
    Event<int> onValueChanged_;
};

}  // namespace Platform
