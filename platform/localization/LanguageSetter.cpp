#include "platform/localization/LanguageSetter.h"

#include "platform/localization/Localization.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(LanguageSetter, "Platform.LanguageSetter")

bool LanguageSetter::IsSelected() const {
    Localization& l = Localization::Get();
    return !language.empty() && (l.CurrentLanguage() == language || (!l.CurrentLanguageCode().empty() && l.CurrentLanguageCode() == language));
}

bool LanguageSetter::Apply() const {
    Localization& l = Localization::Get();
    if (!l.HasLanguage(language)) return false;
    return l.SetCurrentLanguage(language);
}

}  // namespace Platform
