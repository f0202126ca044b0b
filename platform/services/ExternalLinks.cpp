/*
 * Checks a link, records it and passes it to whichever opener is installed. Open is the entry
 * point: IsOpenable decides, the record and the opener are read and changed under one mutex, and
 * the opener runs after the lock is released. SystemLinkOpener is the opener that starts a real
 * program, and a detached thread waits for that program to end.
 */
#include "platform/services/ExternalLinks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// POSIX leaves this declaration to the program; it is passed on so that the child inherits the
// environment.
extern char** environ;

namespace Platform {

namespace {

// The mutex guards both the opener and the record.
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

// Whether the text is valid UTF-8 without controls (C0, DEL, C1) and without the marks
// that reorder how the text is shown (a link that reads as another one).
bool CleanUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t len;
        // The first byte fixes the length. 0xc0 and 0xc1 could only begin overlong forms, and
        // bytes above 0xf4 would pass U+10FFFF, so both fall through to the refusal.
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if (b >= 0xc2 && b <= 0xdf) {
            cp = b & 0x1f;
            len = 2;
        } else if (b >= 0xe0 && b <= 0xef) {
            cp = b & 0x0f;
            len = 3;
        } else if (b >= 0xf0 && b <= 0xf4) {
            cp = b & 0x07;
            len = 4;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xc0) != 0x80) return false;
            // Each following byte adds six bits. For e2 80 ae the value goes 0x2, 0x80, 0x202e,
            // which the direction check below refuses.
            cp = (cp << 6) | (c & 0x3f);
        }
        // Without this, e0 80 af would pass as a second spelling of '/', since it decodes to 0x2f.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10ffff))) return false;  // overlong
        if (cp >= 0xd800 && cp <= 0xdfff) return false;                                                // surrogates
        if (cp <= 0x20 || (cp >= 0x7f && cp <= 0xa0)) return false;  // controls and spaces
        if (cp == 0x061c || cp == 0x200e || cp == 0x200f || (cp >= 0x202a && cp <= 0x202e) ||
            (cp >= 0x2066 && cp <= 0x2069))
            return false;
        i += len;
    }
    return true;
}

// The start of a refused link as printable ASCII: a newline cannot forge a log line and no
// escape sequence reaches the terminal.
std::string Escaped(const std::string& s) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    // At most 200 bytes are read and each gives up to four characters, so the result never exceeds
    // 803 with the dots. Backslash and quote are escaped too, so a literal "\x0a" in the link
    // cannot be mistaken for an escaped newline.
    for (size_t i = 0; i < s.size() && i < 200; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    if (s.size() > 200) out += "...";
    return out;
}

}  // namespace

bool ExternalLinks::IsOpenable(const std::string& url) {
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() > 4096) return false;
    if (!CleanUtf8(url)) return false;
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    return true;
}

bool ExternalLinks::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("Refused to open the link \"" + Escaped(url) + "\": only http and https links with a host are opened");
        return false;
    }
    // The opener is copied out under the lock and called without it, so it may itself call into
    // this class without a deadlock. The copy also keeps it alive if UseOpener replaces it
    // meanwhile.
    std::shared_ptr<LinkOpener> opener;
    {
        Shared& s = State();
        std::lock_guard lock(s.mutex);
        OpenedLink link{url, 0.0};
        if (Engine* e = Engine::Current()) link.time = e->Elapsed();
        // Drops the oldest entry once 256 are held, before the new one is added.
        if (s.opened.size() >= 256) s.opened.erase(s.opened.begin());
        s.opened.push_back(std::move(link));
        opener = s.opener;
    }
    // Recording alone counts as success. With an opener its answer is returned, and the link stays
    // recorded even if that is false.
    if (!opener) return true;
    return opener->Open(url);
}

void ExternalLinks::UseOpener(std::shared_ptr<LinkOpener> opener) {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    s.opener = std::move(opener);
}

// Returns a copy made under the lock, so later links do not change it.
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
    // argv needs writable character pointers, so both texts are copied into local strings that
    // outlive the spawn call.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself, which is why rc and not
    // errno goes to strerror.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("Could not start " + program_ + " to open a link: " + std::strerror(rc));
        return false;
    }
    // Reap the opener so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated on EINTR; any other failure ends it.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // Says only that the program started; its exit status is not looked at.
    return true;
}

}  // namespace Platform
