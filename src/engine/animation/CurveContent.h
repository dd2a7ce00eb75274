#pragma once
// Animation curves in authored content: an array of keys ({"time", "value", "inTangent"?,
// "outTangent"?}) read by the clip loader's curve reader, its error placed at the member:
//   content/audio.json: _audioDatas.Music._fadeInCurve: invalid curve: [1].time: ...
// Include this header where a content type reads an AnimationCurve field.
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClipLoader.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/json/ContentReader.h"

template <>
struct ragduel::engine::json::ContentValue<ragduel::engine::animation::AnimationCurve> {
  static void Read(ContentReader& r, animation::AnimationCurve& out) {
    // The clip loader reads plain JSON; authored documents keep member order.
    auto curve = animation::AnimationClipLoader::ReadCurve(nlohmann::json::parse(r.Node().dump()), "", "");
    if (!curve) {
      std::string message = curve.ErrorMessage();
      if (message.starts_with(": ")) message.erase(0, 2);
      return r.Fail("invalid curve: " + message);
    }
    out = std::move(curve).Value();
  }
};
