#pragma once
// Where the game's read-only data is: the authored content (JSON, clips, fonts, policies) and the
// sounds the build generates. Every program and tool of the game asks here, so an installed game,
// a build tree and a moved copy all find their data the same way.
//
// Content, first match wins:
//   1. --content-dir DIR
//   2. $RAGDUEL_CONTENT_DIR
//   3. <the executable's folder>/../share/ragduel (the installed layout; the exact relative path
//      follows the install's bin and data folders)
//   4. the source tree's content/, only when the executable runs from the build tree it was built
//      in, so an installed game with its data missing fails instead of reading a checkout.
// A directory given by 1 or 2 that does not exist is an error, never a reason to look further.
//
// Sounds, first match wins: $RAGDUEL_SOUNDS_DIR; <content>/sounds when it holds the sound list
// (sounds.txt), as an install has it; the build tree's generated sounds when running from the
// build tree; else <content>/sounds (whose missing files the sound loads then name).
#include <filesystem>
#include <optional>

#include "engine/core/Result.h"

namespace ragduel::assets {

// The build tree this program was built in and what it generated there.
struct BuildTree {
  std::filesystem::path binaryDir;  // CMake's top build folder
  std::filesystem::path content;    // the source tree's content/
  std::filesystem::path sounds;     // the generated sounds
};

// Everything the lookup depends on; ThisProgram() fills it from the process.
struct GameDataSearch {
  std::optional<std::filesystem::path> contentDir;          // --content-dir
  std::optional<std::filesystem::path> environmentContent;  // $RAGDUEL_CONTENT_DIR, when set and not empty
  std::optional<std::filesystem::path> environmentSounds;   // $RAGDUEL_SOUNDS_DIR, when set and not empty
  std::filesystem::path executable;                         // the running program's file; empty: unknown
  std::filesystem::path installedData;                      // the data folder, relative to the executable's folder
  std::optional<BuildTree> buildTree;                       // none: built without one (never falls back)

  // This process: its environment, its executable, the layout and build tree it was built for.
  static GameDataSearch ThisProgram(std::optional<std::filesystem::path> contentDir = std::nullopt);
};

struct GameDataPaths {
  std::filesystem::path content;
  std::filesystem::path sounds;
};

// The data folders by the rules above. Fails with a message that names the folder it expected
// and how to point the game elsewhere.
engine::Result<GameDataPaths> FindGameData(const GameDataSearch& search);
// The same for this process.
engine::Result<GameDataPaths> FindGameData(std::optional<std::filesystem::path> contentDir = std::nullopt);

// The sounds that go with a content folder (for a content folder chosen elsewhere).
std::filesystem::path FindSoundsDirectory(const GameDataSearch& search, const std::filesystem::path& content);
std::filesystem::path FindSoundsDirectory(const std::filesystem::path& content);

// True when the executable lies in the build tree's folders (not in an install prefix placed
// inside the build folder: a build folder of a target holds CMake's own CMakeFiles folder).
bool RunsFromBuildTree(const GameDataSearch& search);

}  // namespace ragduel::assets
