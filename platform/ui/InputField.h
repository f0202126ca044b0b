#pragma once
// An editable text: selecting it focuses it and starts SDL text input; typed text goes in at
// the caret, filtered by the content type (integer numbers: digits and one leading minus)
// and cut at the character limit (counted in characters, 0 for none). Return or losing the
// selection ends the edit.
#include <string>

#include "platform/core/Delegate.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace Platform {

enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };

class InputField : public Selectable, public IPointerClickHandler, public ITextInputReceiver {
public:
    // Authored.
    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    std::string text;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    /// Colour of the caret; the default is opaque dark grey.
    Color caretColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};

    static void Describe(TypeBuilder<InputField>& t);

    const std::string& Text() const { return text; }
    // Filtered and cut like typed text.
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    Color CaretColor() const { return caretColor; }
    void SetCaretColor(Color c) { caretColor = c; }
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int p);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }

    // Inserts at the caret what the content type and limit let through.
    void Append(const std::string& input);

    bool WantsText() const override { return focused_ && !readOnly; }
    void OnTextInput(const std::string& input) override { Append(input); }
    void OnKey(InputKey key) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void Set(const std::string& value, bool notify);
    std::string Filter(const std::string& current, size_t at, const std::string& input) const;
    void Show();
    int caret_ = 0;
    bool focused_ = false;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace Platform
