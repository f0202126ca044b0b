#include "platform/services/ExternalLinks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern char** environ;

namespace Platform {

namespace {

struct Shared {
    std::mutex mutex;
    std::shared_ptr<LinkOpener> opener;
    std::vector<OpenedLink> opened;
};

Shared& State() {
    static Shared s;
    return s;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool ExternalLinks::IsOpenable(const std::string& url) {
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() > 4096) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    return true;
}

bool ExternalLinks::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("Refused to open the link \"" + url.substr(0, 200) + "\": only http and https links with a host are opened");
        return false;
    }
    std::shared_ptr<LinkOpener> opener;
    {
        Shared& s = State();
        std::lock_guard lock(s.mutex);
        OpenedLink link{url, 0.0};
        if (Engine* e = Engine::Current()) link.time = e->Elapsed();
        if (s.opened.size() >= 256) s.opened.erase(s.opened.begin());
        s.opened.push_back(std::move(link));
        opener = s.opener;
    }
    if (!opener) return true;
    return opener->Open(url);
}

void ExternalLinks::UseOpener(std::shared_ptr<LinkOpener> opener) {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    s.opener = std::move(opener);
}

std::vector<OpenedLink> ExternalLinks::Opened() {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    return s.opened;
}

void ExternalLinks::ClearRecord() {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    s.opened.clear();
}

bool SystemLinkOpener::Open(const std::string& url) {
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("Could not start " + program_ + " to open a link: " + std::strerror(rc));
        return false;
    }
    // Reap the opener so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace Platform
