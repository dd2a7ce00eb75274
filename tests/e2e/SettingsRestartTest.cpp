// The settings a player sets on the settings screen outlive the program: a scripted run opens the
// screen from the lobby's settings button, drags the music volume down and turns fullscreen on;
// the next start finds both, from the pause screen's button too; a flag then overrides the music
// for one run and leaves the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/Process.h"
#include "engine/core/Paths.h"

namespace ragduel::testing {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsRestartTest : public ::testing::Test {
 protected:
  ProcessResult Play(const std::string& name, const std::string& script, std::vector<std::string> flags = {}) {
    const auto file = folder.Path() / (name + ".script");
    std::ofstream(file) << script;
    std::vector<std::string> args{"--headless", "--data-dir", (folder.Path() / "data").string(), "--config-dir",
                                  config.string(), "--play-script", file.string()};
    args.insert(args.end(), flags.begin(), flags.end());
    return RunProcess(RAGDUEL_GAME, args);
  }

  engine::TemporaryDirectory folder{"ragduel-e2e-settings"};
  std::filesystem::path config = folder.Path() / "config";
  std::filesystem::path file = config / "settings.json";
};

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
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find("[warning] [settings]"), std::string::npos) << first.err;
  const std::string kept = ReadText(file);
  EXPECT_NE(kept.find("\"musicVolume\": 0.25,"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\"fullscreen\": true,"), std::string::npos) << kept;

  auto again = Play("check",
                    "wait-screen LoadingScreen 5\nwait-no-screen LoadingScreen 10\n"
                    "assert-setting musicVolume 0.25\n"
                    "assert-setting fullscreen true\n"
                    "assert-setting masterVolume 1\n"
                    "show-screen PauseScreen\n"
                    "tap PauseScreen/SettingsButton\n"
                    "wait-screen SettingsScreen 2\n");
  EXPECT_EQ(again.exitCode, 0) << again.err;

  auto flagged = Play("flag",
                      "wait-screen LoadingScreen 5\nwait-no-screen LoadingScreen 10\n"
                      "assert-setting musicVolume 0.9\n"
                      "assert-setting fullscreen true\n",
                      {"--music-volume", "0.9"});
  EXPECT_EQ(flagged.exitCode, 0) << flagged.err;
  EXPECT_EQ(ReadText(file), kept);
}

TEST_F(SettingsRestartTest, ADamagedFileIsSetAsideAndTheGameStartsWithTheDefaults) {
  std::filesystem::create_directories(config);
  std::ofstream(file) << "{\"musicVolume\": \"loud\"}";
  auto run = Play("damaged", "wait-screen LoadingScreen 5\nwait-no-screen LoadingScreen 10\nassert-setting musicVolume 1\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("[warning] [settings] " + file.string() +
                         ": musicVolume: expected a number from 0 to 1, got \"loud\"; set aside as " + file.string() +
                         ".corrupt, the defaults are used"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadText(file.string() + ".corrupt"), "{\"musicVolume\": \"loud\"}");
  EXPECT_NE(ReadText(file).find("\"musicVolume\": 1,"), std::string::npos);
}

}  // namespace
}  // namespace ragduel::testing
