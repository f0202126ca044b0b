// The logging fronts as a build with ENABLE_LOG sees them.
#ifndef ENABLE_LOG
#define ENABLE_LOG
#endif
#include <gtest/gtest.h>

#include <stdexcept>

#include "kits/common/Console.h"
#include "kits/common/utility/Log.h"
#include "platform/core/Log.h"

using Platform::LogLevel;

TEST(LoggingEnabled, ConsoleWrapsTheHeaderInColourTags) {
    Platform::LogRecorder rec;
    VELMO_CONSOLE_WARNING("Net", "late");
    // Extra arguments fill the numbered placeholders in order, so {0} and {1} become "1 of 2".
    VELMO_CONSOLE_LOG("Net", "{0} of {1}", 1, 2);
    VELMO_CONSOLE_ERROR("Net", "down");
    // ASSERT rather than EXPECT, because the lines below index entries 0 to 2.
    ASSERT_EQ(rec.Entries().size(), 3u);
    EXPECT_EQ(rec.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(rec.Entries()[0].message, "<color=#FFD364[</color> Net <color=#FFD364]</color> late");
    EXPECT_EQ(rec.Entries()[1].message, "<color=#64E8FF[</color> Net <color=#64E8FF]</color> 1 of 2");
    EXPECT_EQ(rec.Entries()[2].level, LogLevel::Error);
    EXPECT_EQ(rec.Entries()[2].message, "<color=#FF6471[</color> Net <color=#FF6471]</color> down");
}

TEST(LoggingEnabled, ExceptionEntriesCarryTheInnerError) {
    Platform::LogRecorder rec;
    try {
        try {
            throw std::runtime_error("disk");
        } catch (...) {
            // Must run inside the catch block: it stores the exception being handled, "disk",
            // inside the new "save failed" error.
            std::throw_with_nested(std::runtime_error("save failed"));
        }
    } catch (const std::exception& e) {
        KZ_LOG_EXCEPTION("Store: ", e);
        VELMO_CONSOLE_EXCEPTION("Store", e);
    }
    ASSERT_EQ(rec.Entries().size(), 2u);
    EXPECT_EQ(rec.Entries()[0].level, LogLevel::Exception);
    EXPECT_EQ(rec.Entries()[0].message, "Store: save failed");
    // Rethrowing a null exception_ptr is undefined, so the test has to stop here if no inner error
    // was recorded.
    ASSERT_TRUE(rec.Entries()[0].inner);
    // An exception_ptr cannot be read directly; rethrowing it and catching the result is the way
    // to its text.
    try {
        std::rethrow_exception(rec.Entries()[0].inner);
    } catch (const std::runtime_error& inner) {
        EXPECT_STREQ(inner.what(), "disk");
    }
    EXPECT_EQ(rec.Entries()[1].message, "<color=#FF6471[</color> Store <color=#FF6471]</color> save failed");
}

// These macros join header and message with nothing in between, so the caller supplies the space:
// "[ads] " and "ready" give "[ads] ready".
TEST(LoggingEnabled, GameLogKeepsTheHeaderAsItIs) {
    Platform::LogRecorder rec;
    KZ_LOG_INFO("[ads] ", "ready");
    KZ_LOG_ERROR("[ads] ", "code {0}", 3);
    ASSERT_EQ(rec.Entries().size(), 2u);
    EXPECT_EQ(rec.Entries()[0].message, "[ads] ready");
    EXPECT_EQ(rec.Entries()[1].message, "[ads] code 3");
}
