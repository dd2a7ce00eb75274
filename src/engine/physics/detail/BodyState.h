#pragma once
// The Bullet side of a Rigidbody that is simulated on its own (not attached). Owned by the
// Rigidbody; created by the world on first sync, freed when the body leaves the world.
#include <memory>
#include <vector>

#include "engine/physics/detail/BulletMath.h"

namespace ragduel::engine::physics {
class Collider;
class Rigidbody;
}  // namespace ragduel::engine::physics

namespace ragduel::engine::physics::detail {

// User index of every btCollisionObject we add: what its user pointer points to.
enum ObjectKind : int { BodyObject = 1, StandaloneCollider = 2 };

struct BodyState {
  std::unique_ptr<btRigidBody> body;
  // The shape Bullet collides: a collider's own shape when the body has exactly one collider and
  // nothing attached, else this compound (or an empty shape for a body without colliders).
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> empty;
  std::vector<Collider*> children;                     // compound child index -> collider; not owned
  std::vector<btTransform> childLocal;                 // each child's placement in the centre-of-mass frame
  btTransform principal = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
  float simulatedMass = 0.0f;                          // kg, with attached bodies
  bool inWorld = false;
  int group = 0;  // collision filter as added
  int mask = 0;
  int depth = 0;  // of its object in the hierarchy; parents write their placement first

  // Forces of ForceMode::Force/Acceleration asked for outside a step, applied at every substep
  // of the next fixed step (newtons, newton-metres).
  btVector3 pendingForce{0, 0, 0};
  btVector3 pendingTorque{0, 0, 0};

  // Snapshot before each substep: the contact's relative velocity and the blade sweep read it.
  btTransform preTransform = btTransform::getIdentity();
  btVector3 preLinear{0, 0, 0};
  btVector3 preAngular{0, 0, 0};

  // Placement last written to (or read from) the object's transform; a difference at the next
  // step means game code moved the object.
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation = IdentityQuat();
  // Kinematic bodies: placement at the start of the fixed step, to interpolate substeps.
  btTransform kinematicStart = btTransform::getIdentity();
  btTransform kinematicTarget = btTransform::getIdentity();
};

}  // namespace ragduel::engine::physics::detail
