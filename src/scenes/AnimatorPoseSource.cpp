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
  const auto& rotations = animator->CurrentPose().boneRotations;
  for (std::size_t i = 0; i < _boneNames.size() && i < pose.localRotations.size(); ++i)
    if (auto found = rotations.find(_boneNames[i]); found != rotations.end()) pose.localRotations[i] = found->second;
}

void AnimatorPoseSource::OnDestroy() {
  if (engine::puppet::Puppet* puppet = _puppet.Get()) puppet->SetPoseSource(nullptr);
}

}  // namespace ragduel::scenes
