/*
 * Reads the asset catalogue from JSON and maps the sources of its entries to file paths. A static
 * initialiser registers the readers for an entry and for the whole document; Parse has the
 * document read through them and moves the entries into an AssetCatalog. ReadEntry enforces the
 * members each kind needs, while the form of a source path is checked later, by ResolveSource.
 * CheckSounds runs each sound entry through ResolveSource and then probes the file.
 */
#include "engine/assets/AssetCatalog.h"

#include <algorithm>
#include <iterator>

#include "engine/json/ContentLoader.h"
#include "engine/json/ContentTypes.h"
#include "engine/sound/AudioClip.h"

namespace ragduel::engine::assets {

namespace {

using json::ContentReader;

struct CatalogDocument {
  std::map<std::string, CatalogEntry> assets;
};

// The kind is read first because it decides which members are required; without a known one,
// reading stops there.
void ReadEntry(ContentReader& r, CatalogEntry& entry) {
  std::string kind;
  r.Field("kind", kind);
  if (r.Failed()) return;
  constexpr std::pair<std::string_view, AssetKind> Kinds[] = {{"sound", AssetKind::Sound},
                                                              {"texture", AssetKind::Texture},
                                                              {"content", AssetKind::Content},
                                                              {"template", AssetKind::Template},
                                                              {"scene", AssetKind::Scene}};
  const auto* found =
      std::find_if(std::begin(Kinds), std::end(Kinds), [&](const auto& each) { return each.first == kind; });
  if (found == std::end(Kinds))
    return r.Within("kind", r.Node().at("kind"),
                    [&] { r.Expected("one of \"sound\", \"texture\", \"content\", \"template\", \"scene\""); });
  entry.kind = found->second;
  r.OptionalField("source", entry.source);
  r.OptionalField("type", entry.type);
  r.OptionalField("builder", entry.builder);
  r.OptionalField("scene", entry.scene);
  if (r.Has("data")) entry.data = r.Node().at("data");
  if (r.Failed()) return;
  // Each kind needs what it is made from; a missing one would only show when the asset is loaded.
  auto require = [&](std::string_view member, const std::string& value) {
    // Reports only the first missing member: a content entry with neither source nor type fails on
    // "source" alone.
    if (value.empty() && !r.Failed())
      r.Fail("a " + std::string(KindName(entry.kind)) + " needs a non-empty \"" + std::string(member) + "\"");
  };
  switch (entry.kind) {
    case AssetKind::Sound:
    case AssetKind::Texture:
      require("source", entry.source);
      break;
    case AssetKind::Content:
      require("source", entry.source);
      require("type", entry.type);
      break;
    case AssetKind::Template:
      require("builder", entry.builder);
      break;
    case AssetKind::Scene:
      require("scene", entry.scene);
      break;
  }
}

// The lambda runs for its side effect during static initialisation, so the readers are registered
// before Parse looks for them; the bool exists only to give it something to initialise.
[[maybe_unused]] const bool Registered = [] {
  json::ContentTypes::Register<CatalogEntry>("CatalogEntry", &ReadEntry);
  json::ContentTypes::Register<CatalogDocument>(
      "AssetCatalog", [](ContentReader& r, CatalogDocument& d) { r.Field("_assets", d.assets); });
  return true;
}();

// Compares whole path components, so "a..b" passes, while "a/../b" is refused even though it would
// end up inside the root.
bool Climbs(const std::filesystem::path& path) {
  for (const auto& part : path)
    if (part == "..") return true;
  return false;
}

}  // namespace

std::string_view KindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Sound:
      return "sound";
    case AssetKind::Texture:
      return "texture";
    case AssetKind::Content:
      return "content";
    case AssetKind::Template:
      return "template";
    case AssetKind::Scene:
      return "scene";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

Result<AssetCatalog> AssetCatalog::Parse(std::string_view text, const std::string& file) {
  auto document = json::ReadContent<CatalogDocument>(text, file);
  if (!document) return document.GetError();
  AssetCatalog catalog;
  catalog._entries = std::move(document.Value().assets);
  catalog._file = file;
  return catalog;
}

const CatalogEntry* AssetCatalog::Find(const std::string& address) const {
  auto it = _entries.find(address);
  return it == _entries.end() ? nullptr : &it->second;
}

Result<std::filesystem::path> ResolveSource(const std::string& source, const std::filesystem::path& contentRoot,
                                            const std::filesystem::path& soundsRoot) {
  constexpr std::string_view SoundsPrefix = "sounds:";
  const bool sound = source.starts_with(SoundsPrefix);
  // "sounds:hit.wav" becomes "hit.wav" under `soundsRoot`; "audio.json" is kept as it is under
  // `contentRoot`.
  const std::filesystem::path relative = sound ? source.substr(SoundsPrefix.size()) : source;
  // Tested after the prefix is cut off, so a bare "sounds:" counts as empty. An absolute path has
  // to be refused before the join below, because operator/ drops the root when its right side is
  // absolute.
  if (relative.empty() || relative.is_absolute() || Climbs(relative))
    return Error{"source \"" + source + "\" must be a relative path inside its folder"};
  return (sound ? soundsRoot : contentRoot) / relative;
}

Status CheckSounds(const AssetCatalog& catalog, const std::filesystem::path& contentRoot,
                   const std::filesystem::path& soundsRoot) {
  // Failures are gathered rather than returned at the first one, so a single run lists every bad
  // sound.
  std::vector<std::string> failed;
  for (const auto& [address, entry] : catalog.Entries()) {
    if (entry.kind != AssetKind::Sound) continue;
    auto file = ResolveSource(entry.source, contentRoot, soundsRoot);
    // A source that does not resolve is reported in the same way as a file that fails its probe.
    Status probed = file ? sound::AudioClip::Probe(file.Value()) : Status(file.GetError());
    if (!probed) failed.push_back(address + " (" + probed.ErrorMessage() + ")");
  }
  if (failed.empty()) return Success();
  std::string message = catalog.File() + ": " + std::to_string(failed.size()) +
                        (failed.size() == 1 ? " sound cannot be played: " : " sounds cannot be played: ");
  for (std::size_t i = 0; i < failed.size(); ++i) message += (i ? "; " : "") + failed[i];
  return Error{message};
}

}  // namespace ragduel::engine::assets
