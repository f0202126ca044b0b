/*
 * Opens the promoted game's Android store link, looking its text up in the shared Links settings
 * at each call.
 */
#include "game/services/CrossAdsManager.h"

#include "game/services/Links.h"
#include "platform/services/ExternalLinks.h"

PLATFORM_REGISTER_TYPE(CrossAdsManager, "CrossAdsManager")

using Quellbrook::Services::Links;

void CrossAdsManager::Describe(Platform::TypeBuilder<CrossAdsManager>& t) {
    t.Include<Quellbrook::Pattern::Singleton<CrossAdsManager>>().Method("OpenAppDravenholt", &CrossAdsManager::OpenAppDravenholt);
}

// The returned reference points into the Links cache and dies when Links::Reload empties it, so
// copy the text to keep it longer.
const std::string& CrossAdsManager::URL_ANDROID_DRAVENHOLT() { return Links::Get().URL_ANDROID_DRAVENHOLT; }
const std::string& CrossAdsManager::URL_IOS_DRAVENHOLT() { return Links::Get().URL_IOS_DRAVENHOLT; }
const std::string& CrossAdsManager::URL_AMAZON_DRAVENHOLT() { return Links::Get().URL_AMAZON_DRAVENHOLT; }

void CrossAdsManager::OpenAppDravenholt() { Platform::ExternalLinks::Open(URL_ANDROID_DRAVENHOLT()); }
