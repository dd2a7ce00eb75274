/*
 * Turns a joint definition into a Bullet six-degree constraint with locked linear axes and motors
 * on the angular ones. The constructor only links the joint to its bodies and the world; the
 * constraint appears when the world next refreshes its structure and calls Build. Release drops it
 * again when a body goes, and until a rebuild the joint reads zero angles and ignores motor
 * commands.
 */
#include "engine/physics/Joint.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/WorldState.h"

namespace ragduel::engine::physics {

using detail::FromBt;
using detail::ToBt;

Joint::Joint(const JointDef& def) : _def(def) {
  RAGDUEL_ASSERT(def.parent && def.child && def.parent != def.child, "a joint needs two different bodies");
  RAGDUEL_ASSERT(!def.parent->IsAttached() && !def.child->IsAttached(), "joints connect bodies simulated on their own");
  RAGDUEL_ASSERT(def.lowerAngles.y > -1.5f && def.upperAngles.y < 1.5f,
                 "the Y angle range must lie within (-pi/2, pi/2)");
  _def.parent->_joints.push_back(this);
  _def.child->_joints.push_back(this);
  PhysicsWorld::Current().Register(*this);
}

Joint::~Joint() {
  // The constraint goes first, because it refers to both Bullet bodies and may still be in the
  // world.
  Release();
  for (Rigidbody* body : {_def.parent, _def.child})
    if (body) std::erase(body->_joints, this);
  if (_world) _world->Unregister(*this);
}

bool Joint::IsActive() const { return _constraint && _inWorld && _enabled; }

void Joint::Build() {
  detail::BodyState& a = *_def.parent->_state;
  detail::BodyState& b = *_def.child->_state;
  // Bullet places a body by its centre of mass and principal axes, not by the object's origin.
  // With an unrotated `principal` at height 0.3, an anchor at height 0.5 becomes 0.2.
  const btTransform frameA = a.principal.inverse() * ToBt(_def.anchorInParent, _def.frameInParent);
  const btTransform frameB = b.principal.inverse() * ToBt(_def.anchorInChild, _def.frameInChild);
  // Updating the frames in place keeps the limits and the current motor settings.
  if (_constraint) {
    _constraint->setFrames(frameA, frameB);
    return;
  }
  _constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a.body, *b.body, frameA, frameB, RO_XYZ);
  _constraint->setLinearLowerLimit(btVector3(0, 0, 0));
  _constraint->setLinearUpperLimit(btVector3(0, 0, 0));
  _constraint->setAngularLowerLimit(ToBt(_def.lowerAngles));
  _constraint->setAngularUpperLimit(ToBt(_def.upperAngles));
  // Parameters 0 to 2 are the linear axes, 3 to 5 the angular ones. The motors start with no
  // force, so they do nothing until SetMotors.
  for (int axis = 0; axis < 3; ++axis) {
    _constraint->setParam(BT_CONSTRAINT_STOP_ERP, _def.stopErp, axis);
    _constraint->enableMotor(3 + axis, true);
    _constraint->setTargetVelocity(3 + axis, 0.0f);
    _constraint->setMaxMotorForce(3 + axis, 0.0f);
  }
}

void Joint::Release() {
  if (_constraint && _inWorld && _world) _world->_state->world.removeConstraint(_constraint.get());
  _inWorld = false;
  _constraint.reset();
}

Vec3 Joint::Angles() const {
  if (!_constraint) return Vec3(0.0f);
  // getAngle returns cached values, so they are recomputed from the bodies' present placements
  // first.
  _constraint->calculateTransforms();
  return {_constraint->getAngle(0), _constraint->getAngle(1), _constraint->getAngle(2)};
}

Vec3 Joint::AnglesFor(Quat childInParent) const {
  // The child's joint frame seen from the parent's, as the constraint measures it; `frameInParent
  // * inverse(frameInChild)` therefore gives zero angles.
  const Quat relative = glm::inverse(_def.frameInParent) * childInParent * _def.frameInChild;
  btVector3 angles;
  btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(relative)), angles);
  return FromBt(angles);
}

void Joint::SetMotors(Vec3 targetVelocity, Vec3 maxTorque) {
  // Nothing is stored for later: a constraint created afterwards starts with idle motors.
  if (!_constraint) return;
  for (int axis = 0; axis < 3; ++axis) {
    _constraint->setTargetVelocity(3 + axis, targetVelocity[axis]);
    _constraint->setMaxMotorForce(3 + axis, maxTorque[axis]);
  }
}

void Joint::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The constraint enters or leaves the Bullet world at the next structure sync, not here.
  if (_world) _world->MarkStructureDirty();
}

}  // namespace ragduel::engine::physics
