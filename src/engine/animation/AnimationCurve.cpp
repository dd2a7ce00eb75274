/*
 * Keeps keyframes ordered by time and blends between neighbours with a cubic. The constructor
 * sorts and AddKey inserts in place, because Evaluate finds its segment by binary search. The
 * factory functions all go through that constructor and differ only in values and tangents.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace ragduel::engine::animation {

namespace {
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  for (const Keyframe& key : _keys) RAGDUEL_ASSERT(std::isfinite(key.time), "curve key time must be finite");
  std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times give a step at that time rather than an infinite slope.
  const float span = timeEnd - timeStart;
  // From (0, 2) to (4, 10) the slope is 8 / 4 = 2; swapping the ends gives the same slope.
  const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  RAGDUEL_ASSERT(std::isfinite(key.time), "curve key time must be finite");
  // upper_bound puts the new key after those of equal time, so the latest one added wins from that
  // time on.
  _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey), key);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  // Comparisons with NaN are false, so the search would run to the end and give the last value.
  if (std::isnan(time)) return _keys.front().value;
  // First key strictly after `time`: with keys of equal time the later one wins from that time on.
  auto next =
      std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  if (next == _keys.begin()) return _keys.front().value;
  if (next == _keys.end()) return _keys.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // An infinite tangent times the zero weight at s = 0 would give NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float span = b.time - a.time;  // > 0: a.time <= time < b.time
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor span. With flat keys
  // 0 at 0 s and 1 at 0.8 s, time 0.2 gives s = 0.25 and a result of h01 = 0.15625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace ragduel::engine::animation
