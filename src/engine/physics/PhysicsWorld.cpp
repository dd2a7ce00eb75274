/*
 * Runs the Bullet simulation for the scene's bodies, colliders and joints. Registering,
 * unregistering and changes to gravity or layers only mark the structure dirty; SyncStructure then
 * rebuilds Bullet's objects in one go before the next step. FixedStep divides the step into
 * substeps, each feeding placements in, calling the listeners, advancing Bullet and gathering
 * contacts, and finally writes the dynamic bodies' placements back to their objects. Bodies and
 * colliders must not be added or removed while `_inStep` is set, since the lists are being walked
 * and Bullet holds pointers to their shapes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Profile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/WorldState.h"

namespace ragduel::engine::physics {

using detail::FromBt;
using detail::ToBt;

namespace {
// Each world saves the previous value and restores it on destruction, so nested worlds on a thread
// must be destroyed in reverse order of creation.
thread_local PhysicsWorld* current = nullptr;

// Stand-in shape for the mass of an attached body without colliders: only its inertia is used.
constexpr float PointMassRadius = 0.05f;

// Carries position and rotation only; an object's scale does not reach Bullet through here.
btTransform ObjectPlacement(const Transform& t) { return ToBt(t.Position(), t.Rotation()); }

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

// The absolute value is needed because q and -q are the same rotation. The dot product is the
// cosine of half the angle between them, so the rotation threshold is about 0.003 rad, and the
// position threshold is a hundredth of a millimetre.
bool Moved(const Transform& t, Vec3 position, Quat rotation) {
  return glm::length(t.Position() - position) > 1e-5f || std::abs(glm::dot(t.Rotation(), rotation)) < 1.0f - 1e-6f;
}

// Mass and shape parts of one simulated body, gathered from its object's subtree.
struct MassPart {
  Collider* collider = nullptr;  // null for the point mass of a body without colliders
  btTransform local;             // in the simulated body's object frame
  float mass = 0.0f;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Application& application, PhysicsWorldDef def)
    : _def(def), _application(&application), _state(std::make_unique<detail::WorldState>()) {
  RAGDUEL_ASSERT(def.substeps >= 1, "substeps must be at least 1");
  RAGDUEL_ASSERT(def.solverIterations >= 1, "solverIterations must be at least 1");
  // All bits set: layers collide with one another until SetLayerCollision clears a pair.
  _matrix.fill(0xFFFFFFFFu);
  _state->world.setGravity(ToBt(def.gravity));
  btContactSolverInfo& info = _state->world.getSolverInfo();
  info.m_numIterations = def.solverIterations;
  // Penetration is corrected apart from the real velocities, so pushing overlapping shapes out
  // does not add speed to the bodies.
  info.m_splitImpulse = 1;
  _previous = current;
  current = this;
  application.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  // The application may have gone first (it is then no longer this thread's current one).
  if (Application::TryCurrent() == _application) _application->RemoveSystem(*this);
  // Components may outlive the world (their objects are destroyed later): leave them inert.
  for (Joint* joint : _joints) {
    // Joints go before bodies because their constraints refer to the Bullet bodies, and Release
    // needs `_world`, so the pointer is cleared after it.
    joint->Release();
    joint->_world = nullptr;
  }
  for (Rigidbody* body : _bodies) {
    if (body->_state && body->_state->inWorld) _state->world.removeRigidBody(body->_state->body.get());
    body->_state.reset();
    body->_world = nullptr;
  }
  for (Collider* collider : _colliders) {
    if (collider->_standalone) _state->world.removeCollisionObject(collider->_standalone.get());
    collider->_standalone.reset();
    collider->_world = nullptr;
  }
  current = _previous;
}

PhysicsWorld& PhysicsWorld::Current() {
  RAGDUEL_ASSERT(current, "no PhysicsWorld on this thread: create one before adding bodies or colliders");
  return *current;
}

PhysicsWorld* PhysicsWorld::TryCurrent() { return current; }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  _def.gravity = gravity;
  _state->world.setGravity(ToBt(gravity));
  _structureDirty = true;  // bodies take the world's gravity when they are added again
}

void PhysicsWorld::SetSubsteps(int substeps) {
  RAGDUEL_ASSERT(substeps >= 1, "substeps must be at least 1");
  _def.substeps = substeps;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  RAGDUEL_ASSERT(layerA >= 0 && layerA < LayerCount && layerB >= 0 && layerB < LayerCount, "layer out of range");
  // Both directions are written to keep the matrix symmetric: the pair 2 and 5 changes bit 5 of
  // row 2 and bit 2 of row 5.
  auto set = [&](int row, int column) {
    if (collide)
      _matrix[row] |= 1u << column;
    else
      _matrix[row] &= ~(1u << column);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Bullet copies the masks when an object is added, so a new matrix takes effect once the objects
  // are added again.
  _structureDirty = true;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const { return CollisionMask(layerA).Contains(layerB); }

LayerMask PhysicsWorld::CollisionMask(int layer) const {
  if (layer < 0 || layer >= LayerCount) return LayerMask::Nothing();
  return {_matrix[layer]};
}

// The pointer is not owned, so a listener must be removed before it dies. One added twice is
// called twice per substep, and a single removal drops both entries.
void PhysicsWorld::AddStepListener(IStepListener& listener) { _listeners.push_back(&listener); }

void PhysicsWorld::RemoveStepListener(IStepListener& listener) { std::erase(_listeners, &listener); }

template <class T>
void PhysicsWorld::Enlist(T& item, std::vector<T*>& list) {
  RAGDUEL_ASSERT(!_inStep, "bodies and colliders are added outside the physics step");
  // Registering again with the same world is a no-op, so the list holds no duplicates.
  if (item._world == this) return;
  item._world = this;
  // Zero means not yet numbered. The number survives unregistering, so an item that is disabled
  // and enabled again keeps its place in the ordering.
  if (item._serial == 0) item._serial = _nextSerial++;
  list.push_back(&item);
  _structureDirty = true;
}

void PhysicsWorld::Register(Rigidbody& body) { Enlist(body, _bodies); }

void PhysicsWorld::Unregister(Rigidbody& body) {
  RAGDUEL_ASSERT(!_inStep, "bodies are removed outside the physics step");
  // The constraints refer to the Bullet body freed below. The joints themselves stay listed, and
  // RefreshJoints builds them anew once both bodies have state again.
  for (Joint* joint : body._joints) joint->Release();
  if (body._state && body._state->inWorld) _state->world.removeRigidBody(body._state->body.get());
  body._state.reset();
  std::erase(_bodies, &body);
  body._world = nullptr;
  _structureDirty = true;
}

void PhysicsWorld::Register(Collider& collider) { Enlist(collider, _colliders); }

void PhysicsWorld::Unregister(Collider& collider) {
  RAGDUEL_ASSERT(!_inStep, "colliders are removed outside the physics step");
  if (collider._standalone) _state->world.removeCollisionObject(collider._standalone.get());
  collider._standalone.reset();
  std::erase(_colliders, &collider);
  collider._world = nullptr;
  _structureDirty = true;
}

void PhysicsWorld::Register(Joint& joint) {
  joint._world = this;
  _joints.push_back(&joint);
  _structureDirty = true;
}

void PhysicsWorld::Unregister(Joint& joint) {
  std::erase(_joints, &joint);
  joint._world = nullptr;
}

// The order matters: standalone colliders are settled first, then bodies are rebuilt, which sets
// the depths the sort reads, and joints come last because their frames need the new centres of
// mass.
void PhysicsWorld::SyncStructure() {
  if (_inStep || !_structureDirty) return;
  _structureDirty = false;
  for (Collider* collider : _colliders) {
    Rigidbody* owner = collider->AttachedRigidbody();
    Rigidbody* root = owner ? owner->SimulationRoot() : nullptr;
    // Both the owning body and the one that simulates it must be registered here. Otherwise the
    // collider stands alone as a static one, as triggers do even under a body.
    const bool inBody = !collider->IsTrigger() && root && root->_world == this && owner->_world == this;
    if (!inBody) {
      RebuildStandalone(*collider);
    } else if (collider->_standalone) {
      _state->world.removeCollisionObject(collider->_standalone.get());
      collider->_standalone.reset();
    }
  }
  for (Rigidbody* body : _bodies) {
    if (body->SimulationRoot() == body) {
      RebuildBody(*body);
    } else if (body->_state) {
      // An attached body has no Bullet body of its own: its mass and colliders are gathered into
      // the one it is attached to.
      if (body->_state->inWorld) _state->world.removeRigidBody(body->_state->body.get());
      body->_state.reset();
    }
  }
  // Parents write their placement before their children.
  std::stable_sort(_bodies.begin(), _bodies.end(), [](const Rigidbody* a, const Rigidbody* b) {
    // Bodies without state count as depth 0, which is harmless because the write-out skips them.
    // The stable sort keeps the existing order among equal depths.
    return (a->_state ? a->_state->depth : 0) < (b->_state ? b->_state->depth : 0);
  });
  RefreshJoints();
}

// Recomputes shape, mass, centre of mass and settings from the object's subtree. The btRigidBody
// itself is reused, so its velocity and the joints' references to it survive a rebuild.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
  if (!body._state) body._state = std::make_unique<detail::BodyState>();
  detail::BodyState& s = *body._state;
  btDiscreteDynamicsWorld& world = _state->world;
  if (s.inWorld) world.removeRigidBody(s.body.get());
  s.inWorld = false;

  // Gather the colliders of this body and of the bodies attached to it, each owner's mass spread
  // over its colliders by volume.
  const Transform& root = body.GetTransform();
  const Quat rootInverse = glm::inverse(root.Rotation());
  std::vector<MassPart> parts;
  // Takes the parts that the walk adds from `first` on as this owner's. A mass of 10 over volumes
  // 1 and 3 becomes 2.5 and 7.5, and the volume-weighted centre is found in world space, then
  // stored in the owner's local frame.
  auto collectOwner = [&](Rigidbody& owner, auto&& walk) {
    const std::size_t first = parts.size();
    walk(owner.GetTransform(), walk);
    float volume = 0.0f;
    for (std::size_t i = first; i < parts.size(); ++i) volume += parts[i].collider->Volume();
    Vec3 centre(0.0f);
    for (std::size_t i = first; i < parts.size(); ++i) {
      parts[i].mass = owner._def.mass * parts[i].collider->Volume() / volume;
      const Collider& c = *parts[i].collider;
      centre += c.GetTransform().TransformPoint(c.Def().center) * (c.Volume() / volume);
    }
    // Without colliders the whole mass sits at the owner's origin; this also covers the case where
    // the volume is zero, as the division above is then never reached.
    if (parts.size() == first) {
      parts.push_back({nullptr, ToBt(root.InverseTransformPoint(owner.GetTransform().Position()), IdentityQuat()),
                       owner._def.mass});
      centre = owner.GetTransform().Position();
    }
    owner._localCenterOfMass = owner.GetTransform().InverseTransformPoint(centre);
  };
  std::vector<Rigidbody*> attached;
  // Collects the colliders below one owner, in the simulated body's object frame. A child with a
  // Rigidbody ends the descent on that branch, whether or not it is attached, so no collider is
  // counted for two owners.
  auto walk = [&](const Transform& t, auto&& self) -> void {
    for (Collider* c : t.GetGameObject().GetComponents<Collider>()) {
      if (c->_world != this || c->IsTrigger()) continue;
      const Vec3 position = root.InverseTransformPoint(t.TransformPoint(c->Def().center));
      const Quat rotation = rootInverse * t.Rotation() * c->Def().rotation;
      parts.push_back({c, ToBt(position, rotation), 0.0f});
    }
    for (Transform* child : t.Children()) {
      if (auto* rb = child->GetGameObject().GetComponent<Rigidbody>()) {
        if (rb->_world == this && rb->_def.attachToParent) attached.push_back(rb);
        continue;  // its own subtree: attached bodies are gathered as owners of their own
      }
      self(*child, self);
    }
  };
  collectOwner(body, walk);
  // Walking an attached body can append the bodies attached below it, so the loop uses an index
  // and rereads the size.
  for (std::size_t i = 0; i < attached.size(); ++i) collectOwner(*attached[i], walk);  // may grow

  float mass = 0.0f;
  for (const MassPart& part : parts) mass += part.mass;
  s.simulatedMass = mass;
  s.children.clear();
  s.childLocal.clear();
  btVector3 inertia(0, 0, 0);
  btCollisionShape* shape = nullptr;
  auto oldCompound = std::move(s.compound);  // the body may still point at it until reshaped
  // A lone primitive is centred and aligned with its own principal axes, so its frame serves
  // directly as the body's frame and no compound is needed.
  if (parts.size() == 1 && parts[0].collider) {
    s.principal = parts[0].local;
    shape = parts[0].collider->_shape.get();
    shape->calculateLocalInertia(mass, inertia);
    s.children.push_back(parts[0].collider);
    s.childLocal.push_back(btTransform::getIdentity());
  } else {
    // This temporary compound serves the mass calculation alone and includes the point masses,
    // which the collision compound below leaves out.
    btSphereShape pointMass(PointMassRadius);
    btCompoundShape massShape(false);
    std::vector<btScalar> masses;
    for (const MassPart& part : parts) {
      massShape.addChildShape(part.local, part.collider ? part.collider->_shape.get() : &pointMass);
      // calculatePrincipalAxisTransform divides by the total mass, so each part is kept above
      // zero.
      masses.push_back(std::max(part.mass, 1e-6f));
    }
    massShape.calculatePrincipalAxisTransform(masses.data(), s.principal, inertia);
    s.compound = std::make_unique<btCompoundShape>(false);
    for (const MassPart& part : parts) {
      if (!part.collider) continue;
      // Bullet expects a body's origin at its centre of mass with a diagonal inertia, so the
      // children are re-expressed in the principal frame.
      const btTransform local = s.principal.inverse() * part.local;
      s.compound->addChildShape(local, part.collider->_shape.get());
      s.children.push_back(part.collider);
      s.childLocal.push_back(local);
    }
    if (s.children.empty()) {
      // A body with mass but no colliders still needs a shape; an empty one lets it move without
      // touching anything.
      if (!s.empty) s.empty = std::make_unique<btEmptyShape>();
      shape = s.empty.get();
    } else {
      shape = s.compound.get();
    }
  }

  const bool kinematic = body._def.kinematic;
  // Object placement times `principal` gives the centre-of-mass placement Bullet works with;
  // WriteTransformsOut applies the inverse.
  const btTransform placement = ObjectPlacement(root) * s.principal;
  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : mass, nullptr, shape,
                                                  kinematic ? btVector3(0, 0, 0) : inertia);
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserPointer(&body);
    // The index tells what the user pointer refers to: a Rigidbody here, a Collider in
    // RebuildStandalone.
    s.body->setUserIndex(detail::BodyObject);
    s.body->setUserIndex2(body._serial);
  } else {
    s.body->setCollisionShape(shape);
    s.body->setMassProps(kinematic ? 0.0f : mass, kinematic ? btVector3(0, 0, 0) : inertia);
  }
  oldCompound.reset();
  s.body->setWorldTransform(placement);
  s.body->setInterpolationWorldTransform(placement);
  // The world-space inertia depends on the rotation, so it is updated after the placement is set.
  s.body->updateInertiaTensor();
  // Start, target and previous placement all coincide, so a rebuild leaves no stale motion to
  // interpolate or sweep.
  s.kinematicStart = s.kinematicTarget = s.preTransform = placement;
  s.writtenPosition = root.Position();
  s.writtenRotation = root.Rotation();
  s.depth = Depth(root);

  // A zero mass makes Bullet mark the body static, so both flags are cleared before the kinematic
  // one is set on its own.
  int flags =
      s.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  s.body->setCollisionFlags(flags);
  s.body->setFlags(body._def.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  s.body->setDamping(body._def.linearDamping, body._def.angularDamping);
  // The forced call is needed because setActivationState does not leave DISABLE_DEACTIVATION once
  // it is set.
  s.body->forceActivationState(body._def.canSleep && !kinematic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  if (!s.children.empty()) {
    // Bullet keeps one friction and restitution per body, so the first gathered collider decides
    // for the whole compound.
    s.body->setFriction(s.children.front()->Def().friction);
    s.body->setRestitution(s.children.front()->Def().restitution);
  }
  if (body._def.continuousCollision && !s.children.empty()) {
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    // Half extents of 0.05, 0.2 and 1 give a threshold of 0.05 and a swept sphere of radius 0.04:
    // the sweep starts when a substep moves the body further than its thinnest half, and the
    // sphere stays within that thickness.
    const float thinnest = std::min({half.x(), half.y(), half.z()});
    s.body->setCcdMotionThreshold(thinnest);
    s.body->setCcdSweptSphereRadius(thinnest * 0.8f);
  } else {
    s.body->setCcdMotionThreshold(0.0f);
  }
  // A body that is not simulated keeps its built state outside the world, so its joints are built
  // but stay inactive.
  if (!body._simulated) return;
  const int layer = body.GetGameObject().Layer();
  s.group = static_cast<int>(1u << layer);
  s.mask = static_cast<int>(_matrix[layer]);
  world.addRigidBody(s.body.get(), s.group, s.mask);
  // The flag set above only stops the world from assigning its gravity; a value left from before
  // has to be zeroed here.
  if (!body._def.useGravity) s.body->setGravity(btVector3(0, 0, 0));
  s.inWorld = true;
}

void PhysicsWorld::RebuildStandalone(Collider& collider) {
  btDiscreteDynamicsWorld& world = _state->world;
  if (!collider._standalone) {
    collider._standalone = std::make_unique<btCollisionObject>();
    collider._standalone->setCollisionShape(collider._shape.get());
    collider._standalone->setUserPointer(&collider);
    collider._standalone->setUserIndex(detail::StandaloneCollider);
    collider._standalone->setUserIndex2(collider._serial);
  } else {
    // Taken out and added again below, so that a changed layer or mask reaches the broadphase.
    world.removeCollisionObject(collider._standalone.get());
  }
  btCollisionObject& object = *collider._standalone;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  object.setFriction(collider.Def().friction);
  object.setRestitution(collider.Def().restitution);
  const Transform& t = collider.GetTransform();
  object.setWorldTransform(ObjectPlacement(t) * ToBt(collider.Def().center, collider.Def().rotation));
  const int layer = collider.GetGameObject().Layer();
  world.addCollisionObject(&object, static_cast<int>(1u << layer), static_cast<int>(_matrix[layer]));
}

void PhysicsWorld::RefreshJoints() {
  for (Joint* joint : _joints) {
    Rigidbody* a = joint->_def.parent;
    Rigidbody* b = joint->_def.child;
    // Ready means both bodies have Bullet state, which is enough to build the constraint. Active
    // also requires both to be in the world and the joint to be enabled, and decides whether the
    // constraint acts.
    const bool ready = a && b && a->_world == this && b->_world == this && a->_state && b->_state;
    const bool active = ready && joint->_enabled && a->_state->inWorld && b->_state->inWorld;
    if (!ready) {
      joint->Release();
      continue;
    }
    // Called on each refresh, since a rebuilt body may have a new centre of mass and the frames
    // depend on it.
    joint->Build();
    if (active && !joint->_inWorld) {
      _state->world.addConstraint(joint->_constraint.get(), !joint->_def.collideConnected);
      joint->_inWorld = true;
    } else if (!active && joint->_inWorld) {
      _state->world.removeConstraint(joint->_constraint.get());
      joint->_inWorld = false;
    }
  }
}

void PhysicsWorld::SyncTransformsIn(int substep) {
  btDiscreteDynamicsWorld& world = _state->world;
  // The share of the step covered once this substep ends: with 4 substeps it is 0.25, 0.5, 0.75
  // and 1.
  const float reach = static_cast<float>(substep + 1) / static_cast<float>(_def.substeps);
  for (Rigidbody* body : _bodies) {
    detail::BodyState* s = body->_state.get();
    if (!s || !s->inWorld) continue;
    const Transform& t = body->GetTransform();
    if (substep == 0) {
      const int layer = body->GetGameObject().Layer();
      // A layer change does not mark the structure dirty, so it is noticed here, and the body is
      // added again under its new group.
      if (s->group != static_cast<int>(1u << layer)) {
        world.removeRigidBody(s->body.get());
        s->group = static_cast<int>(1u << layer);
        s->mask = static_cast<int>(_matrix[layer]);
        world.addRigidBody(s->body.get(), s->group, s->mask);
        if (!body->_def.useGravity) s->body->setGravity(btVector3(0, 0, 0));
      }
    }
    if (body->_def.kinematic) {
      if (substep == 0) {
        // Captured once per step, so the substeps move evenly from the same start to the same
        // target instead of jumping there in the first one.
        s->kinematicStart = s->body->getWorldTransform();
        s->kinematicTarget = ObjectPlacement(t) * s->principal;
      }
      s->preTransform = s->body->getWorldTransform();  // a kinematic blade sweeps from here
      btTransform placement;
      placement.setOrigin(s->kinematicStart.getOrigin().lerp(s->kinematicTarget.getOrigin(), reach));
      placement.setRotation(s->kinematicStart.getRotation().slerp(s->kinematicTarget.getRotation(), reach));
      s->body->setWorldTransform(placement);
    } else if (substep == 0 && Moved(t, s->writtenPosition, s->writtenRotation)) {
      // Game code moved the object: the body jumps there and keeps its velocity.
      const btTransform placement = ObjectPlacement(t) * s->principal;
      s->body->setWorldTransform(placement);
      s->body->setInterpolationWorldTransform(placement);
      s->writtenPosition = t.Position();
      s->writtenRotation = t.Rotation();
    }
  }
  // Standalone colliders take their object's placement once per step, without interpolation.
  if (substep != 0) return;
  for (Collider* collider : _colliders) {
    btCollisionObject* object = collider->_standalone.get();
    if (!object) continue;
    const Transform& t = collider->GetTransform();
    object->setWorldTransform(ObjectPlacement(t) * ToBt(collider->Def().center, collider->Def().rotation));
    const int layer = collider->GetGameObject().Layer();
    if (object->getBroadphaseHandle()->m_collisionFilterGroup != static_cast<int>(1u << layer)) {
      world.removeCollisionObject(object);
      world.addCollisionObject(object, static_cast<int>(1u << layer), static_cast<int>(_matrix[layer]));
    }
  }
}

void PhysicsWorld::WriteTransformsOut() {
  for (Rigidbody* body : _bodies) {
    detail::BodyState* s = body->_state.get();
    if (!s || !s->inWorld || body->_def.kinematic) continue;
    // Undoes the principal frame to get back from the centre of mass to the object's origin.
    const btTransform placement = s->body->getWorldTransform() * s->principal.inverse();
    Transform& t = body->GetTransform();
    t.SetPositionAndRotation(FromBt(placement.getOrigin()), FromBt(placement.getRotation()));
    // Read back from the transform rather than from `placement`, so that rounding inside it is not
    // mistaken for a move by game code at the next step.
    s->writtenPosition = t.Position();
    s->writtenRotation = t.Rotation();
  }
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  const Profile::Scope profile(ProfileSystem::Physics);
  SyncStructure();
  // A step of 0.02 s with 4 substeps advances Bullet by 0.005 s each time.
  const float seconds = fixedDeltaTime / static_cast<float>(_def.substeps);
  _inStep = true;
  for (int substep = 0; substep < _def.substeps; ++substep) {
    SyncTransformsIn(substep);
    Substep(seconds);
  }
  _inStep = false;
  // Cleared after the last substep, because Bullet drops its applied forces after each one and
  // Substep applies the pending ones again, making them act over the whole step.
  for (Rigidbody* body : _bodies)
    if (body->_state) body->_state->pendingForce = body->_state->pendingTorque = btVector3(0, 0, 0);
  WriteTransformsOut();
  ++_stepCount;
}

void PhysicsWorld::Substep(float seconds) {
  // Listeners run before Bullet advances, so motors or forces they set count in this same substep.
  for (IStepListener* listener : _listeners) listener->OnSubstep(seconds);
  for (Rigidbody* body : _bodies) {
    detail::BodyState* s = body->_state.get();
    if (!s || !s->inWorld) continue;
    if (!body->_def.kinematic) {
      s->body->applyCentralForce(s->pendingForce);
      s->body->applyTorque(s->pendingTorque);
      s->preTransform = s->body->getWorldTransform();
    }
    // Velocities are saved before the solver changes them, because the impact speed of a contact
    // must be the one from before it was resolved.
    s->preLinear = s->body->getLinearVelocity();
    s->preAngular = s->body->getAngularVelocity();
  }
  // A step of exactly `seconds`: no accumulator of Bullet's own, no interpolation.
  const auto started = std::chrono::steady_clock::now();
  _state->world.stepSimulation(seconds, 0);
  _bulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  GatherContacts();
}

}  // namespace ragduel::engine::physics
