#pragma once
// Rigidbody: a simulated body for its object and the colliders under it. A dynamic body writes
// its object's world placement after each step; a kinematic body follows its object's transform.
// Moving a dynamic body's transform from game code teleports it (velocity kept).
//
// A body made with `attachToParent` is not simulated on its own: its colliders become children of
// the compound shape of the nearest parent body (a weapon in a hand), and its mass feeds that
// body's mass, centre of mass and inertia. The game still sees it as a Rigidbody with its own
// mass (changeable at run time), velocity (that of the compound at its centre) and forces.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ragduel::engine::physics {

class PhysicsWorld;
class Collider;
class Joint;
namespace detail {
struct BodyState;
}

enum class ForceMode {
  Force,           // newtons, applied over the next physics step
  Acceleration,    // m/s², over the next physics step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

struct RigidbodyDef {
  float mass = 1.0f;  // kg
  bool kinematic = false;
  bool useGravity = true;
  bool continuousCollision = false;  // straight-line CCD; catches thrusts, not swings (see sweep)
  float linearDamping = 0.05f;       // fraction of velocity lost per second
  float angularDamping = 0.1f;
  bool canSleep = false;  // fighters never sleep: a sleeping limb ignores its muscles
  bool attachToParent = false;
};

class Rigidbody : public Component {
 public:
  explicit Rigidbody(RigidbodyDef def = {});
  ~Rigidbody() override;

  // This body's own mass; attached bodies' masses are not included (see SimulatedMass).
  float Mass() const { return _def.mass; }
  // A mass of 0 or less is refused for a body simulated on its own (it would turn static); an
  // attached body may weigh nothing.
  void SetMass(float mass);
  // The mass the simulation moves: this body's plus every body attached to it.
  float SimulatedMass() const;

  bool IsKinematic() const { return _def.kinematic; }
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool useGravity);
  void SetContinuousCollision(bool enabled);
  void SetDamping(float linear, float angular);

  // Velocities read zero while the body is out of the simulation.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;  // rad/s, world axes
  void SetAngularVelocity(Vec3 angularVelocity);
  // Velocity of the material point of this body at a world position.
  Vec3 PointVelocity(Vec3 worldPoint) const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  Vec3 WorldCenterOfMass() const;
  // Centre of mass of what this body simulates, in its object's local frame.
  Vec3 LocalCenterOfMass() const;
  // Moves the body and its object at once, without sweeping the way in between.
  void Teleport(Vec3 position, Quat rotation, bool keepVelocity = false);

  bool IsAttached() const { return _def.attachToParent; }
  // The body that carries this one in the simulation: itself, or the body it is attached to.
  Rigidbody* SimulationRoot() const;

  // A body that is not simulated is out of the world: no collisions, no motion, joints inert.
  bool IsSimulated() const { return _simulated; }
  void SetSimulated(bool simulated);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Joint;

  Rigidbody* ParentBody() const;  // nearest body on a parent object
  // The simulated state forces act on (synced), or none for kinematic and unsimulated bodies.
  detail::BodyState* DrivenState() const;
  bool InStep() const;  // inside a substep: forces then act on that substep only
  void MarkDirty();

  RigidbodyDef _def;
  bool _simulated = true;
  PhysicsWorld* _world = nullptr;             // set while registered
  std::unique_ptr<detail::BodyState> _state;  // Bullet side; only for bodies simulated on their own
  std::vector<Joint*> _joints;                // not owned; each joint unregisters itself
  Vec3 _localCenterOfMass{0.0f};              // attached bodies: centre of their colliders in the object's frame
  int _serial = 0;
};

}  // namespace ragduel::engine::physics
