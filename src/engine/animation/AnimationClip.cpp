#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace ragduel::engine::animation {

namespace {

// Index of the first key strictly after `time`.
template <class Key>
std::size_t NextKey(const std::vector<Key>& keys, float time) {
  return static_cast<std::size_t>(
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; }) -
      keys.begin());
}

// The value at `time` between the keys around it; before the first key and after the last, that
// key's value. `keys` is not empty.
template <class Key, class Value, class Blend>
Value Keyed(const std::vector<Key>& keys, Value Key::*value, float time, Blend blend) {
  const std::size_t next = NextKey(keys, time);
  if (next == 0) return keys.front().*value;
  if (next == keys.size()) return keys.back().*value;
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  return blend(a.*value, b.*value, (time - a.time) / (b.time - a.time));
}

// A frame that spans thousands of passes of a tiny looping clip would otherwise fire thousands of
// callbacks; beyond this many passes in one step the oldest are skipped.
constexpr double MaxPassesPerStep = 64.0;

}  // namespace

Quat BoneTrack::Sample(float time) const {
  if (keys.empty()) return IdentityQuat();
  return Keyed(keys, &RotationKey::rotation, time, [](Quat a, Quat b, float t) { return glm::slerp(a, b, t); });
}

float AnimationClip::LocalTime(double playingTime) const {
  if (playingTime <= 0.0) return 0.0f;
  if (!loop) return static_cast<float>(std::min<double>(playingTime, length));
  return static_cast<float>(std::fmod(playingTime, static_cast<double>(length)));
}

void AnimationClip::Sample(float time, AnimationPose& pose) const {
  for (const BoneTrack& track : bones) pose.boneRotations[track.bone] = track.Sample(time);
  if (!rootPosition.empty()) pose.rootPosition = SampleRoot(time);
  for (const FloatTrack& track : floats) pose.floats[track.property] = track.curve.Evaluate(time);
}

Vec3 AnimationClip::SampleRoot(float time) const {
  return Keyed(rootPosition, &PositionKey::position, time, [](Vec3 a, Vec3 b, float t) { return glm::mix(a, b, t); });
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  const std::function<void(const AnimationEvent&)>& fire) const {
  if (events.empty() || to < from || (to == from && !includeFrom)) return;
  const auto inside = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  if (!loop) {
    // The time stops at the end: an event at `length` fires once, when the end is reached.
    const double end = length;
    from = std::min(from, end);
    to = std::min(to, end);
    if (from == to && !includeFrom) return;
    for (const AnimationEvent& event : events)
      if (inside(event.time)) fire(event);
    return;
  }
  double firstPass = std::floor(from / length);
  const double lastPass = std::floor(to / length);
  firstPass = std::max(firstPass, lastPass - MaxPassesPerStep);
  for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
    for (const AnimationEvent& event : events) {
      const double at = pass * length + event.time;
      if (inside(at)) fire(event);
    }
  }
}

}  // namespace ragduel::engine::animation
