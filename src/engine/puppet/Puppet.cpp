/*
 * Makes a set of jointed rigid bodies follow an animated pose while still reacting to physics.
 * Each fixed step samples the pose into per-muscle targets; each physics substep then drives the
 * joints with motors and pulls the bodies to their places with pin forces. Two factors scale that
 * drive: a hold per muscle, lowered by hits and regained over time, and a strength for the whole
 * puppet, set by its life state. While disabled, the bodies are simply placed on the targets.
 */
#include "engine/puppet/Puppet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ragduel::engine::puppet {

using physics::ForceMode;
using physics::Joint;
using physics::JointDef;
using physics::Rigidbody;

Puppet::Puppet(HumanoidDef def, std::vector<Rigidbody*> bodies) : _def(std::move(def)) {
  RAGDUEL_ASSERT(bodies.size() == _def.bones.size(), "one body per bone");
  _muscles.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const BoneDef& bone = _def.bones[i];
    Muscle& muscle = _muscles[i];
    muscle.body = Ref<Rigidbody>(bodies[i]);
    muscle.parent = bone.parent;
    // The first bone has no joint; only its pin and the turning torque in OnSubstep hold it.
    if (bone.parent < 0) continue;
    // The bind pose has every bone aligned with the root, so each joint's frame is its parent's
    // axes at the child's origin.
    muscle.joint = std::make_unique<Joint>(JointDef{.parent = bodies[static_cast<std::size_t>(bone.parent)],
                                                    .child = bodies[i],
                                                    .anchorInParent = bone.offset,
                                                    .lowerAngles = glm::radians(bone.lowerLimit),
                                                    .upperAngles = glm::radians(bone.upperLimit)});
  }
}

Puppet::~Puppet() = default;

