/*
 * Connects one authored language to the shared Localization module, whose tables load on first use
 * through Get.
 */
#include "platform/localization/LanguageSetter.h"

#include "platform/localization/Localization.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(LanguageSetter, "Platform.LanguageSetter")

bool LanguageSetter::IsSelected() const {
    Localization& l = Localization::Get();
    return !language.empty() && (l.CurrentLanguage() == language || (!l.CurrentLanguageCode().empty() && l.CurrentLanguageCode() == language));
}

bool LanguageSetter::Apply() const {
    Localization& l = Localization::Get();
    // Asked first so that an unknown language returns false without the warning SetCurrentLanguage
    // would log.
    if (!l.HasLanguage(language)) return false;
    return l.SetCurrentLanguage(language);
}

void LanguageSetter::Describe(TypeBuilder<LanguageSetter>& t) { t.Field("language", &LanguageSetter::language); }

}  // namespace Platform
