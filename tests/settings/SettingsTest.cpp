// The settings file as a player's computer keeps it: what is written reads back the same, the
// command line's values win for one run and never reach the file, and a damaged file is set aside
// with a warning naming it while the game goes on with the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/sound/AudioSystem.h"
#include "settings/SettingsManager.h"
#include "support/Fixtures.h"

namespace ragduel::settings {
namespace {

namespace fs = std::filesystem;

// Reads raw bytes, so comparisons with what was written are exact. A file that cannot be opened
// gives an empty text, the same as an empty file.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line reads it. An ofstream replaces the content but makes no folders, so tests create the
// parent folder first.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Every test gets its own temporary folder. `folder` must stay declared before `file`, whose path
// is built from it.
class SettingsFileTest : public ::testing::Test {
 protected:
  engine::TemporaryDirectory folder{"ragduel-settings"};
  // In a folder that does not exist yet: the first save makes it.
  fs::path file = folder.Path() / "config" / "ragduel" / SettingsFileName;
  // Catches the lines logged while the test runs; tests that expect no complaint check that it
  // stayed empty.
  engine::LogCapture log;
};

// Each case is saved over the one before it at the same path. A float such as 1.0f / 3.0f needs up
// to nine significant digits to read back as the same value, so shorter output would fail here.
TEST_F(SettingsFileTest, WhatIsSavedReadsBackTheSameAfterARestart) {
  // Values a slider, a toggle and the size arrows make, and floats with no short decimal form.
  const Settings cases[] = {
      Settings{},
      {.masterVolume = 0.0f, .musicVolume = 0.4f, .effectsVolume = 0.73f, .fullscreen = true,
       .windowWidth = 1920, .windowHeight = 1080},
      {.masterVolume = 1.0f / 3.0f, .musicVolume = 0.1f, .effectsVolume = 1e-7f, .fullscreen = false,
       .windowWidth = MinWindowSide, .windowHeight = MaxWindowSide},
  };
  for (const Settings& chosen : cases) {
    {
      // The inner block ends this manager's life before the file is opened again, so the values
      // checked below cannot come from its memory.
      auto first = SettingsManager::Open(file);
      first->Change(chosen);
      ASSERT_TRUE(first->Save().Ok());
    }
    auto again = SettingsManager::Open(file);
    EXPECT_EQ(again->Saved(), chosen) << ReadText(file);
    EXPECT_EQ(again->Current(), chosen);
    EXPECT_FALSE(again->Unsaved());
  }
  EXPECT_TRUE(log.Lines().empty());
}

// With nothing changed, Save reports success and still creates no file.
TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsAndAFileWithoutChangesIsNotWritten) {
  auto settings = SettingsManager::Open(file);
  EXPECT_EQ(settings->Current(), Settings{});
  ASSERT_TRUE(settings->Save().Ok());
  EXPECT_FALSE(fs::exists(file));
  // A member missing from an older file keeps its default; unknown members are ignored.
  fs::create_directories(file.parent_path());
  // The folder had to be made by hand just above, because the Save before it wrote nothing.
  WriteText(file, R"({"musicVolume": 0.5, "brightness": 3})");
  EXPECT_EQ(SettingsManager::Open(file)->Current(), (Settings{.musicVolume = 0.5f}));
}

// Follows one manager through three saves: with flags alone, with a change beside the flags, and
// with a change to a flagged value. Saved() is the file's side and Current() what this run uses.
TEST_F(SettingsFileTest, FlagsOverrideForOneRunAndNeverReachTheFile) {
  fs::create_directories(file.parent_path());
  const Settings kept{.masterVolume = 0.8f, .musicVolume = 0.4f, .effectsVolume = 0.6f, .fullscreen = false,
                      .windowWidth = 1600, .windowHeight = 900};
  WriteText(file, WriteSettings(kept));
  // Kept as text, so that the first save can be checked byte for byte and not only by value.
  const std::string before = ReadText(file);
  auto settings = SettingsManager::Open(
      file, {.musicVolume = 0.9f, .fullscreen = true, .windowWidth = 800, .windowHeight = 600});
  // The master and effects volumes have no flag and come from the file (0.8 and 0.6); the other
  // four values are the flags'.
  EXPECT_EQ(settings->Current(), (Settings{.masterVolume = 0.8f, .musicVolume = 0.9f, .effectsVolume = 0.6f,
                                           .fullscreen = true, .windowWidth = 800, .windowHeight = 600}));
  EXPECT_EQ(settings->Saved(), kept);
  ASSERT_TRUE(settings->Save().Ok());
  EXPECT_EQ(ReadText(file), before);

  // The player changes the effects: that value is kept, the overridden ones keep the file's.
  Settings chosen = settings->Current();
  // `chosen` is a copy of Current(), so it also carries the flags' 0.9, fullscreen and 800 by 600.
  // Change must not take those for the player's choice; only the effects volume differs from what
  // was in use.
  chosen.effectsVolume = 0.25f;
  settings->Change(chosen);
  EXPECT_EQ(settings->Current().musicVolume, 0.9f);
  ASSERT_TRUE(settings->Save().Ok());
  // The file should hold 0.25 for the effects and keep 0.4 for the music, windowed mode and 1600
  // by 900.
  Settings expected = kept;
  expected.effectsVolume = 0.25f;
  // Opened without flags, so this shows what really reached the file.
  EXPECT_EQ(SettingsManager::Open(file)->Saved(), expected);

  // A value the player sets over a flag is kept and no longer overridden.
  chosen = settings->Current();
  // 0.2 differs from the flag's 0.9, which is what makes it the player's own value.
  chosen.musicVolume = 0.2f;
  settings->Change(chosen);
  EXPECT_EQ(settings->Current().musicVolume, 0.2f);
  ASSERT_TRUE(settings->Save().Ok());
  expected.musicVolume = 0.2f;
  EXPECT_EQ(SettingsManager::Open(file)->Saved(), expected);
  EXPECT_TRUE(settings->Current().fullscreen);  // still this run's flag
}

// Saving by renaming a new file over the path would turn the link into a plain file and leave the
// target old. The link check and the text of the target together rule that out.
TEST_F(SettingsFileTest, AFileKeptAsALinkIsReadAndWrittenThroughIt) {
  const fs::path dotfiles = folder.Path() / "dotfiles" / "ragduel.json";
  fs::create_directories(dotfiles.parent_path());
  fs::create_directories(file.parent_path());
  WriteText(dotfiles, WriteSettings(Settings{.musicVolume = 0.4f}));
  fs::create_symlink(dotfiles, file);
  auto settings = SettingsManager::Open(file);
  EXPECT_EQ(settings->Current(), Settings{.musicVolume = 0.4f});
  settings->Change(Settings{.musicVolume = 0.6f});
  ASSERT_TRUE(settings->Save().Ok());
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadText(dotfiles), WriteSettings(Settings{.musicVolume = 0.6f}));
  EXPECT_TRUE(log.Lines().empty());
}

