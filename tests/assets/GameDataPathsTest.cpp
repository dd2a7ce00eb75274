// Where the programs find their content and sounds: an install, a build tree, the flags and the
// environment, and the places they must not fall back on.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "assets/GameDataPaths.h"
#include "engine/core/Paths.h"

namespace ragduel::assets {
namespace {
namespace fs = std::filesystem;

// A machine in a folder: an install with its data, an install without it, a build tree with a
// program and its sounds, an install prefix inside the build folder, and loose content elsewhere.
class GameDataPathsTest : public ::testing::Test {
 protected:
  GameDataPathsTest() {
    for (const char* file :
         {"prefix/bin/ragduel", "prefix/share/ragduel/catalog.json", "prefix/share/ragduel/sounds/sounds.txt",
          "bare/bin/ragduel", "build/CMakeCache.txt", "build/apps/ragduel/ragduel", "build/sounds/sounds.txt",
          "build/stage/bin/ragduel", "source/content/catalog.json", "source/content/sounds/README.md",
          "elsewhere/content/catalog.json", "elsewhere/sounds/sounds.txt"})
      Touch(file);
    fs::create_directories(Root() / "build/apps/ragduel/CMakeFiles");
  }

  const fs::path& Root() const { return _root.Path(); }

  void Touch(const fs::path& relative) const {
    fs::create_directories((Root() / relative).parent_path());
    std::ofstream(Root() / relative) << "x";
  }

  GameDataSearch Search(const std::string& executable) const {
    GameDataSearch search;
    search.executable = Root() / executable;
    search.installedData = "../share/ragduel";
    search.buildTree = BuildTree{
        .binaryDir = Root() / "build", .content = Root() / "source/content", .sounds = Root() / "build/sounds"};
    return search;
  }

 private:
  engine::TemporaryDirectory _root{"ragduel-game-data"};
};

struct Case {
  const char* name;
  const char* executable;
  std::optional<std::string> contentDir, environmentContent, environmentSounds;
  const char* content;        // expected, relative to the root; null when the lookup fails
  const char* soundsOrError;  // expected sounds, relative to the root; on failure a part of the message
};

TEST_F(GameDataPathsTest, FindsContentAndSoundsByFlagEnvironmentInstallAndBuildTree) {
  // clang-format off
  const std::vector<Case> cases{
      {"an install finds its data beside its bin folder",
       "prefix/bin/ragduel", {}, {}, {}, "prefix/share/ragduel", "prefix/share/ragduel/sounds"},
      {"a build tree's program reads the source content and the generated sounds",
       "build/apps/ragduel/ragduel", {}, {}, {}, "source/content", "build/sounds"},
      {"--content-dir wins over the environment and the install",
       "prefix/bin/ragduel", "elsewhere/content", "source/content", {}, "elsewhere/content", "elsewhere/content/sounds"},
      {"the environment wins over the install",
       "prefix/bin/ragduel", {}, "elsewhere/content", {}, "elsewhere/content", "elsewhere/content/sounds"},
      {"a build tree's program pointed at an install uses the install's sounds",
       "build/apps/ragduel/ragduel", "prefix/share/ragduel", {}, {}, "prefix/share/ragduel", "prefix/share/ragduel/sounds"},
      {"content without sounds, from a build tree: the generated sounds",
       "build/apps/ragduel/ragduel", "elsewhere/content", {}, {}, "elsewhere/content", "build/sounds"},
      {"$RAGDUEL_SOUNDS_DIR wins over every other sound folder",
       "prefix/bin/ragduel", {}, {}, "elsewhere/sounds", "prefix/share/ragduel", "elsewhere/sounds"},
      {"an install without its data never reads the source tree",
       "bare/bin/ragduel", {}, {}, {}, nullptr, "bare/share/ragduel does not exist"},
      {"nor does an install placed inside the build folder",
       "build/stage/bin/ragduel", {}, {}, {}, nullptr, "build/stage/share/ragduel does not exist"},
      {"a missing --content-dir is an error, not a reason to look further",
       "prefix/bin/ragduel", "missing", {}, {}, nullptr, "/missing: no such directory"},
      {"so is a missing $RAGDUEL_CONTENT_DIR",
       "build/apps/ragduel/ragduel", {}, "missing", {}, nullptr, "/missing: no such directory"},
  };
  // clang-format on
  const auto absolute = [this](const std::optional<std::string>& relative) -> std::optional<fs::path> {
    if (!relative) return std::nullopt;
    return Root() / *relative;
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    GameDataSearch search = Search(row.executable);
    search.contentDir = absolute(row.contentDir);
    search.environmentContent = absolute(row.environmentContent);
    search.environmentSounds = absolute(row.environmentSounds);
    const auto found = FindGameData(search);
    if (!row.content) {
      ASSERT_FALSE(found);
      EXPECT_NE(found.ErrorMessage().find(row.soundsOrError), std::string::npos) << found.ErrorMessage();
      // The message starts with where the folder came from.
      if (row.contentDir) {
        EXPECT_EQ(found.ErrorMessage().rfind("--content-dir ", 0), 0u) << found.ErrorMessage();
      }
      if (row.environmentContent) {
        EXPECT_EQ(found.ErrorMessage().rfind("RAGDUEL_CONTENT_DIR=", 0), 0u) << found.ErrorMessage();
      }
      continue;
    }
    ASSERT_TRUE(found) << found.ErrorMessage();
    EXPECT_EQ(found.Value().content, Root() / row.content);
    EXPECT_EQ(found.Value().sounds, Root() / row.soundsOrError);
  }
}

TEST_F(GameDataPathsTest, AnUnknownExecutableNeedsTheFlagOrTheEnvironment) {
  GameDataSearch search = Search("");
  search.executable.clear();
  const auto found = FindGameData(search);
  ASSERT_FALSE(found);
  EXPECT_NE(found.ErrorMessage().find("--content-dir"), std::string::npos) << found.ErrorMessage();
  search.environmentContent = Root() / "elsewhere/content";
  ASSERT_TRUE(FindGameData(search));
}

// The test program itself runs from the build tree it was built in: the defines that place the
// build tree, its content and its sounds are the ones the tests use.
TEST(GameDataPathsThisProgram, RunsFromItsBuildTree) {
  const GameDataSearch search = GameDataSearch::ThisProgram();
  ASSERT_TRUE(search.buildTree);
  EXPECT_TRUE(RunsFromBuildTree(search)) << search.executable;
  EXPECT_EQ(fs::weakly_canonical(search.buildTree->content), fs::weakly_canonical(RAGDUEL_SOURCE_DIR "/content"));
  EXPECT_EQ(fs::weakly_canonical(search.buildTree->sounds), fs::weakly_canonical(RAGDUEL_SOUNDS_DIR));
}

}  // namespace
}  // namespace ragduel::assets
