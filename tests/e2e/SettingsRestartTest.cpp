// The settings a player sets on the settings screen outlive the program: a scripted run opens the
// screen from the lobby's settings button, drags the music volume down and turns fullscreen on;
// the next start finds both, from the pause screen's button too; a flag then overrides the music
// for one run and leaves the file as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

// Binary mode keeps the bytes as they are on disk, since the tests compare whole files for
// equality.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own data and config folders, which all the runs within that test share. That
// is what makes a second run a restart: it finds whatever the first one saved.
class SettingsRestartTest : public ::testing::Test {
 protected:
  // Runs the game headless on the script. The name only keeps the script files of one test apart;
  // flags are added after the common arguments.
  ProcessResult Play(const std::string& name, const std::string& script, std::vector<std::string> flags = {}) {
    const auto file = folder.Path() / (name + ".script");
    std::ofstream(file) << script;
    std::vector<std::string> args{"--headless", "--data-dir", (folder.Path() / "data").string(), "--config-dir",
                                  config.string(), "--play-script", file.string()};
    args.insert(args.end(), flags.begin(), flags.end());
    return RunProcess(RAGDUEL_GAME, args);
  }

  // Must stay the first member: the two paths below are built from it, and members are initialised
  // in the order they are declared.
  engine::TemporaryDirectory folder{"ragduel-e2e-settings"};
  std::filesystem::path config = folder.Path() / "config";
  std::filesystem::path file = config / "settings.json";
};

// Three runs on one config folder: the first changes the settings through the screen, the second
// checks them without setting anything, and the third overrides one by flag. Each step depends on
// the file the one before it left.
TEST_F(SettingsRestartTest, MusicVolumeAndFullscreenSetOnTheScreenAreKeptAcrossARestart) {
  // The music slider is 290 units wide at 1080 lines: a drag from its middle 72.5 to the left
  // leaves it at a quarter.
  auto first = Play("set",
                    "wait-screen LoadingScreen 5\nwait-no-screen LoadingScreen 10\n"
                    "show-screen LobbyScreen\n"
                    "tap LobbyScreen/SettingsButton\n"
                    "wait-screen SettingsScreen 2\n"
                    "drag SettingsScreen/MusicSlider -72.5 0 0.3\n"
                    "tap SettingsScreen/FullscreenToggle\n"
                    "assert-setting musicVolume 0.25\n"
                    "assert-setting fullscreen true\n"
                    "tap SettingsScreen/CloseButton\n"
                    "wait-no-screen SettingsScreen 2\n");
  // Stops here on failure, as the later runs would only repeat that the settings were never saved.
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find("[warning] [settings]"), std::string::npos) << first.err;
  const std::string kept = ReadText(file);
  // The comma belongs to the match: it ends the number, so a saved 0.251 would not pass for 0.25.
  EXPECT_NE(kept.find("\"musicVolume\": 0.25,"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\"fullscreen\": true,"), std::string::npos) << kept;

  // masterVolume was never touched, so it must still be at its default of 1 beside the two changed
  // values.
  auto again = Play("check",
                    "wait-screen LoadingScreen 5\nwait-no-screen LoadingScreen 10\n"
                    "assert-setting musicVolume 0.25\n"
                    "assert-setting fullscreen true\n"
                    "assert-setting masterVolume 1\n"
                    "show-screen PauseScreen\n"
                    "tap PauseScreen/SettingsButton\n"
                    "wait-screen SettingsScreen 2\n");
  EXPECT_EQ(again.exitCode, 0) << again.err;

  // The flag's 0.9 wins over the saved 0.25 while this run lasts, and fullscreen, which has no
  // flag here, still comes from the file.
  auto flagged = Play("flag",
                      "wait-screen LoadingScreen 5\nwait-no-screen LoadingScreen 10\n"
                      "assert-setting musicVolume 0.9\n"
                      "assert-setting fullscreen true\n",
                      {"--music-volume", "0.9"});
  EXPECT_EQ(flagged.exitCode, 0) << flagged.err;
  // Compared with the text read after the first run, so this also shows that neither later run
  // altered the file.
  EXPECT_EQ(ReadText(file), kept);
}

