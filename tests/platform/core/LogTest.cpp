/*
 * Checks that an entry logged while two recorders are nested reaches both, and that the outer
 * keeps capturing after the inner is gone.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Log, RecorderCapturesEntriesByLevel) {
    LogRecorder outer;
    {
        LogRecorder inner;
        Log::Warning("id: x not exist!");
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "not exist"));
        EXPECT_EQ(inner.Count(LogLevel::Error), 0u);
    }
    Log::Error("boom");
    EXPECT_EQ(outer.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(outer.Messages(LogLevel::Error), std::vector<std::string>{"boom"});
}
