/*
 * Works out which store link suits this device and opens it on request. OnStart resolves the link
 * and Open reuses it, resolving it first if that has not happened yet.
 */
#include "game/services/AppRatingManager.h"

#include "game/services/Links.h"
#include "platform/services/Application.h"
#include "platform/services/ExternalLinks.h"

PLATFORM_REGISTER_TYPE(AppRatingManager, "AppRatingManager")

using Quellbrook::Services::Links;

void AppRatingManager::Describe(Platform::TypeBuilder<AppRatingManager>& t) {
    t.Include<Quellbrook::Pattern::Singleton<AppRatingManager>>().Field("appId", &AppRatingManager::appId).Method("Open", &AppRatingManager::Open);
}

void AppRatingManager::OnStart() { ResolveUrl(); }

// Replaces the authored `appId` with the running application's, then puts it into the app form of
// the link. The web form is built only when the platform cannot open the app form.
void AppRatingManager::ResolveUrl() {
    appId = Platform::Application::Identifier();
    const std::string appForm = Links::Format(Links::Get().storeAppLink, appId);
    url = Platform::ExternalLinks::IsOpenable(appForm) ? appForm : Links::Format(Links::Get().storeWebLink, appId);
}

void AppRatingManager::Open() {
    if (url.empty()) ResolveUrl();
    Platform::ExternalLinks::Open(url);
}
