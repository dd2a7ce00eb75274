/*
 * Turns JSON text into checked animation clips, a single curve, or a library of clips keyed by
 * name. Parse runs the JSON parser with a callback that spots repeated member names, then hands
 * the document to Reader, whose Clip walks it and calls Bone and Curve for the tracks. The reading
 * helpers return an empty optional on success or an Error with the file and member path, and
 * callers pass the first one straight up. LoadFolder goes through Load and Parse file by file, so
 * one bad clip fails the whole folder.
 */
#include "engine/animation/AnimationClipLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/FileReading.h"

namespace ragduel::engine::animation {

namespace {

using nlohmann::json;

// "bones.Spine" for plain names, bones["DirectionProvider._horizontalValue"] for others.
std::string Member(const std::string& path, const std::string& name) {
  // An empty name is not plain, so it shows as [""] instead of leaving a path that ends in a dot.
  // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
  // the bytes of non-ASCII names can be.
  const bool plain = !name.empty() &&
                     std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  if (plain) return path.empty() ? name : path + "." + name;
  return path + "[" + json(name).dump() + "]";
}

std::string Index(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Keeps messages short: a dump over 40 bytes becomes its first 37 plus three dots, 40 in all.
std::string Shown(const json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// A stream prints 1 as "1" and 0.25 as "0.25", where std::to_string would pad both to six
// decimals.
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Reads one document; the first fault ends the read (later values are not looked at).
class Reader {
 public:
  // Only a view is kept, so the file name must outlive the Reader. Parse and ReadCurve use it as a
  // temporary within one expression.
  explicit Reader(std::string_view file) : _file(file) {}

  // A null `got` means the member is absent and selects the "missing" wording; otherwise the
  // offending value is quoted.
  Error Fail(const std::string& path, const std::string& expected, const json* got) const {
    std::string text = std::string(_file) + ": " + path + ": ";
    if (!got) return Error{text + "missing, expected " + expected};
    return Error{text + "expected " + expected + ", got " + Shown(*got)};
  }

  // Refusing unknown members catches a misspelt optional one: "evnts" gives an error instead of a
  // clip that silently has no events. It also establishes that the node is an object before its
  // members are looked up.
  std::optional<Error> Members(const json& object, const std::string& path,
                               std::initializer_list<std::string_view> allowed) const {
    if (!object.is_object()) return Fail(path.empty() ? "(document)" : path, "an object", &object);
    for (const auto& [key, value] : object.items()) {
      if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
      std::string names;
      for (std::string_view name : allowed) names += (names.empty() ? "" : ", ") + std::string(name);
      return Error{std::string(_file) + ": " + Member(path, key) + ": unexpected member, expected one of " + names};
    }
    return std::nullopt;
  }

  // The pointer leads into `object` and lasts only as long as the document does. A member written
  // as null is still found, so "loop": null is refused by the type check and does not count as
  // absent.
  const json* Find(const json& object, const char* name) const {
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
  }

  // `out` is written only on success, so a missing optional member leaves the caller's default in
  // place. With the default infinite bounds no finite number is out of range, and the message then
  // names no range.
  std::optional<Error> ReadNumber(const json& object, const std::string& path, const char* name, float& out,
                                  double low = -std::numeric_limits<double>::infinity(),
                                  double high = std::numeric_limits<double>::infinity(), bool optional = false) const {
    const json* value = Find(object, name);
    const std::string at = Member(path, name);
    std::string expected = "a number";
    if (std::isfinite(low) && std::isfinite(high)) expected = "a number in [" + Number(low) + ", " + Number(high) + "]";
    if (!value) return optional ? std::nullopt : std::optional<Error>(Fail(at, expected, nullptr));
    if (!value->is_number() || !std::isfinite(value->get<double>())) return Fail(at, expected, value);
    const double number = value->get<double>();
    if (number < low || number > high) return Fail(at, expected, value);
    out = static_cast<float>(number);
    return std::nullopt;
  }

  // An array of `count` finite numbers.
  std::optional<Error> ReadVector(const json& value, const std::string& path, std::size_t count, float* out) const {
    // Elements are stored as they are checked, so a fault in the third leaves the first two in
    // `out`; callers must drop the result on error. The message quotes the whole array, not the
    // single bad element.
    const std::string expected = "an array of " + std::to_string(count) + " numbers";
    if (!value.is_array() || value.size() != count) return Fail(path, expected, &value);
    for (std::size_t i = 0; i < count; ++i) {
      if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) return Fail(path, expected, &value);
      out[i] = value[i].get<float>();
    }
    return std::nullopt;
  }

  // Key times: within [0, maxTime], after the previous key (strictly when `strict`).
  // Without `maxTime` any finite time is accepted (curves of configurations).
  std::optional<Error> ReadTime(const json& key, const std::string& path, std::optional<float> maxTime,
                                std::optional<float> previous, bool strict, float& time) const {
    const auto error =
        maxTime ? ReadNumber(key, path, "time", time, 0.0, *maxTime) : ReadNumber(key, path, "time", time);
    if (error) return error;
    // Both times are already floats here, so 0.1 and 0.1000000001 compare equal: refused when
    // `strict`, accepted otherwise. The first key has no `previous` and skips the test.
    if (previous && (strict ? time <= *previous : time < *previous))
      return Fail(Member(path, "time"),
                  std::string(strict ? "a time after " : "a time not before ") + Number(*previous) +
                      " (keys in increasing order)",
                  Find(key, "time"));
    return std::nullopt;
  }

  // Works in two passes: the first reads and checks the keys, the second fills in tangents that
  // were left out, since an outgoing tangent needs the key that follows. Equal times are allowed
  // here, unlike in bone and root tracks.
  Result<AnimationCurve> Curve(const json& node, const std::string& path, std::optional<float> maxTime) const {
    if (!node.is_array() || node.empty()) return Fail(path, "a non-empty array of keys", &node);
    // The flags tell a tangent authored as 0 from one left out; the number alone could not.
    struct Read {
      Keyframe key;
      bool hasIn = false, hasOut = false;
    };
    std::vector<Read> keys;
    for (std::size_t i = 0; i < node.size(); ++i) {
      const std::string at = Index(path, i);
      const json& key = node[i];
      if (auto error = Members(key, at, {"time", "value", "inTangent", "outTangent"})) return *error;
      Read read;
      std::optional<float> previous;
      if (!keys.empty()) previous = keys.back().key.time;
      if (auto error = ReadTime(key, at, maxTime, previous, false, read.key.time)) return *error;
      if (auto error = ReadNumber(key, at, "value", read.key.value)) return *error;
      read.hasIn = Find(key, "inTangent") != nullptr;
      read.hasOut = Find(key, "outTangent") != nullptr;
      // Infinite bounds mean no limit; they are spelled out only to reach the `optional` argument
      // after them.
      const auto any = std::numeric_limits<double>::infinity();
      if (auto error = ReadNumber(key, at, "inTangent", read.key.inTangent, -any, any, true)) return *error;
      if (auto error = ReadNumber(key, at, "outTangent", read.key.outTangent, -any, any, true)) return *error;
      keys.push_back(read);
    }
    // Two keys may share a time, so a zero span yields slope 0 and avoids a division by zero.
    const auto slope = [&](std::size_t a, std::size_t b) {
      const float span = keys[b].key.time - keys[a].key.time;
      return span > 0.0f ? (keys[b].key.value - keys[a].key.value) / span : 0.0f;
    };
    std::vector<Keyframe> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Keyframe key = keys[i].key;
      // A missing tangent takes the slope of the segment on its own side, and an end key borrows
      // its only segment. For keys (0, 0), (1, 2), (3, 2) the slopes are 2 and 0: the middle key
      // gets in 2 and out 0, the first key's in is 2 and the last key's out is 0. A lone key gets
      // 0 for both.
      if (!keys[i].hasIn) key.inTangent = i > 0 ? slope(i - 1, i) : (i + 1 < keys.size() ? slope(i, i + 1) : 0.0f);
      if (!keys[i].hasOut) key.outTangent = i + 1 < keys.size() ? slope(i, i + 1) : (i > 0 ? slope(i - 1, i) : 0.0f);
      out.push_back(key);
    }
    return AnimationCurve(std::move(out));
  }

  Result<BoneTrack> Bone(const std::string& name, const json& node, const std::string& path, float length) const {
    if (!node.is_array() || node.empty()) return Fail(path, "a non-empty array of keys", &node);
    BoneTrack track{name, {}};
    for (std::size_t i = 0; i < node.size(); ++i) {
      const std::string at = Index(path, i);
      const json& key = node[i];
      if (auto error = Members(key, at, {"time", "rotation", "euler"})) return *error;
      RotationKey read;
      std::optional<float> previous;
      if (!track.keys.empty()) previous = track.keys.back().time;
      if (auto error = ReadTime(key, at, length, previous, true, read.time)) return *error;
      const json* rotation = Find(key, "rotation");
      const json* euler = Find(key, "euler");
      // The two tests are equal when both members are present or both are absent, and either case
      // leaves the rotation ambiguous or undefined.
      if ((rotation != nullptr) == (euler != nullptr))
        return Error{std::string(_file) + ": " + at + ": expected exactly one of rotation, euler"};
      if (rotation) {
        float q[4];
        if (auto error = ReadVector(*rotation, Member(at, "rotation"), 4, q)) return *error;
        // The file orders a quaternion x, y, z, w, while this constructor takes w first.
        const Quat value(q[3], q[0], q[1], q[2]);
        // A length near zero gives no direction to normalize. Other lengths are accepted and
        // scaled: [0, 0, 0, 2] becomes the identity. Written as a negated comparison, the test
        // also refuses NaN.
        if (!(glm::length(value) > 1e-6f))
          return Fail(Member(at, "rotation"), "a non-zero quaternion [x, y, z, w]", rotation);
        read.rotation = glm::normalize(value);
      } else {
        float e[3];
        if (auto error = ReadVector(*euler, Member(at, "euler"), 3, e)) return *error;
        read.rotation = EulerDegrees(e[0], e[1], e[2]);
      }
      track.keys.push_back(read);
    }
    return track;
  }

  // The length must be read before the tracks and events, because it bounds their times. Optional
  // members that are absent leave the clip's defaults: not looping, and no tracks, root keys or
  // events.
  Result<AnimationClip> Clip(const json& document) const {
    if (auto error = Members(document, "", {"name", "length", "loop", "bones", "root", "floats", "events"}))
      return *error;
    AnimationClip clip;
    const json* name = Find(document, "name");
    if (!name || !name->is_string() || name->get<std::string>().empty())
      return Fail("name", "a non-empty string", name);
    clip.name = name->get<std::string>();
    if (auto error = ReadNumber(document, "", "length", clip.length)) return *error;
    // ReadNumber's range includes its ends, so "above zero" needs its own test. It looks at the
    // stored float, so 1e-60, which rounds to 0, is refused too. AnimationClip divides by the
    // length when a clip loops.
    if (!(clip.length > 0.0f)) return Fail("length", "a number > 0", Find(document, "length"));
    if (const json* loop = Find(document, "loop")) {
      if (!loop->is_boolean()) return Fail("loop", "true or false", loop);
      clip.loop = loop->get<bool>();
    }
    if (const json* bones = Find(document, "bones")) {
      if (!bones->is_object()) return Fail("bones", "an object of bone tracks", bones);
      // This json type keeps members sorted by name, so the tracks come out in name order, not in
      // the order of the file.
      for (const auto& [bone, keys] : bones->items()) {
        auto track = Bone(bone, keys, Member("bones", bone), clip.length);
        if (!track) return track.GetError();
        clip.bones.push_back(std::move(track).Value());
      }
    }
    if (const json* root = Find(document, "root")) {
      // An empty array is refused because an empty `rootPosition` already means that the clip does
      // not move the root; leaving "root" out is the way to say that.
      if (!root->is_array() || root->empty()) return Fail("root", "a non-empty array of keys", root);
      for (std::size_t i = 0; i < root->size(); ++i) {
        const std::string at = Index("root", i);
        const json& key = (*root)[i];
        if (auto error = Members(key, at, {"time", "position"})) return *error;
        PositionKey read;
        std::optional<float> previous;
        if (!clip.rootPosition.empty()) previous = clip.rootPosition.back().time;
        if (auto error = ReadTime(key, at, clip.length, previous, true, read.time)) return *error;
        const json* position = Find(key, "position");
        if (!position) return Fail(Member(at, "position"), "an array of 3 numbers", nullptr);
        // Fills x, y and z through a pointer to x, which relies on the three floats lying next to
        // each other in Vec3.
        if (auto error = ReadVector(*position, Member(at, "position"), 3, &read.position.x)) return *error;
        clip.rootPosition.push_back(read);
      }
    }
    if (const json* floats = Find(document, "floats")) {
      if (!floats->is_object()) return Fail("floats", "an object of float tracks", floats);
      for (const auto& [property, keys] : floats->items()) {
        auto curve = Curve(keys, Member("floats", property), clip.length);
        if (!curve) return curve.GetError();
        clip.floats.push_back({property, std::move(curve).Value()});
      }
    }
    if (const json* events = Find(document, "events")) {
      // Unlike a track, the event list may be empty, and its times may come in any order since
      // they are sorted below.
      if (!events->is_array()) return Fail("events", "an array of events", events);
      for (std::size_t i = 0; i < events->size(); ++i) {
        const std::string at = Index("events", i);
        const json& node = (*events)[i];
        if (auto error = Members(node, at, {"time", "name", "int"})) return *error;
        AnimationEvent event;
        if (auto error = ReadNumber(node, at, "time", event.time, 0.0, clip.length)) return *error;
        const json* eventName = Find(node, "name");
        if (!eventName || !eventName->is_string() || eventName->get<std::string>().empty())
          return Fail(Member(at, "name"), "a non-empty string", eventName);
        event.name = eventName->get<std::string>();
        if (const json* parameter = Find(node, "int")) {
          // A number written with a fraction is refused even when it is whole: 2 passes, 2.0 does
          // not.
          if (!parameter->is_number_integer()) return Fail(Member(at, "int"), "an integer", parameter);
          const auto value = parameter->get<std::int64_t>();
          if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return Fail(Member(at, "int"), "an integer", parameter);
          event.intParameter = static_cast<int>(value);
        }
        clip.events.push_back(std::move(event));
      }
      // CollectEvents walks the events in stored order, so sorting makes them fire in time order.
      // The stable sort keeps events at the same time in the order the file lists them.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
  }

 private:
  std::string_view _file;
};

}  // namespace

Result<AnimationClip> AnimationClipLoader::Parse(std::string_view text, std::string_view file) {
  // The parser would keep only the last of two equal member names: a track authored twice would
  // silently lose its first version, so repeats are refused.
  std::vector<std::set<std::string>> objects;
  std::string repeated;
  // Keeps one set of names for each object still open, innermost last, so "time" may appear in
  // many keys but only once within each. Only the first repeat is remembered for the message.
  const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start)
      objects.emplace_back();
    else if (event == json::parse_event_t::object_end)
      objects.pop_back();
    else if (event == json::parse_event_t::key && !objects.back().insert(parsed.get<std::string>()).second &&
             repeated.empty())
      repeated = parsed.get<std::string>();
    // Returning false would make the parser discard the value.
    return true;
  };
  json document;
  try {
    document = json::parse(text, watch);
  } catch (const json::parse_error& error) {
    // The library's text carries the line and column; its "[json.exception...]" prefix does not help.
    std::string detail = error.what();
    if (auto at = detail.find("parse error"); at != std::string::npos) detail = detail.substr(at);
    return Error{std::string(file) + ": invalid JSON: " + detail};
  } catch (const json::exception& error) {
    // Refusals past the grammar (a number no double holds: "1e400") carry no position.
    std::string detail = error.what();
    if (auto at = detail.find("] "); at != std::string::npos) detail = detail.substr(at + 2);
    return Error{std::string(file) + ": invalid JSON: " + detail};
  }
  // Tested after the parse, so a syntax error anywhere in the text is reported ahead of a repeated
  // name.
  if (!repeated.empty())
    return Error{std::string(file) + ": member " + json(repeated).dump() + " is given twice in one object"};
  return Reader(file).Clip(document);
}

