/*
 * Copies animated bone rotations into a puppet's pose, matching by name once and by index
 * afterwards. The constructor records the bone order and attaches the object to the puppet;
 * WritePose refills its cached pointers when the animator's entries change; OnDestroy detaches it.
 */
#include "scenes/AnimatorPoseSource.h"

namespace ragduel::scenes {

AnimatorPoseSource::AnimatorPoseSource(engine::animation::Animator& animator, engine::puppet::Puppet& puppet)
    : _animator(animator), _puppet(puppet) {
  for (const engine::puppet::BoneDef& bone : puppet.Def().bones) _boneNames.push_back(bone.name);
  puppet.SetPoseSource(this);
}

void AnimatorPoseSource::WritePose(engine::puppet::PuppetPose& pose) {
  const engine::animation::Animator* animator = _animator.Get();
  if (!animator) return;
  // The cached pointers lead into the animator's own map and must be found again before use once
  // its entries change. The size test forces the first lookup, when the version may still equal
  // the initial 0.
  if (animator->PoseEntriesVersion() != _entriesVersion || _rotations.size() != _boneNames.size()) {
    const auto& rotations = animator->CurrentPose().boneRotations;
    _rotations.clear();
    for (const std::string& bone : _boneNames) {
      auto found = rotations.find(bone);
      _rotations.push_back(found != rotations.end() ? &found->second : nullptr);
    }
    _entriesVersion = animator->PoseEntriesVersion();
  }
  for (std::size_t i = 0; i < _rotations.size() && i < pose.localRotations.size(); ++i)
    if (_rotations[i]) pose.localRotations[i] = *_rotations[i];
}

void AnimatorPoseSource::OnDestroy() {
  // The puppet may be destroyed first, and then there is nothing to detach from.
  if (engine::puppet::Puppet* puppet = _puppet.Get()) puppet->SetPoseSource(nullptr);
}

}  // namespace ragduel::scenes
