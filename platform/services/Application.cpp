/*
 * Keeps one application identity for the process and reads it from the settings file when it is
 * first needed. The cached value is tied to the assets root it was read for, so a call under
 * another root reads again. Version, Identifier and ProductName all go through Identity, which
 * makes that check. Setting an identity fills the same cache, and Reload empties it.
 */
#include "platform/services/Application.h"

#include <fstream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/ExternalLinks.h"

namespace Platform {

namespace {

struct State {
    std::optional<ApplicationIdentity> identity;
    std::string readFor;  // the assets root it was read from: each engine reads its own
};

State& Shared() {
    static State s;
    return s;
}

// Accepts ASCII only, whatever the locale: "a.b-1" passes, while ".a", "a b" and an empty text
// fail.
bool ValidIdentifier(const std::string& id) {
    if (id.empty() || id.front() == '.' || id.back() == '.') return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Without an engine the root is empty, which acts as a cache key of its own.
std::string CurrentRoot() {
    Engine* e = Engine::Current();
    return e ? e->GetAssets().Root().string() : std::string();
}

// Starts from the defaults and returns them whenever the file cannot be used as a whole. A single
// bad field costs only that field.
ApplicationIdentity ReadIdentity() {
    ApplicationIdentity identity;
    Engine* engine = Engine::Current();
    if (engine == nullptr) return identity;
    std::filesystem::path file = engine->GetAssets().Root() / "settings" / "Application.json";
    // A folder in the file's place opens, and then fails inside the stream's first read.
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    std::string text;
    try {
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        // The buffer iterators bypass the stream's own error handling, so a failed read has to be
        // marked by hand for the check below.
        in.setstate(std::ios::badbit);
    }
    // A stream that was never opened still tests true above and gives an empty text; is_open is
    // what catches a missing file.
    if (!in.is_open() || in.bad()) {
        Log::Error(file.string() + ": cannot be read; the application identity keeps its defaults");
        return identity;
    }
    // With exceptions turned off, broken JSON gives a discarded value. That is not an object
    // either, so the next check covers both cases.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Log::Error(file.string() + ": expected an object {\"version\", \"identifier\", \"productName\"}; the defaults stand");
        return identity;
    }
    auto field = [&](const char* name, std::string& out, bool (*valid)(const std::string&)) {
        if (!doc.contains(name)) return;
        const auto& v = doc[name];
        // The type is tested first because get would throw on a value that is not a string.
        if (!v.is_string() || v.get<std::string>().empty() || (valid && !valid(v.get<std::string>()))) {
            Log::Error(file.string() + ": " + name + ": expected " +
                       (valid ? "letters, digits, '.', '_' and '-'" : "a non-empty text") + "; \"" + out + "\" stands");
            return;
        }
        out = v.get<std::string>();
    };
    field("version", identity.version, nullptr);
    field("identifier", identity.identifier, ValidIdentifier);
    field("productName", identity.productName, nullptr);
    for (auto& [key, v] : doc.items())
        if (key != "version" && key != "identifier" && key != "productName")
            Log::Warning(file.string() + ": " + key + ": not a field of the application identity; ignored");
    return identity;
}

}  // namespace

const ApplicationIdentity& Application::Identity() {
    State& s = Shared();
    std::string root = CurrentRoot();
    // Defaults kept after a failed read are cached as well, so the error is not logged again on
    // each call.
    if (!s.identity || s.readFor != root) {
        s.identity = ReadIdentity();
        s.readFor = root;
    }
    return *s.identity;
}

void Application::SetIdentity(ApplicationIdentity identity) {
    State& s = Shared();
    s.identity = std::move(identity);
    // Tagging the identity with the current root keeps Identity from reading the file over it. It
    // lasts until the root changes or Reload is called.
    s.readFor = CurrentRoot();
}

// The file is read on the next Identity call, not here. References handed out earlier end with the
// old value.
void Application::Reload() { Shared().identity.reset(); }

const std::string& Application::Version() { return Identity().version; }
const std::string& Application::Identifier() { return Identity().identifier; }
const std::string& Application::ProductName() { return Identity().productName; }

const std::string& Application::PlatformName() {
    static const std::string name = "Linux";
    return name;
}

bool Application::OpenURL(const std::string& url) { return ExternalLinks::Open(url); }

}  // namespace Platform
