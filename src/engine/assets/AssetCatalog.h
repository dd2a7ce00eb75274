#pragma once
// AssetCatalog: every addressable asset of the game by address, read from one JSON file under the
// content root (content/catalog.json):
//
//   { "_assets": {
//       "sounds/hit_metal_1": { "kind": "sound",    "source": "sounds:hit_metal_1.wav" },
//       "textures/floor":     { "kind": "texture",  "source": "textures/floor.png" },
//       "configs/audio":      { "kind": "content",  "source": "audio.json", "type": "AudioConfig" },
//       "templates/spark":    { "kind": "template", "builder": "Spark", "data": { ... } },
//       "scenes/lobby":       { "kind": "scene",    "scene": "Lobby" } } }
//
// A source is a path relative to the content root, or "sounds:<file>" for the sounds generated into
// the build tree. A template's JSON is inline ("data") or in a file ("source"); either is optional.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/json/ContentReader.h"

namespace ragduel::engine::assets {

enum class AssetKind { Sound, Texture, Content, Template, Scene };

std::string_view KindName(AssetKind kind);

struct CatalogEntry {
  AssetKind kind = AssetKind::Content;
  std::string source{};   // "" when the kind needs none
  std::string type{};     // content: the registered content type name
  std::string builder{};  // template: the registered template builder name
  std::string scene{};    // scene: the registered scene name
  json::Json data{};      // template: inline JSON handed to the builder (null when none)
};

class AssetCatalog {
 public:
  AssetCatalog() = default;

  // Reads a catalogue document; `file` names it in errors ("content/catalog.json: _assets[...]...").
  static Result<AssetCatalog> Parse(std::string_view text, const std::string& file);

  // Adds or replaces one entry (tests, tools).
  void Add(std::string address, CatalogEntry entry) { _entries.insert_or_assign(std::move(address), std::move(entry)); }
  // Null when the address is not catalogued.
  const CatalogEntry* Find(const std::string& address) const;
  const std::map<std::string, CatalogEntry>& Entries() const { return _entries; }
  // The name errors use for the catalogue ("content/catalog.json", or "(catalog)" when built in code).
  const std::string& File() const { return _file; }

 private:
  std::map<std::string, CatalogEntry> _entries;
  std::string _file = "(catalog)";
};

// Checks every sound of the catalogue from its file's header (exists, readable, 1 or 2 channels,
// a rate, some samples), so a broken install is found at start rather than at the sound's first
// play. One error for all that fail, in one line: "content/catalog.json: 2 sounds cannot be
// played: sounds/a (…/a.wav: cannot read audio: …); sounds/b (…)".
Status CheckSounds(const AssetCatalog& catalog, const std::filesystem::path& contentRoot,
                   const std::filesystem::path& soundsRoot);

// Where a source lives: "sounds:<file>" under `soundsRoot`, anything else under `contentRoot`.
// Absolute paths and paths that climb out of their root are refused.
Result<std::filesystem::path> ResolveSource(const std::string& source, const std::filesystem::path& contentRoot,
                                            const std::filesystem::path& soundsRoot);

}  // namespace ragduel::engine::assets
