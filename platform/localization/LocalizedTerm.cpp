/*
 * Resolves a term with its parameters and writes the result to the label beside it. OnCreate
 * copies the authored fields into working copies, which the setters change. Enabling subscribes to
 * the language event and resolves at once; a language change or a setter call resolves again, with
 * Localize doing the work.
 */
#include "platform/localization/LocalizedTerm.h"

#include "platform/core/Log.h"
#include "platform/core/TextDisplay.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(LocalizedTerm, "Platform.LocalizedTerm")

void LocalizedTerm::OnCreate() {
    term_ = term;
    values_.clear();
    // A name authored twice keeps one entry with the later value: LEVEL=1 then LEVEL=2 leaves 2.
    for (const auto& p : parameters) SetParameterValue(p.name, p.value, false);
}

void LocalizedTerm::OnEnable() {
    Localization::Get().LanguageChanged.Add(Action<>::Bind(this, &LocalizedTerm::LanguageChanged));
    // No warning yet, because a label may still be added before OnStart, which tries again.
    Localize(false);
}

void LocalizedTerm::OnStart() {
    if (!shown_) Localize(true);
}

void LocalizedTerm::OnDisable() {
    // Asks the current engine rather than Get(), so with no engine or facility left there is
    // nothing to unsubscribe from.
    if (Engine* e = Engine::Current())
        if (auto* l = e->FindModule<Localization>()) l->LanguageChanged.Remove(Action<>::Bind(this, &LocalizedTerm::LanguageChanged));
}

void LocalizedTerm::LanguageChanged() { OnLocalize(); }

void LocalizedTerm::SetTerm(const std::string& value, bool localize) {
    term_ = value;
    if (localize) OnLocalize();
}

void LocalizedTerm::SetParameterValue(const std::string& name, const std::string& value, bool localize) {
    bool found = false;
    for (auto& p : values_)
        if (p.first == name) {
            p.second = value;
            found = true;
            break;
        }
    if (!found) values_.emplace_back(name, value);
    if (localize) OnLocalize();
}

const std::string* LocalizedTerm::ParameterValue(const std::string& name) const {
    for (const auto& p : values_)
        if (p.first == name) return &p.second;
    return nullptr;
}

bool LocalizedTerm::OnLocalize() { return Localize(true); }

bool LocalizedTerm::Localize(bool warnWithoutLabel) {
    // An empty term leaves the label and the last text as they were.
    if (term_.empty()) return false;
    // Stored before the label is looked up, so Text() is up to date even without one.
    text_ = Localization::Get().GetTranslation(term_, values_);
    ITextDisplay* label = GetComponent<ITextDisplay>();
    shown_ = label != nullptr;
    if (label == nullptr) {
        if (warnWithoutLabel && !warnedNoLabel_) {
            warnedNoLabel_ = true;
            Log::Warning("Localised term \"" + term_ + "\" on '" + (Owner() ? Owner()->Name() : Name()) +
                         "' has no label beside it to show its text");
        }
        return false;
    }
    label->SetDisplayedText(text_);
    return true;
}

void LocalizedTerm::Describe(TypeBuilder<LocalizedTerm>& t) {
    t.Field("term", &LocalizedTerm::term).Field("parameters", &LocalizedTerm::parameters);
}

void TermParameter::Describe(TypeBuilder<TermParameter>& t) { t.Field("name", &TermParameter::name).Field("value", &TermParameter::value); }

}  // namespace Platform
