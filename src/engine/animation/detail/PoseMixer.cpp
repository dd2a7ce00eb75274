/*
 * Turns sampled clips into one by-name pose by way of arrays addressed by index. LayoutOf fixes
 * the channels for a set of clips, Reset clears a ChannelPose to that layout, MixClip blends clips
 * into it, OverridePose stacks another ChannelPose on top, and Publish copies the result to the
 * AnimationPose. Weights carry the state between these calls: above 0 the channel's value counts,
 * at 0 it is a leftover that must not be read. Poses that are combined must share one layout,
 * since their arrays are matched by index alone.
 */
#include "engine/animation/detail/PoseMixer.h"

#include <algorithm>
#include <map>

namespace ragduel::engine::animation::detail {

namespace {

// Needs `names` sorted and `name` among them; for an absent name lower_bound would give the index
// of a neighbour or one past the end. LayoutOf meets this by collecting the names from the same
// clips it then looks up.
int ChannelOf(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int>(std::lower_bound(names.begin(), names.end(), name) - names.begin());
}

// Names sorted and without repeats.
void Settle(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

// (channel, track) pairs by channel, keeping the last track of each channel.
void KeepLast(std::vector<std::pair<int, int>>& pairs) {
  // Later assignments overwrite earlier ones: (3,0), (1,1), (3,2) comes out as (1,1), (3,2).
  std::map<int, int> last;
  for (const auto& [channel, track] : pairs) last[channel] = track;
  pairs.assign(last.begin(), last.end());
}

}  // namespace

ChannelLayout LayoutOf(const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
  ChannelLayout layout;
  for (const auto& clip : clips) {
    if (!clip) continue;
    for (const BoneTrack& track : clip->bones) layout.bones.push_back(track.bone);
    for (const FloatTrack& track : clip->floats) layout.floats.push_back(track.property);
  }
  Settle(layout.bones);
  Settle(layout.floats);
  // Indices are final only once both name lists are settled, hence the second pass. A null clip
  // still gets its empty entry, so `layout.clips` stays parallel to the clip slots.
  for (const auto& clip : clips) {
    ClipChannels& channels = layout.clips.emplace_back();
    if (!clip) continue;
    for (std::size_t i = 0; i < clip->bones.size(); ++i)
      channels.bones.emplace_back(ChannelOf(layout.bones, clip->bones[i].bone), static_cast<int>(i));
    for (std::size_t i = 0; i < clip->floats.size(); ++i)
      channels.floats.emplace_back(ChannelOf(layout.floats, clip->floats[i].property), static_cast<int>(i));
    KeepLast(channels.bones);
    KeepLast(channels.floats);
  }
  return layout;
}

void ChannelPose::Reset(const ChannelLayout& layout) {
  // Old values survive the resize; zeroing the weights is what marks them as not animated.
  bones.resize(layout.bones.size());
  boneWeights.assign(layout.bones.size(), 0.0f);
  floats.resize(layout.floats.size());
  floatWeights.assign(layout.floats.size(), 0.0f);
  rootPosition.reset();
  rootWeight = 0.0f;
}

void MixClip(ChannelPose& mix, const AnimationClip& clip, const ClipChannels& channels, float time, float weight) {
  // Written as a negation so that a NaN weight is turned away too.
  if (!(weight > 0.0f)) return;
  for (const auto& [channel, track] : channels.bones) {
    const Quat rotation = clip.bones[static_cast<std::size_t>(track)].Sample(time);
    float& total = mix.boneWeights[static_cast<std::size_t>(channel)];
    Quat& slot = mix.bones[static_cast<std::size_t>(channel)];
    // The first clip on a channel replaces the slot outright, because after Reset it may still
    // hold a value from an earlier mix.
    const bool first = !(total > 0.0f);
    total += weight;
    slot = first ? rotation : glm::slerp(slot, rotation, weight / total);
  }
  for (const auto& [channel, track] : channels.floats) {
    const float value = clip.floats[static_cast<std::size_t>(track)].curve.Evaluate(time);
    float& total = mix.floatWeights[static_cast<std::size_t>(channel)];
    float& slot = mix.floats[static_cast<std::size_t>(channel)];
    const bool first = !(total > 0.0f);
    total += weight;
    // Running mean: value 0 at weight 1, then 10 at weight 3, gives 0 + 10 * 3/4 = 7.5; adding 20
    // at weight 4 gives 7.5 + 12.5 * 4/8 = 13.75, the same as 110 / 8.
    if (first)
      slot = value;
    else
      slot += (value - slot) * (weight / total);
  }
  // The root has its own total, so clips without root keys do not dilute it.
  if (!clip.rootPosition.empty()) {
    const Vec3 root = clip.SampleRoot(time);
    mix.rootWeight += weight;
    if (!mix.rootPosition)
      mix.rootPosition = root;
    else
      mix.rootPosition = glm::mix(*mix.rootPosition, root, weight / mix.rootWeight);
  }
}

void OverridePose(ChannelPose& base, const ChannelPose& layer, float weight) {
  if (!(weight > 0.0f)) return;
  if (weight > 1.0f) weight = 1.0f;
  for (std::size_t i = 0; i < layer.bones.size(); ++i) {
    if (!(layer.boneWeights[i] > 0.0f)) continue;
    // Where the base has no value there is nothing to blend from, so the layer's is taken whole
    // whatever `weight` is, and the base weight becomes 1 to mark the channel animated.
    if (base.boneWeights[i] > 0.0f) {
      base.bones[i] = glm::slerp(base.bones[i], layer.bones[i], weight);
    } else {
      base.bones[i] = layer.bones[i];
      base.boneWeights[i] = 1.0f;
    }
  }
  for (std::size_t i = 0; i < layer.floats.size(); ++i) {
    if (!(layer.floatWeights[i] > 0.0f)) continue;
    if (base.floatWeights[i] > 0.0f) {
      base.floats[i] += (layer.floats[i] - base.floats[i]) * weight;
    } else {
      base.floats[i] = layer.floats[i];
      base.floatWeights[i] = 1.0f;
    }
  }
  if (layer.rootPosition) {
    if (!base.rootPosition)
      base.rootPosition = layer.rootPosition;
    else
      base.rootPosition = glm::mix(*base.rootPosition, *layer.rootPosition, weight);
  }
}

namespace {

// Whether the entries written last time are exactly the channels animated now.
template <class T>
bool SameChannels(const std::vector<T*>& entries, const std::vector<float>& weights) {
  // Compares only counts and which channels are animated, not names, so a new layout of the same
  // shape would pass; that is why Invalidate must be called when the layout changes.
  if (entries.size() != weights.size()) return false;
  for (std::size_t i = 0; i < weights.size(); ++i)
    if ((entries[i] != nullptr) != (weights[i] > 0.0f)) return false;
  return true;
}

template <class T>
void Rebuild(std::map<std::string, T>& entries, std::vector<T*>& slots, const std::vector<std::string>& names,
             const std::vector<T>& values, const std::vector<float>& weights) {
  // Clearing leaves the old slot pointers dangling, so they are reset at once. Map nodes do not
  // move, so each pointer stays good while later entries go in, and sorted names make the end hint
  // right.
  entries.clear();
  slots.assign(names.size(), nullptr);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (weights[i] > 0.0f) slots[i] = &entries.emplace_hint(entries.end(), names[i], values[i])->second;
}

template <class T>
void WriteInPlace(const std::vector<T*>& slots, const std::vector<T>& values) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i]) *slots[i] = values[i];
}

}  // namespace

void PosePublisher::Publish(const ChannelPose& mixed, const ChannelLayout& layout, AnimationPose& pose) {
  // The cached pointers lead into the maps of the last rebuilt `pose`. Until Invalidate, callers
  // must pass that same pose and leave its entries in place.
  if (_valid && SameChannels(_bones, mixed.boneWeights) && SameChannels(_floats, mixed.floatWeights)) {
    WriteInPlace(_bones, mixed.bones);
    WriteInPlace(_floats, mixed.floats);
  } else {
    Rebuild(pose.boneRotations, _bones, layout.bones, mixed.bones, mixed.boneWeights);
    Rebuild(pose.floats, _floats, layout.floats, mixed.floats, mixed.floatWeights);
    _valid = true;
    ++_version;
  }
  pose.rootPosition = mixed.rootPosition;
}

}  // namespace ragduel::engine::animation::detail
