#pragma once
// Reads clips authored as JSON (content/animations/*.json). One document is one clip:
//   { "name": "swing", "length": 0.8, "loop": false,
//     "bones":  { "UpperArm.R": [ { "time": 0, "euler": [0, 0, 90] },
//                                 { "time": 0.4, "rotation": [0, 0, 0.7071, 0.7071] } ] },
//     "root":   [ { "time": 0, "position": [0, 0.95, 0] } ],
//     "floats": { "DirectionProvider._horizontalValue":
//                   [ { "time": 0, "value": 0 }, { "time": 0.8, "value": 1, "inTangent": 0 } ] },
//     "events": [ { "time": 0.3, "name": "Swing", "int": 1 } ] }
// "name" and "length" (seconds, > 0) are required; the rest is optional ("loop" false, no tracks).
// Rotations are quaternions [x, y, z, w] (normalised on load) or Euler degrees [x, y, z] applied
// Z, X, then Y. Key times lie in [0, length], increasing within a track. A float key's missing
// tangent takes the slope toward its neighbour, so two keys without tangents make a straight
// line. Unknown members are errors, so a misspelt member never passes as a default.
// Every error names the file, the JSON path and what was expected.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Result.h"

namespace ragduel::engine::animation {

class AnimationClipLoader {
 public:
  // `file` names the source in messages ("content/animations/idle.json").
  static Result<AnimationClip> Parse(std::string_view text, std::string_view file);
  static Result<AnimationClip> Load(const std::filesystem::path& file);
  // Every *.json clip of a folder, by clip name; two clips of one name are an error.
  static Result<ClipLibrary> LoadFolder(const std::filesystem::path& folder);
  // An array of curve keys { "time", "value", "inTangent"?, "outTangent"? } (non-decreasing
  // times; equal times make a step), for configurations that author curves.
  static Result<AnimationCurve> ReadCurve(const nlohmann::json& node, std::string_view file, const std::string& path);
};

}  // namespace ragduel::engine::animation
