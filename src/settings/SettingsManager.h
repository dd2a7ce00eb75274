#pragma once
// SettingsManager: the player's settings for the run — read once at start-up from the settings
// file, applied to the sound and the window, changed by the settings screen and written back.
//   Current()  what the run uses: the kept values with the command line's overrides on top
//   Saved()    what the file holds (or will once saved); overrides never reach it
// A value the player changes (Change) is kept and no longer overridden; it is applied at once
// (volumes to the audio system, fullscreen and window size to the display) and written at the next
// Save(), atomically like the saves. Reading the file at Open():
//   missing                       the defaults (the file is written at the first Save)
//   damaged (not JSON, a member   one warning (tag "settings") saying what and where, the file
//   of the wrong kind or range,   renamed "<file>.corrupt" (an older one replaced), the defaults
//   not a regular file, > 64 KB)  used and written anew at the next Save
//   unreadable (permissions, I/O) one warning; the defaults, and the file is never written this run
// A file kept as a symbolic link is read and written through it (the link stays).
// Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/platform/IDisplay.h"
#include "settings/Settings.h"

namespace ragduel::engine::sound {
class AudioSystem;
}

namespace ragduel::settings {

inline constexpr const char* SettingsFileName = "settings.json";
inline constexpr const char* DamagedExtension = ".corrupt";
inline constexpr std::size_t MaxSettingsBytes = 64 * 1024;

class SettingsManager {
 public:
  // `file`: none keeps the settings for this run only (headless tools, tests): nothing is read or
  // written.
  static std::shared_ptr<SettingsManager> Open(std::optional<std::filesystem::path> file,
                                               SettingsOverrides overrides = {});

  const Settings& Current() const { return _current; }
  const Settings& Saved() const { return _saved; }
  const std::optional<std::filesystem::path>& File() const { return _file; }
  // Kept values not yet written.
  bool Unsaved() const { return _unsaved; }

  // What the player chose: every value that differs from Current() is kept, its override dropped.
  void Change(const Settings& chosen);
  // Every value back to its default, kept; no override is left.
  void ResetToDefaults();
  // Writes the kept values when they changed since the last write (creating the file's folder).
  // A failure is logged and returned; the values stay unsaved.
  engine::Status Save();

  // Not owned: each must outlive this manager or be set back to none. Setting the audio system
  // applies the volumes at once; the display is only changed by later changes (the window was
  // opened with the settings).
  void SetAudio(engine::sound::AudioSystem* audio);
  void SetDisplay(engine::platform::IDisplay* display) { _display = display; }
  engine::platform::IDisplay* Display() const { return _display; }

  // The window sizes to choose from, smallest first: the display's modes and the common 16:9, 16:10
  // and 4:3 sizes that fit its largest mode (without a display, all of those), and the current size.
  std::vector<engine::platform::Resolution> WindowSizes() const;

  // Raised after every change of Current(), with it.
  engine::Event<const Settings&> OnChanged;

 private:
  SettingsManager() = default;
  void Read();
  void Apply(const Settings& before);
  void ApplyVolumes();

  std::optional<std::filesystem::path> _file;
  SettingsOverrides _overrides;
  Settings _saved;
  Settings _current;
  bool _unsaved = false;
  bool _keepUnwritten = false;  // the file could not be read: never overwrite what may be good
  engine::sound::AudioSystem* _audio = nullptr;
  engine::platform::IDisplay* _display = nullptr;
};

}  // namespace ragduel::settings
