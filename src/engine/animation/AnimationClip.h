#pragma once
// AnimationClip: keyed bone rotations, an optional keyed root position, float tracks that drive
// bound component properties, and named events at clip times. Times are seconds in [0, length].
// Between rotation keys the clip slerps (shortest path); between position keys it lerps; before
// the first key and after the last it holds that key. A looping clip wraps its time at `length`.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationPose.h"
#include "engine/core/Math.h"

namespace ragduel::engine::animation {

struct RotationKey {
  float time = 0.0f;
  Quat rotation = IdentityQuat();  // local rotation, unit length
};

struct PositionKey {
  float time = 0.0f;
  Vec3 position{0.0f};  // metres, local to the root's parent
};

struct BoneTrack {
  std::string bone{};
  std::vector<RotationKey> keys{};  // increasing time, at least one
  Quat Sample(float time) const;
};

// Drives a bound property by name, such as "DirectionProvider._horizontalValue".
struct FloatTrack {
  std::string property{};
  AnimationCurve curve{};
};

struct AnimationEvent {
  float time = 0.0f;   // seconds into the clip
  std::string name{};  // the callback name subscribers listen to
  int intParameter = 0;
};

class AnimationClip {
 public:
  std::string name{};
  float length = 1.0f;  // seconds, > 0
  bool loop = false;
  std::vector<BoneTrack> bones{};
  std::vector<PositionKey> rootPosition{};  // empty: the clip does not move the root
  std::vector<FloatTrack> floats{};
  std::vector<AnimationEvent> events{};  // increasing time

  // Clip-local time for a playing time in seconds: wrapped when looping, else clamped.
  float LocalTime(double playingTime) const;
  // Bone rotations, root position and float values at clip-local `time`.
  void Sample(float time, AnimationPose& pose) const;
  // The root position at clip-local `time`; the clip keys one (`rootPosition` is not empty).
  Vec3 SampleRoot(float time) const;

  // Calls `fire` for each event passed while the playing time (seconds, not wrapped) moved from
  // `from` to `to`: times in (from, to], or [from, to] when `includeFrom` (the first step after the
  // clip started). A looping clip fires each event once per pass it crosses, in time order; a
  // non-looping clip fires each at most once, since its time stops at `length`.
  void CollectEvents(double from, double to, bool includeFrom,
                     const std::function<void(const AnimationEvent&)>& fire) const;
};

// Clips by name; shared, read-only once built.
using ClipLibrary = std::map<std::string, std::shared_ptr<const AnimationClip>>;

}  // namespace ragduel::engine::animation