// The current size, 1000 by 700, comes from the flags and must be put in its sorted place, exactly
// once.
TEST_F(SettingsFileTest, WithoutADisplayCommonSizesAreOfferedWithTheCurrentOneAmongThem) {
  auto settings = SettingsManager::Open(std::nullopt, {.windowWidth = 1000, .windowHeight = 700});
  const auto sizes = settings->WindowSizes();
  // Ordered by width, and by height where widths are equal.
  EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  }));
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), engine::platform::Resolution{1000, 700}), 1);
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), engine::platform::Resolution{1280, 720}), 1);
  // Being first also means that no offered size is narrower than 1000.
  EXPECT_EQ(sizes.front(), (engine::platform::Resolution{1000, 700}));
}

TEST_F(SettingsFileTest, WithoutAFileNothingIsReadOrWritten) {
  auto settings = SettingsManager::Open(std::nullopt, {.masterVolume = 0.5f});
  // These settings hold the default master volume and not the flag's 0.5, so that counts as a
  // change too and the flag gives way.
  settings->Change(Settings{.musicVolume = 0.3f});
  EXPECT_TRUE(settings->Save().Ok());
  EXPECT_EQ(settings->Current(), (Settings{.musicVolume = 0.3f}));
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

struct DamageCase {
  // Ends up in the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string content;  // the file's bytes; "<dir>" puts a directory in its place
  const char* why;      // in the warning, after the file's path
};

// The fixture already descends from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedSettingsTest : public SettingsFileTest, public ::testing::WithParamInterface<DamageCase> {};

// An older set-aside file is put in place first, so every case also proves that it is replaced,
// even when a directory takes the place of a file.
TEST_P(DamagedSettingsTest, IsSetAsideWithAWarningAndTheDefaultsAreUsedAndWrittenAnew) {
  const DamageCase& c = GetParam();
  fs::create_directories(file.parent_path());
  fs::path aside = file;
  // += extends the file name itself, where / would name an entry inside it.
  aside += DamagedExtension;
  WriteText(aside, "an older damaged file");
  if (c.content == "<dir>")
    fs::create_directories(file / "inside");
  else
    WriteText(file, c.content);

  auto settings = SettingsManager::Open(file);
  EXPECT_EQ(settings->Current(), Settings{});
  const auto lines = log.Lines();
  // Must stop the test when it fails, since lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(lines[0].tag, "settings");
  // For OutOfRange the middle part reads ": masterVolume: expected a number from 0 to 1, got 1.5".
  EXPECT_EQ(lines[0].text, file.string() + c.why + "; set aside as " + aside.string() + ", the defaults are used");
  // Kept for a look, in place of the older one.
  if (c.content == "<dir>")
    EXPECT_TRUE(fs::is_directory(aside / "inside"));
  else
    EXPECT_EQ(ReadText(aside), c.content);
  // Save writes here without any Change, unlike after a merely missing file.
  ASSERT_TRUE(settings->Save().Ok());
  EXPECT_EQ(ReadText(file), WriteSettings(Settings{}));
}

// 1e400 is beyond the largest double (about 1.8e308) and is reported as bad JSON, not as out of
// range. The blank text of 65537 bytes must be refused for its size before it is parsed, or the
// warning would speak of JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsTest,
    ::testing::Values(
        DamageCase{"NotJson", "{\"musicVolume\": 0.4,", ": not valid JSON"},
        DamageCase{"NotAnObject", "[0.4]", ": expected an object of settings, got [0.4]"},
        DamageCase{"WrongKind", R"({"musicVolume": "loud"})", ": musicVolume: expected a number from 0 to 1, got \"loud\""},
        DamageCase{"OutOfRange", R"({"masterVolume": 1.5})", ": masterVolume: expected a number from 0 to 1, got 1.5"},
        DamageCase{"HugeNumber", R"({"effectsVolume": 1e400})", ": not valid JSON"},
        DamageCase{"NotAFlag", R"({"fullscreen": 1})", ": fullscreen: expected true or false, got 1"},
        DamageCase{"FractionalSize", R"({"windowWidth": 1280.5})",
                   ": windowWidth: expected a whole number from 320 to 16384, got 1280.5"},
        DamageCase{"TinyWindow", R"({"windowHeight": 10})",
                   ": windowHeight: expected a whole number from 320 to 16384, got 10"},
        DamageCase{"TooLarge", std::string(MaxSettingsBytes + 1, ' '),
                   ": 65537 bytes, more than settings ever take (65536)"},
        DamageCase{"ADirectory", "<dir>", ": not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// The child opens, changes and saves while the file's mode denies reading; the parent then
// restores the mode and looks at what is left.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsLeftAloneAndNeverOverwritten) {
  fs::create_directories(file.parent_path());
  // The child may run as "nobody", who needs to pass through and write in every folder from here
  // down to the file's. Otherwise a refused write could hide an attempt to overwrite.
  fs::permissions(folder.Path(), fs::perms::all, fs::perm_options::add);
  for (fs::path at = file.parent_path(); at != folder.Path(); at = at.parent_path())
    fs::permissions(at, fs::perms::all, fs::perm_options::add);
  WriteText(file, WriteSettings(Settings{.musicVolume = 0.4f}));
  fs::permissions(file, fs::perms::none);
  // gtest failures in a forked child do not reach the parent, so each check has its own exit code:
  // 2 for the values, 3 for the save, 4 for the warning.
  const int code = testing::RunUnprivileged([&] {
    engine::LogCapture captured;
    auto settings = SettingsManager::Open(file);
    if (!(settings->Current() == Settings{})) return 2;
    settings->Change(Settings{.musicVolume = 0.9f});
    // Save reports success although the change to 0.9 must not reach the file.
    if (!settings->Save().Ok()) return 3;
    const auto lines = captured.Lines();
    if (lines.size() != 1 || lines[0].text.find(file.string() + ": cannot be read") != 0) return 4;
    return 0;
  });
  if (code == 126) GTEST_SKIP() << "cannot drop root here";
  EXPECT_EQ(code, 0);
  // The parent may not be root either, so it needs the right to read back.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(SettingsManager::Open(file)->Saved(), Settings{.musicVolume = 0.4f});
  // += works on a temporary copy, so `file` keeps its path.
  EXPECT_FALSE(fs::exists(fs::path(file) += DamagedExtension));
}

class SettingsAudioTest : public testing::AppFixture {};

TEST_F(SettingsAudioTest, TheVolumesReachTheAudioSystemAtOnceAndAtEveryChange) {
  using engine::sound::SoundGroup;
  engine::sound::AudioSystem audio(*app, {.output = engine::sound::AudioOutput::Off});
  auto settings = SettingsManager::Open(std::nullopt, {.masterVolume = 0.7f, .effectsVolume = 0.5f});
  // Passes on the values in use at once: the flags' 0.7 and 0.5, and the default 1.0 for the
  // music.
  settings->SetAudio(&audio);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.7f);
  EXPECT_FLOAT_EQ(audio.GroupVolume(SoundGroup::Music), 1.0f);
  EXPECT_FLOAT_EQ(audio.GroupVolume(SoundGroup::Effects), 0.5f);
  Settings chosen = settings->Current();
  chosen.musicVolume = 0.2f;
  settings->Change(chosen);
  EXPECT_FLOAT_EQ(audio.GroupVolume(SoundGroup::Music), 0.2f);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.7f);
  // The reset overrides the flags as well: master goes from 0.7 to 1.0 and effects from 0.5 to
  // 1.0.
  settings->ResetToDefaults();
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio.GroupVolume(SoundGroup::Music), 1.0f);
  EXPECT_FLOAT_EQ(audio.GroupVolume(SoundGroup::Effects), 1.0f);
  settings->SetAudio(nullptr);
}

}  // namespace
}  // namespace ragduel::settings
