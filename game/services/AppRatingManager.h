#pragma once
// This game's store page. When the object starts, `appId` becomes the running application's
// identifier and `url` its store link: the store app's form when this platform can open it,
// else the store's web form (only http(s) links open here). Both forms are settings
// (assets/settings/Links.json).
#include <string>

#include "game/flow/Singleton.h"
#include "platform/core/TypeRegistry.h"

class AppRatingManager : public Quellbrook::Pattern::Singleton<AppRatingManager> {
public:
    // Authored.
    /// The application identifier until the object starts.
    std::string appId = "com.pelko.quellbrook";

    // Run-time: the store link, empty until the object starts.
    std::string url;

    // Opens `url` (worked out first when the object has not started yet).
    void Open();
    void OnStart() override;

    static void Describe(Platform::TypeBuilder<AppRatingManager>& t);

private:
    void ResolveUrl();
};
