#pragma once
// Joint: a ball joint with angular limits and per-axis velocity motors between two bodies (a
// six-degree spring constraint with its linear axes locked). Angles are the XYZ Euler angles of
// the child's joint frame relative to the parent's.
// Lifetime: owned by its creator. Destroying or unregistering either body makes the joint inert
// (it no longer acts and reports zero angles); the joint must not outlive its PhysicsWorld's
// scene teardown by being used afterwards.
#include <memory>

#include "engine/core/Math.h"

class btGeneric6DofSpring2Constraint;

namespace ragduel::engine::physics {

class Rigidbody;
class PhysicsWorld;

struct JointDef {
  Rigidbody* parent = nullptr;  // not owned
  Rigidbody* child = nullptr;   // not owned
  // The joint's frame in each object's local frame (the pivot and its axes).
  Vec3 anchorInParent{0.0f};
  Quat frameInParent = IdentityQuat();
  Vec3 anchorInChild{0.0f};
  Quat frameInChild = IdentityQuat();
  Vec3 lowerAngles{-1.0f};  // radians; the Y range must lie within (-pi/2, pi/2)
  Vec3 upperAngles{1.0f};
  // Error reduction on the locked linear axes: high, so hard blows do not pull the joint apart.
  float stopErp = 0.8f;
  bool collideConnected = false;
};

class Joint {
 public:
  explicit Joint(const JointDef& def);
  ~Joint();
  Joint(const Joint&) = delete;
  Joint& operator=(const Joint&) = delete;

  const JointDef& Def() const { return _def; }
  bool IsActive() const;  // both bodies registered and simulated, and the joint enabled

  // Current angles (radians); zero when inert.
  Vec3 Angles() const;
  // The angles the joint reads when the child object's rotation relative to the parent object's
  // is `childInParent`: what a muscle aims its motors at.
  Vec3 AnglesFor(Quat childInParent) const;
  // Velocity motors on the three angular axes: target velocities (rad/s) and the largest torque
  // each may use (N·m). A zero target with a small torque acts as joint friction.
  void SetMotors(Vec3 targetVelocity, Vec3 maxTorque);
  void SetEnabled(bool enabled);

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  void Build();    // (re)creates the constraint from the bodies' current centres of mass
  void Release();  // removes and frees the constraint

  JointDef _def;
  bool _enabled = true;
  PhysicsWorld* _world = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> _constraint;
  bool _inWorld = false;
};

}  // namespace ragduel::engine::physics
