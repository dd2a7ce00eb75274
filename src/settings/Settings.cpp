/*
 * Converts settings to and from JSON text and lays the values of one run over the kept ones.
 * Parsing starts from the defaults and sends each member through one Reader, which overwrites a
 * value only after checking it and remembers the first fault. The caller therefore gets either
 * complete settings or one error, not a half-read mix.
 */
#include "settings/Settings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace ragduel::settings {

namespace {

std::string Shortest(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, written.ptr);
}

std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// Holds references to the document and the file name, so it must not outlive either.
struct Reader {
  const nlohmann::json& document;
  const std::string& file;
  std::string error;

  const nlohmann::json* Member(const char* name) {
    const auto found = document.find(name);
    return found == document.end() ? nullptr : &*found;
  }
  void Fail(const char* name, const std::string& expected, const nlohmann::json& got) {
    // Later faults are dropped, so the message names the first bad member in the order
    // ParseSettings asks for them.
    if (error.empty()) error = file + ": " + name + ": expected " + expected + ", got " + Shown(got);
  }
  void Volume(const char* name, float& value) {
    const nlohmann::json* member = Member(name);
    if (!member) return;
    // The range is checked as a double, before narrowing: 1.00000001 is refused although it would
    // round to 1 as a float.
    if (!member->is_number() || !std::isfinite(member->get<double>()) || member->get<double>() < 0.0 ||
        member->get<double>() > 1.0)
      return Fail(name, "a number from 0 to 1", *member);
    value = member->get<float>();
  }
  void Flag(const char* name, bool& value) {
    const nlohmann::json* member = Member(name);
    if (!member) return;
    if (!member->is_boolean()) return Fail(name, "true or false", *member);
    value = member->get<bool>();
  }
  void Side(const char* name, int& value) {
    const nlohmann::json* member = Member(name);
    if (!member) return;
    const std::string expected =
        "a whole number from " + std::to_string(MinWindowSide) + " to " + std::to_string(MaxWindowSide);
    // A number written with a fraction is refused even when it is whole, such as 1280.0.
    if (!member->is_number_integer()) return Fail(name, expected, *member);
    // Read wide and narrowed only after the range check, so 99999999999 is refused and cannot wrap
    // into a valid int.
    const auto side = member->get<long long>();
    if (side < MinWindowSide || side > MaxWindowSide) return Fail(name, expected, *member);
    value = static_cast<int>(side);
  }
};

}  // namespace

// An override counts because it is present, not because of its value: false still wins over a kept
// true.
Settings WithOverrides(Settings settings, const SettingsOverrides& overrides) {
  settings.masterVolume = overrides.masterVolume.value_or(settings.masterVolume);
  settings.musicVolume = overrides.musicVolume.value_or(settings.musicVolume);
  settings.effectsVolume = overrides.effectsVolume.value_or(settings.effectsVolume);
  settings.fullscreen = overrides.fullscreen.value_or(settings.fullscreen);
  settings.windowWidth = overrides.windowWidth.value_or(settings.windowWidth);
  settings.windowHeight = overrides.windowHeight.value_or(settings.windowHeight);
  return settings;
}

// The member names must match those ParseSettings looks up; a mismatch would be ignored on reading
// and the default would return silently.
std::string WriteSettings(const Settings& settings) {
  return "{\n"
         "  \"masterVolume\": " + Shortest(settings.masterVolume) + ",\n"
         "  \"musicVolume\": " + Shortest(settings.musicVolume) + ",\n"
         "  \"effectsVolume\": " + Shortest(settings.effectsVolume) + ",\n"
         "  \"fullscreen\": " + (settings.fullscreen ? "true" : "false") + ",\n"
         "  \"windowWidth\": " + std::to_string(settings.windowWidth) + ",\n"
         "  \"windowHeight\": " + std::to_string(settings.windowHeight) + "\n"
         "}\n";
}

engine::Result<Settings> ParseSettings(std::string_view text, const std::string& file) {
  nlohmann::json document;
  try {
    // The last argument turns syntax errors into a discarded value, which is tested below before
    // anything else uses the document. Empty text ends there too, while "{}" is valid and gives
    // the defaults.
    document = nlohmann::json::parse(text, nullptr, false);
  } catch (const nlohmann::json::exception& error) {
    return engine::Error{file + ": not valid JSON (" + error.what() + ")"};
  }
  if (document.is_discarded()) return engine::Error{file + ": not valid JSON"};
  if (!document.is_object()) return engine::Error{file + ": expected an object of settings, got " + Shown(document)};
  Settings settings;
  Reader reader{document, file, {}};
  reader.Volume("masterVolume", settings.masterVolume);
  reader.Volume("musicVolume", settings.musicVolume);
  reader.Volume("effectsVolume", settings.effectsVolume);
  reader.Flag("fullscreen", settings.fullscreen);
  reader.Side("windowWidth", settings.windowWidth);
  reader.Side("windowHeight", settings.windowHeight);
  if (!reader.error.empty()) return engine::Error{reader.error};
  return settings;
}

}  // namespace ragduel::settings
