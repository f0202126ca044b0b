// The logging fronts as a build without ENABLE_LOG sees them: calls vanish with their arguments.
#undef ENABLE_LOG
#include <gtest/gtest.h>

#include "kits/common/Console.h"
#include "kits/common/utility/Log.h"
#include "platform/core/Log.h"

namespace {
// Stays at 0 as long as no macro evaluates its arguments.
int evaluated = 0;
// The attribute is needed because the calls disappear with the macros, which would leave this
// function unused and draw a warning.
[[maybe_unused]] const char* Expensive() {
    ++evaluated;
    return "text";
}
}  // namespace

TEST(LoggingDisabled, NoCallAndNoArgumentEvaluated) {
    Platform::LogRecorder rec;
    VELMO_CONSOLE_LOG("h", Expensive());
    VELMO_CONSOLE_WARNING("h", "{0}", Expensive());
    VELMO_CONSOLE_ERROR("h", Expensive());
    VELMO_CONSOLE_DRAW_LINE(Platform::Vector3(), Platform::Vector3(1, 0, 0));
    KZ_LOG_INFO("h", Expensive());
    KZ_LOG_WARNING("h", Expensive());
    KZ_LOG_ERROR("h", Expensive());
    // The call is buried inside a constructor argument, so the whole nested expression has to go.
    KZ_LOG_DRAW_RAY(Platform::Vector3(), Platform::Vector3(Expensive() ? 1.0f : 0.0f, 0, 0));
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(rec.Entries().empty());
}
