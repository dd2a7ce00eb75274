#pragma once
// What a contact hands to the components of the two objects that touched. Lifetimes: the pointers
// in a Collision are valid for the duration of the hook call only; keep a Ref to hold on to them.
#include <vector>

#include "engine/core/Math.h"

namespace ragduel::engine {
class GameObject;
}

namespace ragduel::engine::physics {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0.0f};         // world position, midway between the two surfaces
  Vec3 normal{0.0f};        // unit, from the receiving side's body toward the other body
  float separation = 0.0f;  // metres; negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// One begun contact between two colliders, as seen from one side.
struct Collision {
  Collider* thisCollider = nullptr;
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, or none for a static one
  GameObject* gameObject = nullptr;  // the other body's object, else the other collider's object
  // Velocity of this side relative to the other at the first contact point, read before the
  // solver resolved the contact (m/s): its length is the impact speed.
  Vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // never empty; the first point first
};

// Implemented by components that want contact-begin events of their object. Delivered after the
// physics step, to the collider's object and, when different, to its rigid body's object. Each
// hook may destroy or deactivate objects: destruction is deferred and later hooks of the same
// step skip components that are no longer active.
class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // `other` entered a trigger of this object, or this object's collider entered `other`'s trigger.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
};

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};      // unit, on the hit surface, facing the ray
  float distance = 0.0f;  // metres from the ray's origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // none for a static collider
};

}  // namespace ragduel::engine::physics