Result<AnimationClip> AnimationClipLoader::Load(const std::filesystem::path& file) {
  auto text = ReadFile(file);
  if (!text) return text.GetError();
  return Parse(text.Value(), file.string());
}

Result<ClipLibrary> AnimationClipLoader::LoadFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // Looks at the folder itself, not its subfolders, and the extension must be lower case.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // A folder that cannot be opened yields an empty iteration and sets `error`, so the loop above
  // does nothing and the failure surfaces here. A folder without clips is no error and gives an
  // empty library.
  if (error) return Error{folder.string() + ": cannot be listed: " + error.message()};
  std::sort(files.begin(), files.end());  // a stable order for messages about duplicates
  ClipLibrary library;
  std::map<std::string, std::string> sources;
  for (const auto& file : files) {
    auto clip = Load(file);
    if (!clip) return clip.GetError();
    // Copied out because the clip is moved into the library below, while the name is still needed
    // as the key.
    const std::string name = clip.Value().name;
    // Clips are keyed by their "name" member, not by file name, so two files can collide. A failed
    // emplace leaves the earlier entry, and `at` then gives the file that defined the name first.
    if (auto [at, inserted] = sources.emplace(name, file.string()); !inserted)
      return Error{file.string() + ": name: clip \"" + name + "\" is already defined by " + at->second};
    library.emplace(name, std::make_shared<const AnimationClip>(std::move(clip).Value()));
  }
  return library;
}

// For a curve inside some other document that is already parsed: `path` is where the node sits
// there and only serves messages. With no maximum time, negative key times are accepted as well.
Result<AnimationCurve> AnimationClipLoader::ReadCurve(const nlohmann::json& node, std::string_view file,
                                                      const std::string& path) {
  return Reader(file).Curve(node, path, std::nullopt);
}

}  // namespace ragduel::engine::animation
