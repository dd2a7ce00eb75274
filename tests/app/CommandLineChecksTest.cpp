// The command lines' number checks: the whole text one number of the flag's type within its range,
// finite, and a plain message otherwise; an accepted text reaches CLI11 in canonical form.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/CommandLineChecks.h"

namespace ragduel::app {
namespace {

// One text given to one validator. The start of result picks the test's branch, so a case needs no
// separate accept flag; a canonical number can't be mistaken for a message, as it never starts
// with "expected".
struct NumberCase {
  const char* name;
  CLI::Validator check;
  std::string text;
  std::string result;  // the canonical text, or the message when it starts with "expected"
};

class NumberCheckTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberCheckTest, AcceptsInRangeNumbersOnly) {
  NumberCase c = GetParam();
  // The validator takes its argument by reference and rewrites it on acceptance, so this copy is
  // both the input and the place where the canonical form is read.
  std::string text = c.text;
  const std::string message = c.check(text);
  if (c.result.starts_with("expected")) {
    // On refusal only the message is compared; what the text holds afterwards is left open.
    EXPECT_EQ(message, c.result);
  } else {
    // An empty string from a CLI11 validator means success; any other string is the error.
    EXPECT_EQ(message, "");
    EXPECT_EQ(text, c.result);
  }
}

// Limits are probed just past the types: 18446744073709551616 is 2^64, one above the largest
// uint64_t. 1e-50 lies below the smallest positive float, about 1.4e-45, and would round to 0,
// which a limit above 0 excludes; 1e39 exceeds the largest float, about 3.4e38. 309 nines overflow
// even a double, and the message quotes the first 32 followed by "...". A third argument of true
// to RealNumber excludes the lower bound itself, and an upper bound that is the float maximum or
// not given stays out of the message.
INSTANTIATE_TEST_SUITE_P(
    Flags, NumberCheckTest,
    ::testing::Values(
        NumberCase{"Frames", WholeNumber<std::int64_t>(0), "120", "120"},
        NumberCase{"LeadingZerosAreDecimal", WholeNumber<std::int64_t>(0), "010", "10"},
        NumberCase{"FramesPastTheirType", WholeNumber<std::int64_t>(0), "99999999999999999999",
                   "expected a whole number from 0 to 9223372036854775807, got \"99999999999999999999\""},
        NumberCase{"NegativeFrames", WholeNumber<std::int64_t>(0), "-3",
                   "expected a whole number from 0 to 9223372036854775807, got \"-3\""},
        NumberCase{"SeedPastItsType", WholeNumber<std::uint64_t>(), "18446744073709551616",
                   "expected a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
        NumberCase{"NegativeSeed", WholeNumber<std::uint64_t>(), "-1",
                   "expected a whole number from 0 to 18446744073709551615, got \"-1\""},
        NumberCase{"Fraction", WholeNumber(1), "2.5", "expected a whole number from 1 to 2147483647, got \"2.5\""},
        NumberCase{"TrailingText", WholeNumber(1, 64), "4 envs",
                   "expected a whole number from 1 to 64, got \"4 envs\""},
        NumberCase{"Empty", WholeNumber(1, 64), "", "expected a whole number from 1 to 64, got \"\""},
        NumberCase{"Volume", RealNumber(0.0f, 1.0f), "0.25", "0.25"},
        NumberCase{"NaNVolume", RealNumber(0.0f, 1.0f), "nan", "expected a number from 0 to 1, got \"nan\""},
        NumberCase{"InfiniteVolume", RealNumber(0.0f, 1.0f), "inf", "expected a number from 0 to 1, got \"inf\""},
        NumberCase{"LoudVolume", RealNumber(0.0f, 1.0f), "1.5", "expected a number from 0 to 1, got \"1.5\""},
        NumberCase{"TimeLimit", SimulatedSeconds(), "30", "30"},
        NumberCase{"NaNTimeLimit", SimulatedSeconds(), "NaN",
                   "expected a number above 0 and at most 86400, got \"NaN\""},
        NumberCase{"HugeTimeLimit", SimulatedSeconds(), "1e30",
                   "expected a number above 0 and at most 86400, got \"1e30\""},
        NumberCase{"TimeLimitTooSmallForAFloat", SimulatedSeconds(), "1e-50",
                   "expected a number above 0 and at most 86400, got \"1e-50\""},
        NumberCase{"LearningRate", RealNumber(0.0f, std::numeric_limits<float>::max(), true), "0.0003", "3e-04"},
        NumberCase{"ZeroLearningRate", RealNumber(0.0f, std::numeric_limits<float>::max(), true), "0",
                   "expected a number above 0, got \"0\""},
        NumberCase{"NegativeEntropy", RealNumber(0.0f), "-1", "expected a number of at least 0, got \"-1\""},
        NumberCase{"EntropyPastAFloat", RealNumber(0.0f), "1e39", "expected a number of at least 0, got \"1e39\""},
        NumberCase{"LongTextIsCut", RealNumber(0.0f, 1.0f), std::string(309, '9'),
                   "expected a number from 0 to 1, got \"" + std::string(32, '9') + "...\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::app
