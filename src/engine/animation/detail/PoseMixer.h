#pragma once
// Weighted mixing of poses by channel. Every bone and property any of an animator's clips keys
// gets a channel (an index, in name order), so a step mixes arrays instead of maps keyed by name.
// MixClip keeps a running blend, so after adding clips with weights w1..wn every value is their
// weighted mean (rotations by successive slerps, which equals the weighted mean for two poses and
// is close to it for more). A bone or property only some clips key is mixed among those that do.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPose.h"

namespace ragduel::engine::animation::detail {

// What one clip keys: (channel, track index in the clip) pairs, the last track where a clip keys
// a name twice (as sampling into a map by name would keep it).
struct ClipChannels {
  std::vector<std::pair<int, int>> bones;
  std::vector<std::pair<int, int>> floats;
};

struct ChannelLayout {
  std::vector<std::string> bones;   // channel -> bone name, sorted
  std::vector<std::string> floats;  // channel -> property name, sorted
  std::vector<ClipChannels> clips;  // per clip slot
};

// Null clips key nothing.
ChannelLayout LayoutOf(const std::vector<std::shared_ptr<const AnimationClip>>& clips);

// A pose by channel while it is mixed: a channel of weight 0 is not animated.
struct ChannelPose {
  std::vector<Quat> bones;
  std::vector<float> boneWeights;
  std::vector<float> floats;
  std::vector<float> floatWeights;
  std::optional<Vec3> rootPosition;
  float rootWeight = 0.0f;

  // Nothing animated, sized for `layout`.
  void Reset(const ChannelLayout& layout);
};

// Adds `clip` sampled at clip-local `time` into the running blend with `weight` (> 0 to count).
void MixClip(ChannelPose& mix, const AnimationClip& clip, const ClipChannels& channels, float time, float weight);

// Moves `base` toward `layer` by `weight` for what `layer` animates; the rest of `base` stays.
void OverridePose(ChannelPose& base, const ChannelPose& layer, float weight);

// Writes a mixed pose into the by-name pose readers see. While the same channels are animated
// from one call to the next, the entries are written in place (so references to them stay valid);
// otherwise they are rebuilt and `version` grows.
class PosePublisher {
 public:
  void Publish(const ChannelPose& mixed, const ChannelLayout& layout, AnimationPose& pose);
  // The next Publish rebuilds the entries (the layout changed).
  void Invalidate() { _valid = false; }
  std::uint64_t Version() const { return _version; }

 private:
  std::vector<Quat*> _bones;    // per channel: its entry, or null when not animated
  std::vector<float*> _floats;  // per channel
  bool _valid = false;
  std::uint64_t _version = 0;
};

// An animator's channels and the poses it mixes on them.
struct AnimatorChannels {
  ChannelLayout layout;
  ChannelPose mixed;  // all layers stacked
  ChannelPose layer;  // one upper layer before it is stacked
  PosePublisher publisher;
};

}  // namespace ragduel::engine::animation::detail
