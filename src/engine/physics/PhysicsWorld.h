#pragma once
// PhysicsWorld: the Bullet world of one application (one per thread, like the Application).
// A frame system: FixedStep(dt) runs `substeps` solver steps of dt/substeps each; contact-begin
// events gathered during those substeps reach the components in AfterFixedStep, in a fixed order.
// Order inside one fixed step:
//   sync structure (bodies, compounds, joints), kinematic bodies and moved transforms into Bullet
//   per substep: step listeners (muscles, pins) -> Bullet step -> gather contacts and blade sweeps
//   write dynamic bodies' placements to their transforms
// Layers: a collider's body collides with another iff the collision matrix lets their layers
// (the layers of the bodies' objects, or of a static collider's own object) collide.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

class btCollisionObject;

namespace ragduel::engine::physics {

class Collider;
class Rigidbody;
class Joint;
namespace detail {
struct WorldState;
}

struct PhysicsWorldDef {
  Vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
  int substeps = 1;                  // per fixed step: 1 for training runs, 2-4 for the playable game
  int solverIterations = 10;
};

// Runs inside each substep before Bullet steps (muscle motors and pin forces).
class IStepListener {
 public:
  virtual ~IStepListener() = default;
  virtual void OnSubstep(float substepSeconds) = 0;
};

class PhysicsWorld final : public IFrameSystem {
 public:
  // Adds itself to `application` as a frame system and becomes this thread's world. Destroy it
  // before its application or after it; components left behind become inert.
  explicit PhysicsWorld(Application& application, PhysicsWorldDef def = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Current();  // asserts that this thread has one
  static PhysicsWorld* TryCurrent();

  const PhysicsWorldDef& Def() const { return _def; }
  void SetGravity(Vec3 gravity);
  void SetSubsteps(int substeps);

  // The collision matrix; every pair collides by default. Symmetric.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  LayerMask CollisionMask(int layer) const;

  // The first collider along the ray whose object's layer is in `mask`, within `maxDistance`
  // metres. Triggers are skipped unless asked for. A zero direction hits nothing.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);

  // Not owned; must be removed before it is destroyed. Called in the order added.
  void AddStepListener(IStepListener& listener);
  void RemoveStepListener(IStepListener& listener);

  // Whether the two colliders touched in the last substep: a contact that began then and one
  // that goes on alike (a blade resting on another counts at every step).
  bool Touching(const Collider& a, const Collider& b) const;

  // Seconds spent inside Bullet's own step since this world was made: its collision detection
  // and solver on exactly these bodies and constraints, with nothing of this layer around it
  // (the reference a benchmark sets the whole physics step against).
  double BulletStepSeconds() const { return _bulletSeconds; }

  // Applies pending structural changes (new bodies and colliders, masses, layers) now.
  void SyncStructure();
  std::int64_t StepCount() const { return _stepCount; }
  // Registered components (destroyed ones leave at the end of their frame).
  std::size_t BodyCount() const { return _bodies.size(); }
  std::size_t ColliderCount() const { return _colliders.size(); }
  std::size_t JointCount() const { return _joints.size(); }

  void FixedStep(float fixedDeltaTime) override;
  void AfterFixedStep() override;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class Joint;

  template <class T>
  void Enlist(T& item, std::vector<T*>& list);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Joint& joint);
  void Unregister(Joint& joint);
  void MarkStructureDirty() { _structureDirty = true; }

  void RebuildBody(Rigidbody& body);
  void RebuildStandalone(Collider& collider);
  void RefreshJoints();
  void SyncTransformsIn(int substep);
  void WriteTransformsOut();
  void Substep(float seconds);
  void GatherContacts();
  void SweepBlades();
  // Records that two colliders touch in this substep and, when they did not before, a begin.
  void Touch(Collider& a, Collider& b, Vec3 point, Vec3 normalFromA, float separation);
  void Deliver(Collider& side, const Collision* collision, Collider* triggerOther);
  static Collider* ResolveCollider(const btCollisionObject& object, int childIndex);
  // Velocity of the object's material point before the current substep's solver ran.
  static Vec3 PreStepVelocity(const btCollisionObject& object, Vec3 point);

  PhysicsWorldDef _def;
  Application* _application;                      // not owned; outlives this world
  std::array<std::uint32_t, LayerCount> _matrix;  // bit j of row i: layers i and j collide
  std::unique_ptr<detail::WorldState> _state;
  std::vector<Rigidbody*> _bodies;    // registration order; not owned
  std::vector<Collider*> _colliders;  // registration order; not owned
  std::vector<Joint*> _joints;        // not owned
  std::vector<IStepListener*> _listeners;
  bool _structureDirty = true;
  bool _inStep = false;
  double _bulletSeconds = 0.0;
  int _nextSerial = 1;
  std::int64_t _stepCount = 0;
  PhysicsWorld* _previous = nullptr;
};

}  // namespace ragduel::engine::physics
