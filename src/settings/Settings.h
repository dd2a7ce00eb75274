#pragma once
// Settings: what a player sets for the game as a whole on this computer (not per save): the
// volumes and the window. Kept in one small JSON file (SettingsManager), members by these names:
//   { "masterVolume": 1, "musicVolume": 0.4, "effectsVolume": 1, "fullscreen": false,
//     "windowWidth": 1280, "windowHeight": 720 }
// A member that is missing keeps its default (a file from before a setting existed); unknown
// members are ignored; a member of the wrong kind or out of range makes the whole file damaged.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace ragduel::settings {

inline constexpr int MinWindowSide = 320;     // screen points
inline constexpr int MaxWindowSide = 16384;   // screen points

struct Settings {
  float masterVolume = 1.0f;   // 0..1, every sound
  float musicVolume = 1.0f;    // 0..1, the music group
  float effectsVolume = 1.0f;  // 0..1, the effects group
  bool fullscreen = false;     // borderless, the display's own resolution
  int windowWidth = 1280;      // screen points, when not fullscreen
  int windowHeight = 720;
  bool operator==(const Settings&) const = default;
};

// Values given for one run (the command line); they win over the kept ones and are never written.
struct SettingsOverrides {
  std::optional<float> masterVolume, musicVolume, effectsVolume;
  std::optional<bool> fullscreen;
  std::optional<int> windowWidth, windowHeight;
};

Settings WithOverrides(Settings settings, const SettingsOverrides& overrides);

// The file's text; floats in their shortest exact form, so reading it back gives the same values.
std::string WriteSettings(const Settings& settings);
// Errors name `file`, the member and what was expected:
//   "settings.json: musicVolume: expected a number from 0 to 1, got \"loud\"".
engine::Result<Settings> ParseSettings(std::string_view text, const std::string& file);

}  // namespace ragduel::settings
