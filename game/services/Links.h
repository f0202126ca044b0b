#pragma once
// The external links of the game, authored in assets/settings/Links.json and read once per
// process: this game's store page in the store app's form and in the web form ("{0}" stands
// for the application identifier), the community page and the promoted game's three store
// links. A missing or malformed file or field logs one error naming the file and the field;
// the link is then empty and opening it is refused.
#include <string>

namespace Quellbrook::Services {

struct LinkSettings {
    std::string storeAppLink;
    std::string storeWebLink;
    std::string communityPage;
    std::string URL_ANDROID_DRAVENHOLT;
    std::string URL_IOS_DRAVENHOLT;
    std::string URL_AMAZON_DRAVENHOLT;
};

class Links {
public:
    static const LinkSettings& Get();
    // A store link form with "{0}" filled by `appId`.
    static std::string Format(const std::string& form, const std::string& appId);
    // Reads the file again (tests).
    static void Reload();
};

}  // namespace Quellbrook::Services
