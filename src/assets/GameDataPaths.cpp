/*
 * Resolves the content and sounds folders from a GameDataSearch, a plain value holding the
 * overrides, the executable's path and the paths compiled in. ThisProgram fills that value from
 * the process, and the overloads without a search argument build one and forward it. Content is
 * settled first because the sounds lookup starts from it. Only the content step reports failure;
 * the sounds step yields a path that may not exist.
 */
#include "assets/GameDataPaths.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Paths.h"

namespace ragduel::assets {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> Environment(const char* name) {
  // An empty variable counts as unset, so the search goes on to the next place.
  if (const char* value = std::getenv(name); value && *value) return fs::path(value);
  return std::nullopt;
}

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path read as false instead of throwing.
  return fs::is_directory(path, error);
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// Whether `path` is `folder` or lies inside it; both are made absolute and normal first.
bool IsInside(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  // weakly_canonical resolves links in the part of a path that exists and accepts a tail that does
  // not, so both sides are compared as real locations.
  const fs::path inner = fs::weakly_canonical(path, error);
  if (error) return false;
  fs::path outer = fs::weakly_canonical(folder, error);
  if (error || outer.empty()) return false;
  if (!outer.has_filename()) outer = outer.parent_path();  // "build/" as "build"
  // Compares whole path components, not characters: /a/build-old differs from /a/build at the last
  // name and is outside, while /a/build/bin runs through all of the outer path and is inside.
  auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

// `givenBy` names where the folder came from: "--content-dir " or "RAGDUEL_CONTENT_DIR=".
engine::Result<fs::path> ExistingDirectory(const fs::path& path, const std::string& givenBy) {
  if (IsDirectory(path)) return path;
  return engine::Error{givenBy + path.string() + ": no such directory"};
}

engine::Result<fs::path> FindContent(const GameDataSearch& search) {
  if (search.contentDir) return ExistingDirectory(*search.contentDir, "--content-dir ");
  if (search.environmentContent) return ExistingDirectory(*search.environmentContent, "RAGDUEL_CONTENT_DIR=");
  if (search.executable.empty())
    return engine::Error{
        "cannot find the game's data: the program's own path is unknown "
        "(use --content-dir or set RAGDUEL_CONTENT_DIR)"};
  // With the program at /opt/game/bin/ragduel and ../share/ragduel as installed data, this gives
  // /opt/game/share/ragduel. The ".." is folded in the text alone, without reading the disk.
  const fs::path installed = (search.executable.parent_path() / search.installedData).lexically_normal();
  if (IsDirectory(installed)) return installed;
  // RunsFromBuildTree is true only when buildTree holds a value, so the dereference is valid.
  if (RunsFromBuildTree(search)) return search.buildTree->content;
  return engine::Error{"cannot find the game's data: " + installed.string() +
                       " does not exist (reinstall the game, or use --content-dir or set RAGDUEL_CONTENT_DIR)"};
}

}  // namespace

GameDataSearch GameDataSearch::ThisProgram(std::optional<fs::path> contentDir) {
  GameDataSearch search;
  search.contentDir = std::move(contentDir);
  search.environmentContent = Environment("RAGDUEL_CONTENT_DIR");
  search.environmentSounds = Environment("RAGDUEL_SOUNDS_DIR");
  search.executable = engine::ExecutablePath();
  search.installedData = RAGDUEL_INSTALLED_DATA;
  // These paths are macros fixed when the program was compiled; RunsFromBuildTree decides whether
  // they apply to this run.
  search.buildTree =
      BuildTree{.binaryDir = RAGDUEL_BINARY_DIR, .content = RAGDUEL_CONTENT_DIR, .sounds = RAGDUEL_SOUNDS_DIR};
  return search;
}

bool RunsFromBuildTree(const GameDataSearch& search) {
  if (!search.buildTree || search.executable.empty()) return false;
  const fs::path folder = search.executable.parent_path();
  return IsInside(folder, search.buildTree->binaryDir) && IsDirectory(folder / "CMakeFiles");
}

fs::path FindSoundsDirectory(const GameDataSearch& search, const fs::path& content) {
  if (search.environmentSounds) return *search.environmentSounds;
  const fs::path beside = content / "sounds";
  // The list file is the test, not the folder: a sounds folder without sounds.txt does not keep
  // the build tree's sounds from being used.
  if (Exists(beside / "sounds.txt")) return beside;
  if (RunsFromBuildTree(search)) return search.buildTree->sounds;
  return beside;
}

fs::path FindSoundsDirectory(const fs::path& content) {
  return FindSoundsDirectory(GameDataSearch::ThisProgram(), content);
}

engine::Result<GameDataPaths> FindGameData(const GameDataSearch& search) {
  auto content = FindContent(search);
  if (!content) return content.GetError();
  // Has to come before the return, which moves the content path away.
  fs::path sounds = FindSoundsDirectory(search, content.Value());
  return GameDataPaths{.content = std::move(content).Value(), .sounds = std::move(sounds)};
}

engine::Result<GameDataPaths> FindGameData(std::optional<fs::path> contentDir) {
  return FindGameData(GameDataSearch::ThisProgram(std::move(contentDir)));
}

}  // namespace ragduel::assets
