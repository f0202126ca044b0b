/*
 * Reads the link settings from a JSON file on first use and keeps them in one process-wide cache
 * until Reload empties it. Settings from a failed read are cached too, so the error is not logged
 * again at each Get.
 */
#include "game/services/Links.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Quellbrook::Services {
namespace {

// An empty optional means "not read yet". Being local to the function, it is built at the first
// call, whatever the order of static initialisation.
std::optional<LinkSettings>& Cached() {
    static std::optional<LinkSettings> cached;
    return cached;
}

LinkSettings Read() {
    LinkSettings s;
    std::filesystem::path file = "settings/Links.json";
    // Without a running engine the path stays relative to the working directory.
    if (Platform::Engine* e = Platform::Engine::Current()) file = e->GetAssets().Root() / "settings" / "Links.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Platform::Log::Error(file.string() + ": cannot be read; no external link opens");
        return s;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The false turns exceptions off: bad text, an empty file included, comes back as a discarded
    // value.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Platform::Log::Error(file.string() + ": not a JSON object of links; no external link opens");
        return s;
    }
    auto field = [&](const char* name, std::string& out) {
        auto it = doc.find(name);
        if (it == doc.end() || !it->is_string()) {
            Platform::Log::Error(file.string() + ": " + name + ": expected a link text; that link stays closed");
            return;
        }
        out = it->get<std::string>();
    };
    field("storeAppLink", s.storeAppLink);
    field("storeWebLink", s.storeWebLink);
    field("communityPage", s.communityPage);
    field("URL_ANDROID_DRAVENHOLT", s.URL_ANDROID_DRAVENHOLT);
    field("URL_IOS_DRAVENHOLT", s.URL_IOS_DRAVENHOLT);
    field("URL_AMAZON_DRAVENHOLT", s.URL_AMAZON_DRAVENHOLT);
    return s;
}

}  // namespace

const LinkSettings& Links::Get() {
    if (!Cached()) Cached() = Read();
    return *Cached();
}

void Links::Reload() { Cached().reset(); }

std::string Links::Format(const std::string& form, const std::string& appId) {
    std::string out = form;
    // The search resumes behind the inserted text, so an appId containing "{0}" cannot loop
    // forever. "id={0}" with "a.b" becomes "id=a.b" and resumes at 3 + 3 = 6, the end.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + appId.size()))
        out.replace(at, 3, appId);
    return out;
}

}  // namespace Quellbrook::Services