TEST_F(SettingsRestartTest, ADamagedFileIsSetAsideAndTheGameStartsWithTheDefaults) {
  // The game has not run yet, so the folder does not exist, and opening the file in it would fail
  // without a message.
  std::filesystem::create_directories(config);
  std::ofstream(file) << "{\"musicVolume\": \"loud\"}";
  auto run = Play("damaged", "wait-screen LoadingScreen 5\nwait-no-screen LoadingScreen 10\nassert-setting musicVolume 1\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("[warning] [settings] " + file.string() +
                         ": musicVolume: expected a number from 0 to 1, got \"loud\"; set aside as " + file.string() +
                         ".corrupt, the defaults are used"),
            std::string::npos)
      << run.err;
  // The damaged text is kept unchanged under the new name, and a fresh file holding the defaults
  // takes its place.
  EXPECT_EQ(ReadText(file.string() + ".corrupt"), "{\"musicVolume\": \"loud\"}");
  EXPECT_NE(ReadText(file).find("\"musicVolume\": 1,"), std::string::npos);
}

// A saved settings file, the flags of one run and the window size that should come of them.
struct WindowCase {
  const char* name;
  const char* saved;               // settings.json
  std::vector<std::string> flags;  // for this run
  int width, height;               // the window it opens; 0: it covers the display (fullscreen)
};

// Takes the folders from the settings fixture but does not use Play, which always runs headless
// and so opens no window.
class SavedWindowTest : public SettingsRestartTest, public ::testing::WithParamInterface<WindowCase> {};

// The window opens as saved, before its first frame: a real window on SDL's offscreen display
// (1024x768 or so).
TEST_P(SavedWindowTest, TheWindowOpensAsSavedUnlessAFlagSaysOtherwise) {
  const WindowCase& c = GetParam();
  std::filesystem::create_directories(config);
  std::ofstream(file) << c.saved;
  // No script is played: three frames are enough for the window to open and the game to end by
  // itself.
  std::vector<std::string> args{"--no-sound", "--frames", "3", "--data-dir", (folder.Path() / "data").string(),
                                "--config-dir", config.string()};
  args.insert(args.end(), c.flags.begin(), c.flags.end());
  auto result = RunInOffscreenWindow(RAGDUEL_GAME, args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Where no offscreen window can be made, the game falls back to running headless and there is no
  // size to check. The exit code is tested first, so a crash still counts as a failure rather than
  // a skip.
  if (result.err.find("running headless") != std::string::npos) GTEST_SKIP() << "no offscreen window: " << result.err;
  std::smatch match;
  // The size is taken from the game's own log line, which also has to name the offscreen driver.
  const std::regex opened(R"(\[info\] \[render\] Window (\d+)x(\d+) on offscreen)");
  ASSERT_TRUE(std::regex_search(result.err, match, opened)) << result.err;
  const int width = std::stoi(match[1]), height = std::stoi(match[2]);
  if (c.width > 0) {
    EXPECT_EQ(width, c.width) << result.err;
    EXPECT_EQ(height, c.height) << result.err;
  } else {
    // The display's exact size is not fixed, so the area is compared instead. The saved 800x600
    // gives 480000 and fails, while a display of 1024x768 gives 786432 and passes.
    EXPECT_GT(width * height, 800 * 600) << "fullscreen covers the display: " << result.err;
  }
  // Opening the window must not rewrite the settings, even when a flag has overridden them.
  EXPECT_EQ(ReadText(file), c.saved);
}

// The first two cases take the window from the file alone; the last two start from the same saved
// 800x600 and override it by flag, once with another size and once with fullscreen.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedWindowTest,
    ::testing::Values(
        WindowCase{"SavedSize", R"({"windowWidth": 800, "windowHeight": 600})", {}, 800, 600},
        WindowCase{"SavedFullscreen", R"({"fullscreen": true, "windowWidth": 800, "windowHeight": 600})", {}, 0, 0},
        WindowCase{"ResolutionFlag", R"({"windowWidth": 800, "windowHeight": 600})", {"--resolution", "640x480"},
                   640, 480},
        WindowCase{"FullscreenFlag", R"({"windowWidth": 800, "windowHeight": 600})", {"--fullscreen"}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::testing
