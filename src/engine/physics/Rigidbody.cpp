/*
 * Connects a game object to its Bullet body. Setters store their value in _def and mark the
 * world's structure dirty. Velocity and force calls find the body that carries this one and sync
 * the structure before they touch the Bullet state, so earlier changes are taken in first. An
 * attached body works through its carrier's state.
 */
#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyState.h"

namespace ragduel::engine::physics {

using detail::FromBt;
using detail::ToBt;

Rigidbody::Rigidbody(RigidbodyDef def) : _def(def) {
  RAGDUEL_ASSERT(def.mass > 0.0f || def.attachToParent, "a body simulated on its own needs a positive mass");
}

Rigidbody::~Rigidbody() {
  // Disable, destroy and the destructor each try this; _world is set only while registered, so an
  // unregistered body skips it.
  if (_world) _world->Unregister(*this);
  // Joints outlive their bodies inertly: they must not reach this memory again.
  for (Joint* joint : _joints) {
    joint->Release();
    if (joint->_def.parent == this) joint->_def.parent = nullptr;
    if (joint->_def.child == this) joint->_def.child = nullptr;
  }
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Rigidbody::OnDisable() {
  if (_world) _world->Unregister(*this);
}

void Rigidbody::OnDestroy() {
  if (_world) _world->Unregister(*this);
}

Rigidbody* Rigidbody::ParentBody() const {
  for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* body = t->GetGameObject().GetComponent<Rigidbody>()) return body;
  return nullptr;
}

// Climbs one attachment at a time to the first body not marked as attached: a guard on a sword in
// a hand yields the hand.
Rigidbody* Rigidbody::SimulationRoot() const {
  const Rigidbody* body = this;
  while (body->_def.attachToParent) {
    Rigidbody* parent = body->ParentBody();
    if (!parent) break;  // attached to nothing: simulated on its own
    body = parent;
  }
  return const_cast<Rigidbody*>(body);
}

void Rigidbody::MarkDirty() {
  if (_world) _world->MarkStructureDirty();
}

void Rigidbody::SetMass(float mass) {
  // The negated comparison refuses NaN as well; a refused mass leaves the old one in place.
  if (!(mass > 0.0f) && SimulationRoot() == this) {
    Log::Error("physics",
               "Rigidbody '" + GetGameObject().Name() + "': mass must be positive, got " + std::to_string(mass));
    return;
  }
  // Only an attached body gets here without a positive mass: -2 is stored as 0.
  _def.mass = mass > 0.0f ? mass : 0.0f;
  MarkDirty();
}

float Rigidbody::SimulatedMass() const {
  Rigidbody* root = SimulationRoot();
  if (_world) _world->SyncStructure();
  // An attached body reports its own mass; the compound's total is read from its root.
  if (root != this || !_state) return _def.mass;
  return _state->simulatedMass;
}

void Rigidbody::SetKinematic(bool kinematic) {
  _def.kinematic = kinematic;
  MarkDirty();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _def.useGravity = useGravity;
  MarkDirty();
}

void Rigidbody::SetContinuousCollision(bool enabled) {
  _def.continuousCollision = enabled;
  MarkDirty();
}

void Rigidbody::SetDamping(float linear, float angular) {
  _def.linearDamping = linear;
  _def.angularDamping = angular;
  MarkDirty();
}

Vec3 Rigidbody::Velocity() const {
  Rigidbody* root = SimulationRoot();
  if (root != this) return root->PointVelocity(WorldCenterOfMass());
  if (_world) _world->SyncStructure();
  return _state && _state->inWorld ? FromBt(_state->body->getLinearVelocity()) : Vec3(0.0f);
}

// Called on an attached body, this sets the velocity of the whole compound at the compound's
// centre of mass.
void Rigidbody::SetVelocity(Vec3 velocity) {
  Rigidbody* root = SimulationRoot();
  if (_world) _world->SyncStructure();
  if (root->_state) root->_state->body->setLinearVelocity(ToBt(velocity));
}

Vec3 Rigidbody::AngularVelocity() const {
  Rigidbody* root = SimulationRoot();
  if (_world) _world->SyncStructure();
  return root->_state && root->_state->inWorld ? FromBt(root->_state->body->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
  Rigidbody* root = SimulationRoot();
  if (_world) _world->SyncStructure();
  if (root->_state) root->_state->body->setAngularVelocity(ToBt(angularVelocity));
}

Vec3 Rigidbody::PointVelocity(Vec3 worldPoint) const {
  Rigidbody* root = SimulationRoot();
  if (_world) _world->SyncStructure();
  if (!root->_state || !root->_state->inWorld) return Vec3(0.0f);
  const btRigidBody& body = *root->_state->body;
  // Bullet adds angular velocity × offset to the linear velocity, the offset being in world axes
  // from the centre of mass. A body at rest spinning at 2 rad/s about z moves at 1 m/s along y at
  // a point 0.5 m along x.
  return FromBt(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
}

Vec3 Rigidbody::LocalCenterOfMass() const {
  if (_world) _world->SyncStructure();
  if (SimulationRoot() == this && _state) return FromBt(_state->principal.getOrigin());
  return _localCenterOfMass;
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  if (_world) _world->SyncStructure();
  if (SimulationRoot() == this && _state) return FromBt(_state->body->getCenterOfMassPosition());
  return GetTransform().TransformPoint(_localCenterOfMass);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  Rigidbody* root = SimulationRoot();
  if (_world) _world->SyncStructure();
  // Aiming at the root's centre of mass makes the arm zero, so no torque arises. The zero fallback
  // is harmless: without a state AddForceAtPosition returns early.
  AddForceAtPosition(force, root->_state ? FromBt(root->_state->body->getCenterOfMassPosition()) : Vec3(0.0f), mode);
}

detail::BodyState* Rigidbody::DrivenState() const {
  Rigidbody* root = SimulationRoot();
  if (_world) _world->SyncStructure();
  detail::BodyState* state = root->_state.get();
  return state && state->inWorld && !root->_def.kinematic ? state : nullptr;
}

bool Rigidbody::InStep() const {
  const Rigidbody* root = SimulationRoot();
  return root->_world && root->_world->_inStep;
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  detail::BodyState* state = DrivenState();
  if (!state) return;
  btRigidBody& body = *state->body;
  btVector3 f = ToBt(force);
  // These modes ignore mass, so scale by the whole compound's: 10 m/s² on 3 kg becomes 30 N.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= state->simulatedMass;
  const btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
    body.applyImpulse(f, arm);
  } else if (InStep()) {
    body.applyForce(f, arm);  // inside a substep: this substep only
  } else {
    // The arm is turned into a torque now, so motion during later substeps does not change it.
    state->pendingForce += f;
    state->pendingTorque += arm.cross(f);
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  detail::BodyState* state = DrivenState();
  if (!state) return;
  btRigidBody& body = *state->body;
  btVector3 t = ToBt(torque);
  // Inverting the world inverse inertia gives the inertia, which turns angular acceleration into
  // torque: 4 rad/s² at 0.5 kg·m² needs 2 N·m.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
    t = body.getInvInertiaTensorWorld().inverse() * t;
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
    body.applyTorqueImpulse(t);
  else if (InStep())
    body.applyTorque(t);
  else
    state->pendingTorque += t;
}

void Rigidbody::Teleport(Vec3 position, Quat rotation, bool keepVelocity) {
  RAGDUEL_ASSERT(SimulationRoot() == this, "Teleport of an attached body: move the body it is attached to");
  GetTransform().SetPositionAndRotation(position, rotation);
  if (_world) _world->SyncStructure();
  if (!_state) return;
  btRigidBody& body = *_state->body;
  // Bullet places a body by its centre of mass, not the object's origin. With no rotation, an
  // object at (2, 1, 0) whose centre is at (0, 0.5, 0) puts the body at (2, 1.5, 0).
  const btTransform placement = ToBt(GetTransform().Position(), GetTransform().Rotation()) * _state->principal;
  body.setWorldTransform(placement);
  body.setInterpolationWorldTransform(placement);
  // The kinematic start and the substep snapshot move too, or the jump would count as motion from
  // the old place.
  _state->kinematicStart = placement;
  _state->preTransform = placement;
  // Matching the transform here keeps the next step from taking this move for another one made by
  // game code.
  _state->writtenPosition = GetTransform().Position();
  _state->writtenRotation = GetTransform().Rotation();
  if (!keepVelocity) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  }
}

void Rigidbody::SetSimulated(bool simulated) {
  if (_simulated == simulated) return;
  _simulated = simulated;
  MarkDirty();
}

}  // namespace ragduel::engine::physics
