#pragma once
// Collider: a shape on a scene object. It belongs to the rigid body on its own object or the
// nearest parent object (the shapes of one body form its compound shape); without any, it is a
// static collider that follows its object's transform. A trigger reports entering colliders and
// never pushes anything.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace ragduel::engine::physics {

class Rigidbody;
class PhysicsWorld;

enum class ShapeType { Box, Sphere, Capsule };

struct ColliderDef {
  ShapeType type = ShapeType::Box;
  Vec3 halfExtents{0.5f};          // box, metres
  float radius = 0.5f;             // sphere and capsule, metres
  float height = 1.0f;             // capsule: length of the straight part between the two caps, metres
  int capsuleAxis = 1;             // capsule: 0 = X, 1 = Y, 2 = Z of the collider's frame
  Vec3 center{0.0f};               // offset from the object's origin, in its local frame
  Quat rotation = IdentityQuat();  // of the shape in the object's local frame
  bool isTrigger = false;
  // Sweep the shape from its placement before each step to the one after it and report what it
  // passed through: for blades, whose swings straight-line CCD misses.
  bool sweep = false;
  float friction = 0.6f;
  float restitution = 0.0f;
};

class Collider : public Component {
 public:
  explicit Collider(ColliderDef def = {});
  ~Collider() override;

  const ColliderDef& Def() const { return _def; }
  bool IsTrigger() const { return _def.isTrigger; }
  // The body this collider belongs to (its own object's or the nearest parent's), or none.
  Rigidbody* AttachedRigidbody() const;
  // Volume in cubic metres; a body spreads its mass over its colliders by volume.
  float Volume() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  ColliderDef _def;
  std::unique_ptr<btCollisionShape> _shape;
  // Set while the collider stands alone (static or trigger); owned here, added to the world by it.
  std::unique_ptr<btCollisionObject> _standalone;
  PhysicsWorld* _world = nullptr;  // set while registered; the world outlives its registrations
  int _serial = 0;                 // stable id for deterministic ordering of contact pairs
};

}  // namespace ragduel::engine::physics
