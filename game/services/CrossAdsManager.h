#pragma once
// The store page of the maker's promoted game. Its links for three store kinds are settings
// (assets/settings/Links.json); the Android one is the one opened.
#include "game/flow/Singleton.h"
#include "platform/core/TypeRegistry.h"

class CrossAdsManager : public Quellbrook::Pattern::Singleton<CrossAdsManager> {
public:
    static const std::string& URL_ANDROID_DRAVENHOLT();
    static const std::string& URL_IOS_DRAVENHOLT();
    static const std::string& URL_AMAZON_DRAVENHOLT();

    void OpenAppDravenholt();

    static void Describe(Platform::TypeBuilder<CrossAdsManager>& t);
};
