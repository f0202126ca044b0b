/*
 * Fixes the text that ArgumentOutOfRangeError builds: message, then parameter name, then the
 * actual value on its own line.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Errors.h"

using namespace Platform;

TEST(Errors, OutOfRangeCarriesTheActualValueAfterTheMessage) {
    ArgumentOutOfRangeError withValue("upperBound", "-1", "upperBound must be >=0");
    EXPECT_EQ(withValue.ParamName(), "upperBound");
    EXPECT_EQ(withValue.BareMessage(), "upperBound must be >=0");
    EXPECT_EQ(withValue.ActualValue(), "-1");
    EXPECT_EQ(std::string(withValue.what()), "upperBound must be >=0 (Parameter 'upperBound')\nActual value was -1.");

    // With only a name, the standard message is used and the "Actual value" line is left out
    // altogether.
    ArgumentOutOfRangeError plain("index");
    EXPECT_EQ(plain.ActualValue(), "");
    EXPECT_EQ(std::string(plain.what()), "Specified argument was out of the range of valid values. (Parameter 'index')");
}
