/*
 * Builds one Bullet shape from the definition at construction and keeps it for the collider's
 * lifetime. Enabling registers the collider with the thread's current world, which decides whether
 * the shape joins a body or stands alone. Disabling, destruction and the destructor all unregister
 * it; the world clears `_world` when it does so, which turns the later calls into no-ops.
 */
#include "engine/physics/Collider.h"

#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace ragduel::engine::physics {
namespace {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderDef& def) {
  switch (def.type) {
    case ShapeType::Box:
      return std::make_unique<btBoxShape>(detail::ToBt(def.halfExtents));
    case ShapeType::Sphere:
      return std::make_unique<btSphereShape>(def.radius);
    case ShapeType::Capsule:
      if (def.capsuleAxis == 0) return std::make_unique<btCapsuleShapeX>(def.radius, def.height);
      if (def.capsuleAxis == 2) return std::make_unique<btCapsuleShapeZ>(def.radius, def.height);
      return std::make_unique<btCapsuleShape>(def.radius, def.height);
  }
  return nullptr;
}

}  // namespace

Collider::Collider(ColliderDef def) : _def(def) {
  RAGDUEL_ASSERT(def.radius > 0.0f && def.height >= 0.0f && def.halfExtents.x > 0.0f && def.halfExtents.y > 0.0f &&
                     def.halfExtents.z > 0.0f,
                 "collider sizes must be positive");
  RAGDUEL_ASSERT(def.capsuleAxis >= 0 && def.capsuleAxis <= 2, "capsule axis is 0, 1 or 2");
  _shape = MakeShape(def);
}

Collider::~Collider() {
  if (_world) _world->Unregister(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The walk starts at the collider's own object and is repeated on each call, so the answer
  // follows a change of parent.
  for (Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* body = t->GetGameObject().GetComponent<Rigidbody>()) return body;
  return nullptr;
}

float Collider::Volume() const {
  constexpr float Pi = std::numbers::pi_v<float>;
  switch (_def.type) {
    case ShapeType::Box:
      // Half extents double on three axes, hence the factor 8.
      return 8.0f * _def.halfExtents.x * _def.halfExtents.y * _def.halfExtents.z;
    case ShapeType::Sphere:
      return 4.0f / 3.0f * Pi * _def.radius * _def.radius * _def.radius;
    case ShapeType::Capsule:
      // Cylinder plus two half-sphere caps, with the base area factored out: radius 0.5 and height
      // 1 give about 1.309.
      return Pi * _def.radius * _def.radius * (_def.height + 4.0f / 3.0f * _def.radius);
  }
  return 0.0f;
}

void Collider::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Collider::OnDisable() {
  if (_world) _world->Unregister(*this);
}

void Collider::OnDestroy() {
  if (_world) _world->Unregister(*this);
}

}  // namespace ragduel::engine::physics
