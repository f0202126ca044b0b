#pragma once
// Opening external links. Only http and https links with a host are opened; anything else
// (another scheme, control characters of C0 or C1, spaces, invalid UTF-8, marks that reorder
// the text's direction) logs a warning, with the link shown escaped, and is refused. The process
// starts the desktop's opener (xdg-open) directly with the link as its one argument, never
// through a shell. Until a program asks for that, links are only recorded: headless runs
// and tests never start anything.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct OpenedLink {
    std::string url;
    double time = 0.0;  // the engine's scaled time, 0 without an engine
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Returns whether the link was handed on.
    virtual bool Open(const std::string& url) = 0;
};

// Starts xdg-open with posix_spawnp and reaps it on a background thread.
class SystemLinkOpener : public LinkOpener {
public:
    explicit SystemLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(const std::string& url) override;

private:
    std::string program_;
};

class ExternalLinks {
public:
    // Checks the link, records it and hands it to the opener.
    static bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);

    // Null: record only (the default).
    static void UseOpener(std::shared_ptr<LinkOpener> opener);
    static void UseSystemOpener() { UseOpener(std::make_shared<SystemLinkOpener>()); }

    // Every link accepted since the last ClearRecord, in order (at most the latest 256).
    static std::vector<OpenedLink> Opened();
    static void ClearRecord();
};

}  // namespace Platform
