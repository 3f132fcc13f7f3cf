#include "core/result.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom {
namespace {

enum class Step { Done, Refused };

// A step below passes its outcome up: status, message and line travel, the payload of the
// result above is its own (Take keeps it, From sets it).
TEST(Result, OutcomeOfAStepBelowKeepsThePayloadAbove) {
    const auto refused = Result<Step>::Failure(Step::Refused, "a.hex: line 3: bad", 3);
    EXPECT_FALSE(refused.ok());

    Result<Step, std::string> above = Result<Step, std::string>::Success("kept");
    ASSERT_TRUE(above.ok());
    above.Take(refused);
    EXPECT_EQ(above.status, Step::Refused);
    EXPECT_EQ(above.message, "a.hex: line 3: bad");
    EXPECT_EQ(above.line, 3);
    EXPECT_EQ(above.value, "kept");

    const auto from = Result<Step, std::string>::From(refused, "given");
    EXPECT_EQ(from.status, Step::Refused);
    EXPECT_EQ(from.line, 3);
    EXPECT_EQ(from.value, "given");
    EXPECT_TRUE((Result<Step, std::string>::From(Result<Step>::Success()).ok()));
}

}  // namespace
}  // namespace keyloom
