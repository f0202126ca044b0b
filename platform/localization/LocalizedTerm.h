#pragma once
// Shows a localised term on the label beside it: the text goes through the first component
// of its object that implements ITextDisplay, again whenever the language or a parameter
// changes. A missing term shows its key (with one warning from the facility).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/localization/Localization.h"

namespace Platform {

struct TermParameter {
    std::string name;
    std::string value;
    static void Describe(TypeBuilder<TermParameter>& t);
};

class LocalizedTerm : public Component {
public:
    // Authored.
    std::string term;
    std::vector<TermParameter> parameters;

    static void Describe(TypeBuilder<LocalizedTerm>& t);

    const std::string& Term() const { return term_; }
    void SetTerm(const std::string& value, bool localize = true);
    // Adds or replaces a parameter ("LEVEL", "VALUE"); with `localize` the label updates now.
    void SetParameterValue(const std::string& name, const std::string& value, bool localize = true);
    const std::string* ParameterValue(const std::string& name) const;
    // Resolves the term and writes it to the label. Returns whether a label took it.
    bool OnLocalize();
    // The text last resolved.
    const std::string& Text() const { return text_; }

    void OnCreate() override;
    void OnEnable() override;
    // A label added after the term gets its text here.
    void OnStart() override;
    void OnDisable() override;

private:
    void LanguageChanged();
    bool Localize(bool warnWithoutLabel);

    std::string term_;
    TermParameters values_;
    std::string text_;
    bool warnedNoLabel_ = false;
    bool shown_ = false;
};

}  // namespace Platform
