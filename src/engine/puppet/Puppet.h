#pragma once
// Puppet: an active ragdoll. Each bone is a rigid body jointed to its parent; every substep its
// muscle (velocity motors on the joint, capped at the bone's strength) turns it toward the
// animated local rotation, and its pin (a PD force toward the animated bone's centre of mass,
// gravity fed forward so it does not sag) pulls it to the animated place.
//
// States:                    muscles and pins        simulation
//   Alive                    full (times each hold)  on
//   Dead         (Kill)      0, weak joint friction  on: the body collapses
//   Resurrecting (Resurrect) ramping 0 -> full       on; becomes Alive at the end of the ramp
// Disabled mode (SetDisabled(true)) is independent of the state: bodies leave the simulation and
// take the animated placement every step; leaving it teleports every body to the animated pose
// with the animated velocities.
// A muscle hit lowers the struck muscle's hold (0..1) by the unpin amount and its neighbours' by
// a share of it; holds recover at a fixed rate.
//
// Lifetime: the bone objects belong to the puppet (destroyed with it). Order within a fixed step:
// FixedUpdate samples the pose source; the physics world then calls OnSubstep per substep.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/HumanoidDef.h"
#include "engine/puppet/PuppetPose.h"

namespace ragduel::engine::puppet {

enum class PuppetState { Alive, Dead, Resurrecting };

class Puppet : public Component, public physics::IStepListener {
 public:
  // `bodies` in bone order, each already carrying its colliders; the joints are made here.
  Puppet(HumanoidDef def, std::vector<physics::Rigidbody*> bodies);
  ~Puppet() override;

  const HumanoidDef& Def() const { return _def; }
  int MuscleCount() const { return static_cast<int>(_muscles.size()); }
  int MuscleIndex(std::string_view boneName) const;  // -1 when there is none
  physics::Rigidbody* MuscleBody(int muscle) const { return _muscles.at(static_cast<std::size_t>(muscle)).body.Get(); }
  // Where the animated pose wants this bone's centre of mass, as of the last step.
  Vec3 AnimatedCenterOfMass(int muscle) const { return _muscles.at(static_cast<std::size_t>(muscle)).targetCom; }
  float Hold(int muscle) const { return _muscles.at(static_cast<std::size_t>(muscle)).hold; }

  // Not owned; clear it (nullptr) before the source goes. Without one the puppet holds the bind
  // pose at its own object's placement.
  void SetPoseSource(IPoseSource* source) { _poseSource = source; }

  // `unpin` in [0, 1] (larger loosens more); `impulse` in newton-seconds at a world position.
  void MuscleHit(int muscle, float unpin, Vec3 impulse, Vec3 position);

  PuppetState State() const { return _state; }
  void Kill();
  void Resurrect();
  bool IsDisabled() const { return _disabled; }
  void SetDisabled(bool disabled);
  // Moves the animated root there and every body onto the animated pose, at rest.
  void Teleport(Vec3 position, Quat rotation);

  void OnSubstep(float seconds) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  struct Muscle {
    Ref<physics::Rigidbody> body;
    std::unique_ptr<physics::Joint> joint;  // none for the first bone
    int parent = -1;
    float hold = 1.0f;
    Vec3 targetPosition{0.0f};  // animated joint (object origin), world
    Quat targetRotation = IdentityQuat();
    Vec3 targetCom{0.0f};
    Vec3 targetVelocity{0.0f};  // of the animated centre of mass
    Vec3 targetAngles{0.0f};    // joint angles of the animated local rotation
  };

  // Animated placements of every bone from the pose; `seconds` since the last sample (0 resets
  // the animated velocities).
  void SampleTargets(float seconds);
  void PlaceBodiesOnTargets(bool withVelocities);
  float Strength() const;  // 0..1 of muscles and pins for the current state

  HumanoidDef _def;
  std::vector<Muscle> _muscles;
  PuppetPose _pose;
  IPoseSource* _poseSource = nullptr;
  PuppetState _state = PuppetState::Alive;
  float _ramp = 1.0f;  // 0..1 through a resurrection
  bool _disabled = false;
  bool _sampled = false;
  physics::PhysicsWorld* _world = nullptr;  // listening while enabled
};

}  // namespace ragduel::engine::puppet
