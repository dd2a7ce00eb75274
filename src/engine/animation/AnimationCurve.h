#pragma once
// AnimationCurve: a value over time through keyframes, evaluated as a cubic Hermite spline per
// segment (a key's out tangent starts a segment, the next key's in tangent ends it; tangents are
// value units per second). Outside the keys the curve holds the first or last value; an empty
// curve evaluates to 0. A non-finite tangent on either side of a segment makes it a step that
// holds the segment's first value. Used by clips' float tracks and by game code (audio fades,
// defence, stamina and easing curves).
#include <vector>

namespace ragduel::engine::animation {

struct Keyframe {
  float time = 0.0f;  // seconds (or whatever the curve's x is: fractions for defence curves)
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at this key
  float outTangent = 0.0f;  // slope leaving this key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time (stable: keys of equal time keep their order and form a step).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // One key at each end, both with value `value`.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // A straight line between the two points (tangents are the line's slope).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Smooth start and stop: flat tangents at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }
  // Time of the last key (0 when empty).
  float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

 private:
  std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace ragduel::engine::animation
