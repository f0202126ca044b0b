/*
 * Edits one piece of UTF-8 text in terms of whole characters: the caret is an index into the list
 * Characters makes, not a byte offset. Typed text enters through Append and assigned text through
 * Set. Both send it through Filter, store the result, refresh the label with Show and raise the
 * change event. Focus runs from ActivateInputField to DeactivateInputField, which raises the
 * end-of-edit event.
 */
#include "platform/ui/InputField.h"

#include <SDL.h>

#include "platform/input/InputEvent.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(InputField, "Platform.UI.InputField")

namespace {
// Code points of UTF-8 text: each starts with a byte that is not a continuation byte.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (unsigned char c : s) {
        // Bytes of the form 10xxxxxx continue the character before them, so the bytes C3 A9 31
        // give two entries. A continuation byte at the very start has nothing to join and becomes
        // an entry of its own.
        if ((c & 0xC0) == 0x80 && !out.empty()) {
            out.back() += static_cast<char>(c);
        } else {
            out.emplace_back(1, static_cast<char>(c));
        }
    }
    return out;
}
std::string Join(const std::vector<std::string>& cs) {
    std::string s;
    for (auto& c : cs) s += c;
    return s;
}
}  // namespace

// Returns just the accepted part of the input, not the merged text; the caller inserts it. The
// position serves the minus rule: a minus passes only at position 0 and only if there is none yet.
std::string InputField::Filter(const std::string& current, size_t at, const std::string& input) const {
    std::vector<std::string> have = Characters(current);
    std::vector<std::string> out;
    // Advances for accepted characters only, so "a-5" put into an empty integer field drops the
    // "a", still finds the minus at 0 and yields "-5".
    size_t pos = at;
    for (const std::string& ch : Characters(input)) {
        // The limit covers existing and newly accepted characters together: with a limit of 5 and
        // 4 present, "abc" adds just "a".
        if (characterLimit > 0 && have.size() + out.size() >= static_cast<size_t>(characterLimit)) break;
        if (ch == "\n" || ch == "\r") continue;
        bool ok = true;
        // A multi-byte character becomes '\0' here, which fails each test below except Standard.
        char c = ch.size() == 1 ? ch[0] : '\0';
        // Looks at the accepted input as well as the existing text, so a decimal "1.2.3" pasted
        // whole becomes "1.23".
        auto hasAnywhere = [&](char what) {
            for (auto& h : have)
                if (h.size() == 1 && h[0] == what) return true;
            for (auto& h : out)
                if (h.size() == 1 && h[0] == what) return true;
            return false;
        };
        switch (contentType) {
            case ContentType::Standard: break;
            case ContentType::IntegerNumber:
                ok = (c >= '0' && c <= '9') || (c == '-' && pos == 0 && !hasAnywhere('-'));
                break;
            case ContentType::DecimalNumber:
                ok = (c >= '0' && c <= '9') || (c == '-' && pos == 0 && !hasAnywhere('-')) || (c == '.' && !hasAnywhere('.'));
                break;
            case ContentType::Alphanumeric:
                ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                break;
        }
        if (!ok) continue;
        out.push_back(ch);
        ++pos;
    }
    return Join(out);
}

void InputField::Set(const std::string& value, bool notify) {
    std::string filtered = Filter("", 0, value);
    // Compared after filtering, so a value that filters down to the present text raises no event.
    if (filtered == text) return;
    text = filtered;
    // The new text may be shorter than the old caret position.
    caret_ = std::min(caret_, static_cast<int>(Characters(text).size()));
    Show();
    if (notify) onValueChanged_.Invoke(text);
}

void InputField::SetCaretPosition(int p) {
    int n = static_cast<int>(Characters(text).size());
    caret_ = p < 0 ? 0 : (p > n ? n : p);
}

void InputField::Append(const std::string& input) {
    if (readOnly) return;
    std::vector<std::string> cs = Characters(text);
    // The text field is public and can be shortened without moving the caret, so the index is
    // clamped before inserting.
    size_t at = static_cast<size_t>(std::min<int>(caret_, static_cast<int>(cs.size())));
    std::string add = Filter(text, at, input);
    if (add.empty()) return;
    std::vector<std::string> ins = Characters(add);
    cs.insert(cs.begin() + static_cast<std::ptrdiff_t>(at), ins.begin(), ins.end());
    text = Join(cs);
    caret_ = static_cast<int>(at + ins.size());
    Show();
    onValueChanged_.Invoke(text);
}

// Backspace and Delete break out to the shared tail that stores the text and raises the event. The
// other cases return early because they leave the text alone; a moved caret shows at the next
// OnLateUpdate.
void InputField::OnKey(InputKey key) {
    std::vector<std::string> cs = Characters(text);
    int n = static_cast<int>(cs.size());
    switch (key) {
        case InputKey::Backspace:
            if (readOnly || caret_ <= 0) return;
            cs.erase(cs.begin() + (caret_ - 1));
            --caret_;
            break;
        case InputKey::Delete:
            if (readOnly || caret_ >= n) return;
            cs.erase(cs.begin() + caret_);
            break;
        case InputKey::Left: SetCaretPosition(caret_ - 1); return;
        case InputKey::Right: SetCaretPosition(caret_ + 1); return;
        case InputKey::Home: SetCaretPosition(0); return;
        case InputKey::End: SetCaretPosition(n); return;
        case InputKey::Return:
        case InputKey::Escape:
            // When this object is the selected one, clearing the selection leaves the end of the
            // edit to OnDeselect. A field focused without being selected is ended directly.
            if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() == &GetSceneObject()) {
                es->SetSelected(nullptr);
            } else {
                DeactivateInputField();
            }
            return;
        default: return;
    }
    text = Join(cs);
    Show();
    onValueChanged_.Invoke(text);
}

void InputField::ActivateInputField() {
    // Selecting and clicking both lead here; the second call must not throw the caret back to the
    // end.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caret_ = static_cast<int>(Characters(text).size());
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise it
    // twice.
    focused_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
    onEndEdit_.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) ActivateInputField();
}

void InputField::OnEnable() {
    // Authored text has not been through Set, so it is filtered here, without a change event.
    text = Filter("", 0, text);
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnLateUpdate() {
    Selectable::OnLateUpdate();
    Show();
}

void InputField::Show() {
    if (Label* l = textComponent.Get()) {
        // The caret shows as a bar while the field has focus.
        std::string shown = text;
        if (focused_) {
            std::vector<std::string> cs = Characters(text);
            // The bar goes into a copy: "ab" with the caret at 1 shows as "a|b" while the stored
            // text stays "ab".
            cs.insert(cs.begin() + std::min<int>(caret_, static_cast<int>(cs.size())), "|");
            shown = Join(cs);
        }
        if (l->richText) l->richText = false;  // typed text is shown as typed
        l->SetText(shown);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty() && !focused_);
}

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Include<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("readOnly", &InputField::readOnly)
        .Field("caretColor", &InputField::caretColor);
}

}  // namespace Platform
