/*
 * Checks how the application's identity is read from its settings file and which links may leave
 * the program. Each test builds what it needs, but the identity, the link opener and the record of
 * opened links are shared by the whole process, so tests reload or reset them. Refusals are
 * checked twice, by the returned value and by what lands in the log. The link tests run without an
 * opener, where accepted links are merely recorded, except for the last one, which starts a real
 * script and reads back what it was given.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/ExternalLinks.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;

namespace {
// Puts the shared link state back to no opener and an empty record, both before and after a test.
// Declare it first, so that it is destroyed last and a test that stops at a failed ASSERT leaves
// nothing behind.
struct LinkGuard {
    LinkGuard() {
        ExternalLinks::UseOpener(nullptr);
        ExternalLinks::ClearRecord();
    }
    ~LinkGuard() {
        ExternalLinks::UseOpener(nullptr);
        ExternalLinks::ClearRecord();
    }
};
}  // namespace

TEST(Application, TheIdentityComesFromTheSettingsFileAndBadFieldsKeepTheirDefaults) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "settings");
    WriteFile(dir / "settings/Application.json",
              R"({"version": "1.2.7", "identifier": "com.pelko.quellbrook; rm -rf", "productName": "Quellbrook"})");
    // Created before the engine, so an error logged while the settings are first loaded is caught
    // too.
    LogRecorder log;
    Engine engine({.assetsRoot = dir.Path()});
    EXPECT_EQ(Application::Version(), "1.2.7");
    // This is the default identifier, not the front part of the refused text. Unlike the backend
    // settings, a bad field here falls back alone and the valid version is kept.
    EXPECT_EQ(Application::Identifier(), "com.pelko.quellbrook");
    EXPECT_EQ(Application::PlatformName(), "Linux");
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Application.json: identifier"));

    Application::SetIdentity({.version = "2.0", .identifier = "org.example.game", .productName = "Game"});
    EXPECT_EQ(Application::Version(), "2.0");
    // Reading the file again replaces an identity set by code.
    Application::Reload();
    EXPECT_EQ(Application::Version(), "1.2.7");
}

TEST(Application, TheRepositorysSettingsAreValid) {
    LogRecorder log;
    Engine engine;
    // Drops whatever identity an earlier test left behind and reads the one that belongs to this
    // engine's assets.
    Application::Reload();
    EXPECT_FALSE(Application::Version().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    Application::Reload();
}

TEST(ExternalLinks, OnlyHttpAndHttpsLinksWithAHostAreOpenedAndHeadlessTheyAreRecorded) {
    LinkGuard guard;
    Engine engine;
    FixedStepDriver driver(engine, 0.25);
    // Four steps of 0.25 seconds bring the time to 1.0, the stamp expected on the first opened
    // link below.
    driver.Step(4);
    struct Case {
        const char* url;
        bool opened;
    };
    // The first two entries must stay accepted and in front, since the checks below compare them
    // by index with the record. A further accepted link also changes the expected count of 3.
    const std::vector<Case> cases = {
        {"https://play.example.com/store/apps/details?id=com.pelko.quellbrook", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.pelko.quellbrook", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"-https://example.com", false},
        {"", false},
        {"https://example.com/caf\xc3\xa9", true},            // UTF-8 in a path is fine
        {"https://example.com/\xc2\x9b31m", false},            // a C1 control (CSI)
        {"https://example.com/\xe2\x80\xaegpj.exe", false},    // right-to-left override
        {"https://example.com/\xe2\x81\xa6x", false},          // left-to-right isolate
        {"https://example.com/\xff\xfe", false},              // not UTF-8
        {"https://example.com/\xc0\xaf", false},              // an overlong '/'
        {"https://example.com/\xed\xa0\x80", false},          // a lone surrogate
        {"https://example.com/\xe2\x82", false},              // cut short
    };
    LogRecorder log;
    size_t refused = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
        if (!c.opened) ++refused;
    }
    // Every refusal logs exactly one warning, and accepted links log none.
    EXPECT_EQ(log.Count(LogLevel::Warning), refused);
    auto opened = ExternalLinks::Opened();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].url, cases[0].url);
    EXPECT_EQ(opened[1].url, cases[1].url);
    EXPECT_DOUBLE_EQ(opened[0].time, 1.0);
}

// A refused link is logged as printable ASCII: no forged log line, no escape sequence.
TEST(ExternalLinks, RefusedLinksAreLoggedEscaped) {
    LinkGuard guard;
    Engine engine;
    LogRecorder log;
    // Packs a line break, an escape sequence, a two-byte control character and a backslash into
    // one link.
    EXPECT_FALSE(ExternalLinks::Open("https://x.example/\n[error] forged\x1b[2J\xc2\x9b\\"));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    const std::string message = log.Messages(LogLevel::Warning)[0];
    // Each unprintable byte becomes its own \x code, so C2 9B turns into two. The backslash is
    // escaped as well, to \x5c, so that text in a link cannot pass for an escape written by the
    // logger.
    EXPECT_NE(message.find("https://x.example/\\x0a[error] forged\\x1b[2J\\xc2\\x9b\\x5c"), std::string::npos) << message;
    // The cast makes a failure print the byte's value, such as 194 for C2, where a signed char
    // would give -62.
    for (char c : message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(static_cast<unsigned char>(c));
}

TEST(Application, AFolderInTheSettingsFilesPlaceLogsAndKeepsTheDefaults) {
    TempFolder dir;
    // Creates a folder named Application.json, so the path exists but cannot be read as a file.
    std::filesystem::create_directories(dir / "settings/Application.json");
    LogRecorder log;
    Engine engine({.assetsRoot = dir.Path()});
    Application::Reload();
    EXPECT_EQ(Application::Version(), ApplicationIdentity{}.version);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Application.json: cannot be read"));
    Application::Reload();
}

TEST(ExternalLinks, TheSystemOpenerPassesTheLinkAsOneArgumentWithoutAShell) {
    LinkGuard guard;
    TempFolder dir;
    std::filesystem::path script = dir / "opener";
    std::filesystem::path out = dir / "argument";
    // The script reports its argument count and first argument. It writes to a temporary name and
    // then renames, so the waiting loop cannot see the report half written.
    WriteFile(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + out.string() + ".tmp\" && mv \"" + out.string() +
                          ".tmp\" \"" + out.string() + "\"\n");
    // The script needs the execute permission before it can be started as a program.
    chmod(script.c_str(), 0700);
    ExternalLinks::UseOpener(std::make_shared<SystemLinkOpener>(script.string()));
    // Full of characters a shell would act on: a substitution, backticks, a semicolon, an
    // ampersand and quotes.
    const std::string url = "https://example.com/?q=$(touch%20pwned);echo`id`&x='1'";
    ASSERT_TRUE(ExternalLinks::Open(url));
    // The opener runs on its own; wait for its report (bounded).
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above waits up to 500 x 10 ms, about 5 seconds. "1|" shows that the link arrived as
    // a single argument, followed by its unchanged text.
    EXPECT_EQ(ReadFile(out), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));

    LogRecorder log;
    // Nothing was created under this path, so the start itself fails; Open() has to return false
    // and log an error instead of reporting success.
    ExternalLinks::UseOpener(std::make_shared<SystemLinkOpener>((dir / "missing").string()));
    EXPECT_FALSE(ExternalLinks::Open("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not start"));
}
