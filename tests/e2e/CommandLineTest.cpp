#include <gtest/gtest.h>

#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

struct FlagCase {
  std::vector<std::string> args;
  int exitCode;
  std::string errorPart;  // expected on standard error; empty: standard error holds no usage
};

class CommandLineTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(CommandLineTest, ExitCodeAndMessage) {
  const auto& c = GetParam();
  auto result = RunProcess(RAGDUEL_GAME, c.args);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  if (c.errorPart.empty()) {
    EXPECT_EQ(result.err.find("Usage:"), std::string::npos) << result.err;
  } else {
    EXPECT_NE(result.err.find(c.errorPart), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Usage:"), std::string::npos) << "usage goes with every flag error";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineTest,
    ::testing::Values(FlagCase{{"--bogus"}, 2, "--bogus"}, FlagCase{{"--frames", "x"}, 2, "--frames"},
                      FlagCase{{"--frames", "-3"}, 2, "must be 0 or more"}, FlagCase{{"--seed", "abc"}, 2, "--seed"},
                      FlagCase{{"--data-dir"}, 2, "--data-dir"}, FlagCase{{"--help"}, 0, ""},
                      FlagCase{{"--version"}, 0, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(HeadlessRun, StartsTheGameScopeOnceAndExitsCleanly) {
  engine::TemporaryDirectory data("ragduel-e2e-data");
  auto result = RunProcess(RAGDUEL_GAME, {"--headless", "--frames", "120", "--data-dir", data.Path().string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(CountLinesEndingWith(result.err, "Game Manager Installed"), 1) << result.err;
  EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace ragduel::testing