int Puppet::MuscleIndex(std::string_view boneName) const {
  for (std::size_t i = 0; i < _def.bones.size(); ++i)
    if (_def.bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

void Puppet::OnEnable() {
  _world = &physics::PhysicsWorld::Current();
  _world->AddStepListener(*this);
  // Targets from before a disable are stale, so the next fixed step must not derive a velocity
  // from them.
  _sampled = false;
}

void Puppet::OnDisable() {
  // The world may have gone first (teardown in any order): only a living world is told.
  if (_world && physics::PhysicsWorld::TryCurrent() == _world) _world->RemoveStepListener(*this);
  _world = nullptr;
}

// The bone objects are not children of the character, so the puppet has to destroy them itself.
void Puppet::OnDestroy() {
  for (Muscle& muscle : _muscles) {
    muscle.joint.reset();
    if (Rigidbody* body = muscle.body.Get()) Destroy(body->GetGameObject());
  }
}

float Puppet::Strength() const {
  switch (_state) {
    case PuppetState::Alive:
      return 1.0f;
    case PuppetState::Dead:
      return 0.0f;
    case PuppetState::Resurrecting:
      return _ramp;
  }
  return 1.0f;
}

// Walks the bones once, parents first, turning local rotations into world targets. Passing 0
// seconds gives zero target velocities, for the first sample and after jumps.
void Puppet::SampleTargets(float seconds) {
  const std::size_t count = _muscles.size();
  _pose.rootPosition = GetTransform().Position();
  _pose.rootRotation = GetTransform().Rotation();
  _pose.localRotations.assign(count, IdentityQuat());
  if (_poseSource) _poseSource->WritePose(_pose);
  // The pose source can change the vector's size; this restores one rotation per muscle before the
  // loop indexes it.
  _pose.localRotations.resize(count, IdentityQuat());
  for (std::size_t i = 0; i < count; ++i) {
    Muscle& m = _muscles[i];
    const bool root = m.parent < 0;
    const Vec3 parentPosition = root ? _pose.rootPosition : _muscles[static_cast<std::size_t>(m.parent)].targetPosition;
    const Quat parentRotation = root ? _pose.rootRotation : _muscles[static_cast<std::size_t>(m.parent)].targetRotation;
    const Quat local = glm::normalize(_pose.localRotations[i]);
    m.targetPosition = parentPosition + parentRotation * _def.bones[i].offset;
    m.targetRotation = glm::normalize(parentRotation * local);
    const Rigidbody* body = m.body.Get();
    // The centre of mass is tracked rather than the joint, because the pin force in OnSubstep acts
    // there.
    const Vec3 com = m.targetPosition + m.targetRotation * (body ? body->LocalCenterOfMass() : Vec3(0.0f));
    // Must run before targetCom is overwritten. A centre that moved 0.02 m in a 0.02 s step gives
    // 1 m/s.
    m.targetVelocity = seconds > 0.0f ? (com - m.targetCom) / seconds : Vec3(0.0f);
    m.targetCom = com;
    if (m.joint) m.targetAngles = m.joint->AnglesFor(local);
  }
}

void Puppet::FixedUpdate() {
  const float seconds = Time::FixedDeltaTime();
  SampleTargets(_sampled ? seconds : 0.0f);
  _sampled = true;
  // At the default 0.8 per second, a fully loosened muscle needs 1.25 s to regain its hold. This
  // runs in every state, dead included.
  for (Muscle& muscle : _muscles) muscle.hold = std::min(1.0f, muscle.hold + _def.recoveryPerSecond * seconds);
  if (_state == PuppetState::Resurrecting) {
    _ramp = _def.resurrectSeconds > 0.0f ? _ramp + seconds / _def.resurrectSeconds : 1.0f;
    if (_ramp >= 1.0f) {
      _ramp = 1.0f;
      _state = PuppetState::Alive;
    }
  }
  if (_disabled) PlaceBodiesOnTargets(false);
}

// Does nothing until a first sample exists, since the targets would be meaningless.
void Puppet::OnSubstep(float seconds) {
  if (_disabled || !_sampled) return;
  const float strength = Strength();
  const Vec3 gravity = _world ? _world->Def().gravity : Vec3(0.0f);
  for (std::size_t i = 0; i < _muscles.size(); ++i) {
    Muscle& m = _muscles[i];
    Rigidbody* body = m.body.Get();
    if (!body || !body->IsSimulated()) continue;
    const BoneDef& bone = _def.bones[i];
    if (m.joint) {
      if (_state == PuppetState::Dead) {
        m.joint->SetMotors(Vec3(0.0f), Vec3(_def.deadFriction));
      } else {
        // Aim to close the angle error within this substep, as fast as the muscle allows.
        const Vec3 speed =
            glm::clamp((m.targetAngles - m.joint->Angles()) / seconds, -_def.maxMuscleSpeed, _def.maxMuscleSpeed);
        // Friction is the floor, so even a muscle with no hold resists a little. A chest at 300
        // N·m with strength 0.5 and hold 0.4 gets 60 N·m.
        const float torque = std::max(bone.strength * strength * m.hold, _def.deadFriction);
        m.joint->SetMotors(speed, Vec3(torque));
      }
    }
    const float weight = bone.pinWeight * strength * m.hold;
    // A dead puppet has strength 0 and stops here, so its bodies get no pin force and fall under
    // gravity.
    if (weight <= 0.0f) continue;
    const float mass = body->SimulatedMass();
    // A spring and damper towards the moving target. With the default gain, 0.1 m of error at
    // matching velocity asks for 40 m/s², which the cap below cuts to 29.43 without changing its
    // direction.
    Vec3 acceleration = _def.pinGain * (m.targetCom - body->WorldCenterOfMass()) +
                        _def.pinDamping * (m.targetVelocity - body->Velocity());
    const float size = glm::length(acceleration);
    if (size > _def.maxPinAcceleration) acceleration *= _def.maxPinAcceleration / size;
    // Gravity is subtracted after the cap, so cancelling it does not use up the pin's allowance. A
    // weight of 0.5 cancels only half of it.
    body->AddForce(weight * mass * (acceleration - gravity));
    if (m.parent >= 0) continue;
    // The first bone has no joint to turn it: hold its rotation too.
    Quat error = m.targetRotation * glm::inverse(body->GetTransform().Rotation());
    // A quaternion and its negative are the same rotation; a positive w picks the short way, so an
    // error of 350 degrees becomes 10 degrees the other way.
    if (error.w < 0.0f) error = -error;
    // Rounding can push w slightly past 1, where acos would return NaN.
    const float angle = 2.0f * std::acos(std::clamp(error.w, -1.0f, 1.0f));
    const Vec3 axis = angle > 1e-5f ? glm::normalize(Vec3(error.x, error.y, error.z)) : Vec3(0.0f);
    const Vec3 turn = _def.rootTurnGain * angle * axis - _def.rootTurnDamping * body->AngularVelocity();
    body->AddTorque(weight * turn, ForceMode::Acceleration);
  }
}

// Bodies outside the simulation are moved through their transforms and take no velocity, whatever
// the flag says.
void Puppet::PlaceBodiesOnTargets(bool withVelocities) {
  for (Muscle& m : _muscles) {
    Rigidbody* body = m.body.Get();
    if (!body) continue;
    if (!body->IsSimulated()) {
      body->GetTransform().SetPositionAndRotation(m.targetPosition, m.targetRotation);
      continue;
    }
    body->Teleport(m.targetPosition, m.targetRotation);
    if (withVelocities) body->SetVelocity(m.targetVelocity);
  }
}

void Puppet::MuscleHit(int muscle, float unpin, Vec3 impulse, Vec3 position) {
  RAGDUEL_ASSERT(muscle >= 0 && muscle < MuscleCount(), "muscle index out of range");
  unpin = std::clamp(unpin, 0.0f, 1.0f);
  auto loosen = [](Muscle& m, float amount) { m.hold = std::max(0.0f, m.hold - amount); };
  Muscle& struck = _muscles[static_cast<std::size_t>(muscle)];
  loosen(struck, unpin);
  // The pointer difference is the other muscle's index, which finds the parent; the first test
  // finds the children. With unpin 0.6 and the default share, a struck forearm loses 0.6 and the
  // upper arm and hand 0.3 each.
  for (Muscle& other : _muscles)
    if (&other != &struck && (other.parent == muscle || struck.parent == static_cast<int>(&other - _muscles.data())))
      loosen(other, unpin * _def.neighbourUnpin);
  if (Rigidbody* body = struck.body.Get()) body->AddForceAtPosition(impulse, position, ForceMode::Impulse);
}

void Puppet::Kill() {
  _state = PuppetState::Dead;
  _ramp = 0.0f;
}

// Strength climbs from 0 in FixedUpdate. Holds are not reset, so a muscle loosened earlier stays
// weaker until its own recovery is done.
void Puppet::Resurrect() {
  if (_state != PuppetState::Dead) return;
  _state = PuppetState::Resurrecting;
  _ramp = 0.0f;
}

void Puppet::SetDisabled(bool disabled) {
  if (_disabled == disabled) return;
  _disabled = disabled;
  for (Muscle& m : _muscles) {
    if (m.joint) m.joint->SetEnabled(!disabled);
    // Must precede the placement below, which chooses between transform and teleport by whether
    // the body is simulated.
    if (Rigidbody* body = m.body.Get()) body->SetSimulated(!disabled);
  }
  if (!_sampled) SampleTargets(0.0f);
  // Both ways the body shows the animated pose; coming back it also moves as the animation does.
  PlaceBodiesOnTargets(!disabled);
}

void Puppet::Teleport(Vec3 position, Quat rotation) {
  GetTransform().SetPositionAndRotation(position, rotation);
  // Sampling with 0 seconds keeps the jump out of the velocities: 5 m in a 0.02 s step would
  // otherwise read as 250 m/s. The next fixed step measures from the new place.
  SampleTargets(0.0f);
  _sampled = true;
  PlaceBodiesOnTargets(false);
}

}  // namespace ragduel::engine::puppet
