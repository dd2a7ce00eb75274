// The scripted player as a player meets it: a script that passes exits 0; a failed wait or
// assertion, or a line it cannot read, names the script's line.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

// One run of the game on a script. The expected error starts at the script's line number, such as
// ":3: assert-scene: ...", because the test puts the script file's path in front of it.
struct ScriptCase {
  const char* name;
  const char* script;
  // In the cases below, 0 means every step passed, 1 that a step failed while the script was
  // playing, and 2 that a line could not be read.
  int exitCode;
  const char* error;  // on standard error; "" when it passes
};

class PlayScriptRunTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PlayScriptRunTest, ExitCodeAndTheLineThatFailed) {
  const ScriptCase& c = GetParam();
  // Every case gets a new folder, so the game makes a first start each time. The cases that read
  // saves rely on that: they expect progression 1 and 200 coins.
  engine::TemporaryDirectory folder("ragduel-e2e-script");
  const auto file = folder.Path() / "run.script";
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // script before the game opens it.
  std::ofstream(file) << c.script;
  auto result = RunProcess(
      RAGDUEL_GAME, {"--headless", "--data-dir", (folder.Path() / "data").string(), "--play-script", file.string()});
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  // A passing run must log no error at all. A failing one must log the path directly followed by
  // the expected text, so a right message on the wrong line fails the test too.
  if (std::string(c.error).empty())
    EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
  else
    EXPECT_NE(result.err.find(file.string() + c.error), std::string::npos) << result.err;
}

// Comment lines count towards the line number: in AssertionFails the "# the lobby" line is number
// 2, so the failing step is reported at 3. UnknownSetting expects only the start of the list of
// known names, so names added after "fullscreen" do not break it. The wait cases use timeouts of
// half a second to keep the expected failures short, and the messages repeat that number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayScriptRunTest,
    ::testing::Values(
        ScriptCase{"Passes", "wait-screen LoadingScreen 5\nwait-no-screen LoadingScreen 10\nassert-scene Lobby\n", 0,
                   ""},
        ScriptCase{"AssertionFails", "wait-scene Lobby 10\n# the lobby\nassert-scene Duel\n", 1,
                   ":3: assert-scene: the active scene is Lobby, not Duel"},
        ScriptCase{"WaitTimesOut", "wait 0.1\nwait-log \"never written\" 0.5\n", 1,
                   ":2: wait-log: no log line with \"never written\" within 0.5 s"},
        ScriptCase{
            "SavedValuesMatch",
            "wait 0.2\nassert-save Progression \"\" 1\nassert-save Inventory /$values/0 "
            "{\"$type\": \"Implementations.Gameplay.ItemParameters, Ragduel\", \"_id\": \"Coins\", \"_amount\": 200}\n",
            0, ""},
        ScriptCase{"SavedValueDiffers", "wait 0.2\nassert-save Progression \"\" 12\n", 1,
                   ":2: assert-save: Progression is 1, expected 12"},
        ScriptCase{"NothingSaved", "wait 0.2\nassert-save Nowhere \"\" 1\n", 1,
                   ":2: assert-save: nothing is saved under \"Nowhere\""},
        ScriptCase{"BeforeTheGameStarts", "assert-save Progression \"\" 1\n", 1,
                   ":1: assert-save: the game has not started"},
        ScriptCase{"ElementMissing",
                   "wait-scene Lobby\nwait-element CustomizationScreen/ApplyButton 5\ntap CustomizationScreen/Nope\n", 1,
                   ":3: tap: there is no CustomizationScreen/Nope"},
        ScriptCase{"NoSuchEvent", "wait-event level_start 0.5\n", 1,
                   ":1: wait-event: no analytics event \"level_start\" within 0.5 s"},
        ScriptCase{"RepeatWithoutItsEvent", "wait-scene Lobby\nrepeat-until-event level_start 0.5\nwait 0.1\nend-repeat\n",
                   1, ":2: repeat-until-event: no analytics event \"level_start\" within 0.5 s"},
        ScriptCase{"RootNamedWithASlash", "wait-scene Lobby\nwait 0.5\nwait-element \"Player/Hand.R/Right Weapon\" 1\n", 0,
                   ""},
        ScriptCase{"SettingDiffers", "wait 0.2\nassert-setting musicVolume 0.5\n", 1,
                   ":2: assert-setting: musicVolume is 1, expected 0.5"},
        ScriptCase{"UnknownSetting", "wait 0.2\nassert-setting volume 1\n", 1,
                   ":2: assert-setting: there is no setting \"volume\" (known: effectsVolume, fullscreen, "},
        ScriptCase{"CameraElsewhere",
                   "wait-scene Lobby\nwait-element CustomizationScreen/ApplyButton 5\nassert-camera Equipments\n", 1,
                   ":3: assert-camera: the camera is at Customization, not Equipments"},
        ScriptCase{"NoSuchCamera", "wait-scene Lobby\nwait 0.2\nassert-camera Balcony\n", 1,
                   ":3: assert-camera: there is no camera position \"Balcony\""},
        ScriptCase{"UnreadableLine", "wait 1\ntap here and there\n", 2, ":2: tap: expected X Y or a PATH"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::testing
