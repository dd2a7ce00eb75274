// The weapon workshop as a developer runs it headless: a scripted tuning run prints the workshop's
// report with the tuned values, a refused number is a warning (not a failure), and a script step
// the workshop cannot do names its line.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

TEST(WorkshopRunTest, TheTuningScriptPrintsTheTunedWorkshop) {
  auto result = RunProcess(RAGDUEL_GAME, {"--headless", "--scene", "workshop", "--play-script",
                                          std::string(RAGDUEL_SOURCE_DIR) + "/scripts/workshop-tuning.script"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out.rfind("workshop: arena Arena, left sword_01 (mass 1 kg, max velocity 15 m/s), right axe_01 "
                             "(mass 2.5 kg, max velocity 12 m/s), hits ",
                             0),
            0u)
      << result.out;
  EXPECT_NE(result.err.find("[warning] [workshop] Right weapon mass: \"2,5\" is not a number; keeps 1.3"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
}

struct WorkshopScriptCase {
  const char* name;
  const char* script;
  int exitCode;
  const char* error;
};

TEST(WorkshopRunTest, AStepTheWorkshopCannotDoNamesItsLine) {
  const std::vector<WorkshopScriptCase> cases{
      {"NotAField", "wait-element \"Workshop UI/Weapon Settings\" 5\ntype \"Workshop UI/Weapon Settings/Warning\" 3\n",
       1, ":2: type: Workshop UI/Weapon Settings/Warning is not a text field"},
      {"TextDiffers",
       "wait-element \"Workshop UI/Weapon Settings\" 5\nassert-text \"Workshop UI/Weapon Settings/Left Mass (kg)\" 9\n",
       1, ":2: assert-text: Workshop UI/Weapon Settings/Left Mass (kg) shows \"1\", expected \"9\""},
  };
  engine::TemporaryDirectory folder("ragduel-e2e-workshop");
  for (const WorkshopScriptCase& c : cases) {
    const auto file = folder.Path() / (std::string(c.name) + ".script");
    std::ofstream(file) << c.script;
    auto result = RunProcess(RAGDUEL_GAME, {"--headless", "--scene", "Workshop", "--play-script", file.string()});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.err;
    EXPECT_NE(result.err.find(file.string() + c.error), std::string::npos) << c.name << ": " << result.err;
  }
  // Only the workshop plays a script among the content scenes.
  auto refused = RunProcess(RAGDUEL_GAME, {"--headless", "--scene", "Arena", "--play-script", "x.script"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("a --scene other than workshop"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace ragduel::testing
