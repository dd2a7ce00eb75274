/*
 * Holds the settings in three layers: the saved values, which are the ones written to the file,
 * the overrides of this run, and the current values, which are the overrides laid over the saved
 * ones. Open reads the file and builds the current values; Change and ResetToDefaults alter the
 * layers and hand the previous current values to Apply, which tells the audio system, the display
 * and the listeners. The file gets new settings only through Save, which needs _unsaved set and
 * _keepUnwritten clear.
 */
#include "settings/SettingsManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/sound/AudioSystem.h"
#include "persistence/Persistence.h"

namespace ragduel::settings {

namespace fs = std::filesystem;

namespace {

constexpr const char* Tag = "settings";

// Sizes offered when no display says what it has.
const std::vector<engine::platform::Resolution>& CommonSizes() {
  static const std::vector<engine::platform::Resolution> sizes{
      {1024, 768}, {1280, 720}, {1280, 800}, {1280, 960}, {1366, 768}, {1440, 900},
      {1600, 900}, {1600, 1200}, {1920, 1080}, {1920, 1200}, {2560, 1440}};
  return sizes;
}

// Orders by width, then height, so only identical sizes tie and duplicates end up side by side for
// WindowSizes to remove.
bool Smaller(const engine::platform::Resolution& a, const engine::platform::Resolution& b) {
  return a.width != b.width ? a.width < b.width : a.height < b.height;
}

}  // namespace

std::shared_ptr<SettingsManager> SettingsManager::Open(std::optional<fs::path> file, SettingsOverrides overrides) {
  std::shared_ptr<SettingsManager> manager(new SettingsManager());
  manager->_file = std::move(file);
  manager->_overrides = overrides;
  if (manager->_file) manager->Read();
  manager->_current = WithOverrides(manager->_saved, manager->_overrides);
  return manager;
}

// A missing file leaves the defaults with nothing to save. An unreadable one sets _keepUnwritten,
// so Save cannot overwrite contents that may be good. A damaged one is renamed and _unsaved is
// set, so the next Save writes a new file.
void SettingsManager::Read() {
  const fs::path& file = *_file;
  std::error_code error;
  // A settings file kept as a link (a folder of dotfiles) is read through it.
  const fs::file_status status = fs::status(file, error);
  // Tested before the error code, because a missing file may be reported through both; a link
  // whose target is gone counts as missing too.
  if (status.type() == fs::file_type::not_found) return;
  std::string damage;
  std::string text;
  if (error) {
    engine::Log::Warning(Tag, file.string() + ": cannot be read (" + error.message() +
                                  "); the defaults are used and the file is left as it is");
    _keepUnwritten = true;
    return;
  }
  if (status.type() != fs::file_type::regular) {
    damage = file.string() + ": not a regular file";
  } else if (const auto size = fs::file_size(file, error); !error && size > MaxSettingsBytes) {
    damage = file.string() + ": " + std::to_string(size) + " bytes, more than settings ever take (" +
             std::to_string(MaxSettingsBytes) + ")";
  } else {
    // A failed size query also lands here, and opening the file then decides.
    std::ifstream in(file, std::ios::binary);
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without end of file. Stopping here keeps it apart from an
    // empty file, which goes on to the parser and counts as damaged.
    if (!in && !in.eof()) {
      engine::Log::Warning(Tag, file.string() + ": cannot be read; the defaults are used and the file is left as it is");
      _keepUnwritten = true;
      return;
    }
    auto parsed = ParseSettings(text, file.string());
    if (parsed) {
      _saved = parsed.Value();
      return;
    }
    damage = parsed.ErrorMessage();
  }
  fs::path aside = file;
  aside += DamagedExtension;
  // Removes an earlier set-aside file to make room, so only the latest damaged one is kept. The
  // rename overwrites this call's error, so the rename alone decides the outcome. If the path is a
  // link, the link itself is renamed, not its target.
  fs::remove_all(aside, error);
  fs::rename(file, aside, error);
  if (error) {
    engine::Log::Warning(Tag, damage + "; it could not be set aside (" + error.message() +
                                  "), so it is left as it is and the defaults are used");
    _keepUnwritten = true;
    return;
  }
  engine::Log::Warning(Tag, damage + "; set aside as " + aside.string() + ", the defaults are used");
  _unsaved = true;
}

// Only fields that differ from the current values are taken as choices. With a saved music volume
// of 1 and an override of 0.4, changing just the master volume leaves both as they are; copying
// all of chosen would write the 0.4 to the file.
void SettingsManager::Change(const Settings& chosen) {
  const Settings before = _current;
  const Settings saved = _saved;
  const auto keep = [](auto& kept, auto& override, auto now, auto wanted) {
    if (wanted == now) return;
    kept = wanted;
    // Without this reset the override would go on hiding the value just chosen.
    override.reset();
  };
  keep(_saved.masterVolume, _overrides.masterVolume, before.masterVolume, chosen.masterVolume);
  keep(_saved.musicVolume, _overrides.musicVolume, before.musicVolume, chosen.musicVolume);
  keep(_saved.effectsVolume, _overrides.effectsVolume, before.effectsVolume, chosen.effectsVolume);
  keep(_saved.fullscreen, _overrides.fullscreen, before.fullscreen, chosen.fullscreen);
  // With 1280x720 saved and an override width of 1920, choosing 1920x1080 stores both sides;
  // storing just the changed height would leave 1280x1080 in the file.
  if (chosen.windowWidth != before.windowWidth || chosen.windowHeight != before.windowHeight) {
    // A size is one choice: both sides are kept together.
    _saved.windowWidth = chosen.windowWidth;
    _saved.windowHeight = chosen.windowHeight;
    _overrides.windowWidth.reset();
    _overrides.windowHeight.reset();
  }
  // Choosing the value already saved merely drops its override, so nothing needs writing. The flag
  // is not cleared here, since an earlier change may still be waiting.
  if (!(_saved == saved)) _unsaved = true;
  _current = WithOverrides(_saved, _overrides);
  Apply(before);
}

void SettingsManager::ResetToDefaults() {
  const Settings before = _current;
  if (!(_saved == Settings{})) _unsaved = true;
  _saved = Settings{};
  _overrides = {};
  _current = _saved;
  Apply(before);
}

// Callers must copy the old values before replacing _current, as the differences decide which
// display calls are made. Listeners run last, after audio and display were told, and not at all
// when nothing changed.
void SettingsManager::Apply(const Settings& before) {
  if (_current == before) return;
  ApplyVolumes();
  if (_display && _current.fullscreen != before.fullscreen) _display->SetFullscreen(_current.fullscreen);
  if (_display && (_current.windowWidth != before.windowWidth || _current.windowHeight != before.windowHeight))
    _display->SetWindowSize({_current.windowWidth, _current.windowHeight});
  OnChanged.Invoke(_current);
}

// A newly attached audio system gets the current volumes at once; null makes ApplyVolumes do
// nothing until another is attached.
void SettingsManager::SetAudio(engine::sound::AudioSystem* audio) {
  _audio = audio;
  ApplyVolumes();
}

void SettingsManager::ApplyVolumes() {
  if (!_audio) return;
  _audio->SetMasterVolume(_current.masterVolume);
  _audio->SetGroupVolume(engine::sound::SoundGroup::Music, _current.musicVolume);
  _audio->SetGroupVolume(engine::sound::SoundGroup::Effects, _current.effectsVolume);
}

// Success can also mean that nothing was written: no file, no change, or a file that must be left
// alone. After a failed write _unsaved stays set, so a later call tries again.
engine::Status SettingsManager::Save() {
  if (!_file || !_unsaved || _keepUnwritten) return engine::Success();
  // Through a link to the file it names, so the link stays.
  fs::path target = *_file;
  std::error_code error;
  if (fs::is_symlink(target, error))
    if (fs::path linked = fs::canonical(target, error); !error) target = linked;
  // A bare file name has an empty parent path, which stands for the working directory.
  const fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  engine::Status written = engine::EnsureDirectory(directory);
  // Writes _saved, not _current, which keeps the overrides of this run out of the file.
  if (written) written = persistence::detail::WriteFileAtomically(directory, target.filename().string(), WriteSettings(_saved));
  if (!written) {
    engine::Log::Warning(Tag, "the settings were not saved: " + written.ErrorMessage());
    return written;
  }
  _unsaved = false;
  return engine::Success();
}

std::vector<engine::platform::Resolution> SettingsManager::WindowSizes() const {
  std::vector<engine::platform::Resolution> sizes = _display ? _display->DisplaySizes() : std::vector<engine::platform::Resolution>{};
  // A window need not match a mode: the common sizes that fit the largest mode are offered too.
  const auto largest = std::max_element(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
    return a.width * a.height < b.width * b.height;
  });
  // Copied out because the push_back calls below may invalidate the iterator. With no display
  // sizes the limit is 16384x16384 and all common sizes pass; with 1920x1080 as the largest,
  // 1600x1200 is left out for its height.
  const engine::platform::Resolution room = largest != sizes.end() ? *largest : engine::platform::Resolution{MaxWindowSide, MaxWindowSide};
  for (const engine::platform::Resolution& common : CommonSizes())
    if (common.width <= room.width && common.height <= room.height) sizes.push_back(common);
  // Added even if it matches no mode or common size, so the list always contains the current
  // choice.
  sizes.push_back({_current.windowWidth, _current.windowHeight});
  std::sort(sizes.begin(), sizes.end(), Smaller);
  // Unique drops only neighbouring duplicates, so it relies on the sort above.
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  return sizes;
}

}  // namespace ragduel::settings
