#pragma once
// Names one language, for a language choice (one per toggle): tells whether it is the
// current language and makes it current.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

class LanguageSetter : public Component {
public:
    // Authored: a language name or code.
    std::string language;
    static void Describe(TypeBuilder<LanguageSetter>& t);

    bool IsSelected() const;
    // Makes `language` current when the facility has it; returns whether it does.
    bool Apply() const;
};

}  // namespace Platform
