#pragma once
// The running application's identity: its version text, its store identifier and the name
// of the platform it runs on. Authored in assets/settings/Application.json:
//   {"version": "1.0.3", "identifier": "com.pelko.quellbrook", "productName": "Quellbrook"}
// read once per engine; a missing or malformed file logs one error naming the file and the
// field and the defaults below stand. Main thread only; the texts returned stay valid until
// the identity is set or read again.
#include <string>

namespace Platform {

struct ApplicationIdentity {
    std::string version = "1.0";
    std::string identifier = "com.pelko.quellbrook";
    std::string productName = "Quellbrook";
};

class Application {
public:
    static const std::string& Version();
    static const std::string& Identifier();
    static const std::string& ProductName();
    // "Linux" on this build.
    static const std::string& PlatformName();
    static bool IsMobilePlatform() { return false; }

    static const ApplicationIdentity& Identity();
    // Replaces the identity (tests, tools); Reload() reads the settings file again.
    static void SetIdentity(ApplicationIdentity identity);
    static void Reload();

    // Opens an external link (a store page, a community page); see ExternalLinks.h.
    static bool OpenURL(const std::string& url);
};

}  // namespace Platform
