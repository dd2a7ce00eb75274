// PhysicsWorld: contact gathering, blade sweeps, delivery of contact hooks, and raycasts.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Profile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/WorldState.h"

namespace ragduel::engine::physics {

using detail::FromBt;
using detail::ToBt;

namespace {

// Manifold points closer than this (metres) count as touching; Bullet keeps points a little
// apart too, to warm-start contacts that are about to form.
constexpr float ContactSlop = 0.005f;

// A box around a shape where it is placed: centre, axes (the basis's columns) and half sizes,
// margin included.
struct PlacedBox {
  btVector3 centre;
  btVector3 axes[3];
  btVector3 half;
};

PlacedBox BoxAround(const btCollisionShape& shape, const btTransform& placement) {
  btVector3 low, high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  const btMatrix3x3& basis = placement.getBasis();
  return {placement((low + high) * 0.5f),
          {basis.getColumn(0), basis.getColumn(1), basis.getColumn(2)},
          (high - low) * 0.5f};
}

// No less than the distance between two boxes: their widest gap along the axes that can separate
// two boxes (the faces of each and the cross products of their edges); negative when they overlap.
btScalar GapBetween(const PlacedBox& a, const PlacedBox& b) {
  const btVector3 between = b.centre - a.centre;
  btScalar widest = -BT_LARGE_FLOAT;
  const auto along = [&](btVector3 axis) {
    const btScalar length = axis.length();
    if (length < 1e-4f) return;  // edges near parallel: the face axes cover them
    axis /= length;
    btScalar extent = 0.0f;
    for (int i = 0; i < 3; ++i)
      extent += std::abs(axis.dot(a.axes[i])) * a.half[i] + std::abs(axis.dot(b.axes[i])) * b.half[i];
    widest = std::max(widest, std::abs(axis.dot(between)) - extent);
  };
  for (int i = 0; i < 3; ++i) {
    along(a.axes[i]);
    along(b.axes[i]);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) along(a.axes[i].cross(b.axes[j]));
  return widest;
}

// The farthest any point of the shape lies from its origin: the far corner of its box (margin
// included).
btScalar Reach(const btCollisionShape& shape) {
  btVector3 low, high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  return btVector3(std::max(std::abs(low.x()), std::abs(high.x())), std::max(std::abs(low.y()), std::abs(high.y())),
                   std::max(std::abs(low.z()), std::abs(high.z())))
      .length();
}

// Beyond this (metres) past the blade's reach over the step nothing is touched: Bullet counts a
// sweep's touch within a millimetre, and the rest is rounding's room.
constexpr btScalar SweepReachSlack = 0.01f;

// Bullet's time-of-impact search moves the blade from `from` to `to` at a steady linear and
// angular velocity (the angle limited to a quarter turn, which only turns it less). Up to a
// quarter turn, every placement on the way lies within half the step's motion of the one halfway:
// no point of the blade is farther than (distance + angle × reach) / 2 from where it is there.
// Beyond, the step's start is the reference and the whole motion the bound.
struct SweptBlade {
  PlacedBox box;
  btScalar travel;  // metres any point of the blade may be from `box` during the step
};

SweptBlade Swept(const btCollisionShape& blade, const btTransform& from, const btTransform& to) {
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
  const btScalar motion = linear.length() + angular.length() * Reach(blade);
  if (angular.length() > ANGULAR_MOTION_THRESHOLD) return {BoxAround(blade, from), motion + SweepReachSlack};
  btTransform halfway;
  btTransformUtil::integrateTransform(from, linear, angular, 0.5f, halfway);
  return {BoxAround(blade, halfway), 0.5f * motion + SweepReachSlack};
}

// One object a swept blade passed through, with its normal in the world.
detail::SweepHit HitOf(const btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace, int child) {
  const btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  return {result.m_hitCollisionObject, child, result.m_hitPointLocal, normal};
}

// The hits of one child of a compound body, searched on its own.
struct ChildSweepCallback final : btCollisionWorld::ConvexResultCallback {
  std::vector<detail::SweepHit>* hits = nullptr;
  int child = -1;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    hits->push_back(HitOf(result, normalInWorldSpace, child));
    return m_closestHitFraction;
  }
};

// Collects every object a swept blade passes through (not only the nearest).
//
// The pre-check: an object whose collision shapes' boxes all lie farther from the blade's box
// (halfway through the step) than the blade can travel from there cannot be touched during the
// step, and its exact search is skipped; what the sweep reports is the same. A compound body (a
// hand holding its weapon, parts attached to a bone) is searched child by child here, in child
// order as Bullet would, so that only the children the blade may reach pay the exact search.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  std::vector<detail::SweepHit>* hits = nullptr;
  const btConvexShape* shape = nullptr;
  btTransform from = btTransform::getIdentity();
  btTransform to = btTransform::getIdentity();
  SweptBlade blade{};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == self || (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    if (!(proxy->m_collisionFilterGroup & m_collisionFilterMask) ||
        !(m_collisionFilterGroup & proxy->m_collisionFilterMask))
      return false;
    if (!self->checkCollideWith(other) || !other->checkCollideWith(self)) return false;
    const btCollisionShape& otherShape = *other->getCollisionShape();
    if (otherShape.isCompound() && SweepChildren(*other, static_cast<const btCompoundShape&>(otherShape))) return false;
    return MayReach(otherShape, other->getWorldTransform());
  }
  bool MayReach(const btCollisionShape& target, const btTransform& placement) const {
    if (target.isCompound()) {
      const auto& compound = static_cast<const btCompoundShape&>(target);
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (MayReach(*compound.getChildShape(i), placement * compound.getChildTransform(i))) return true;
      return false;
    }
    if (!target.isConvex()) return true;
    return GapBetween(blade.box, BoxAround(target, placement)) <= blade.travel;
  }
  // Sweeps the children of a compound of convex shapes (without an AABB tree, where Bullet tries
  // every child); false when it is not one, for Bullet to search as a whole.
  bool SweepChildren(const btCollisionObject& object, const btCompoundShape& compound) const {
    if (compound.getDynamicAabbTree()) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (!compound.getChildShape(i)->isConvex()) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btTransform placement = object.getWorldTransform() * compound.getChildTransform(i);
      if (!MayReach(*compound.getChildShape(i), placement)) continue;
      ChildSweepCallback callback;
      callback.hits = hits;
      callback.child = i;
      btCollisionWorld::objectQuerySingle(shape, from, to, const_cast<btCollisionObject*>(&object),
                                          compound.getChildShape(i), placement, callback, 0.0f);
    }
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    hits->push_back(HitOf(result, normalInWorldSpace, child));
    return m_closestHitFraction;  // keep going: every object along the sweep counts
  }
};

}  // namespace

Collider* PhysicsWorld::ResolveCollider(const btCollisionObject& object, int childIndex) {
  if (object.getUserIndex() == detail::StandaloneCollider) return static_cast<Collider*>(object.getUserPointer());
  if (object.getUserIndex() != detail::BodyObject) return nullptr;
  const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
  if (!body->_state) return nullptr;
  const auto& children = body->_state->children;
  if (children.size() == 1) return children.front();
  if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
    return children[static_cast<std::size_t>(childIndex)];
  return nullptr;
}

Vec3 PhysicsWorld::PreStepVelocity(const btCollisionObject& object, Vec3 point) {
  if (object.getUserIndex() != detail::BodyObject) return Vec3(0.0f);
  const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
  const detail::BodyState& s = *body->_state;
  // Kinematic velocities are set by the step itself and never changed by the solver.
  if (body->_def.kinematic)
    return FromBt(s.body->getVelocityInLocalPoint(ToBt(point) - s.body->getCenterOfMassPosition()));
  return FromBt(s.preLinear + s.preAngular.cross(ToBt(point) - s.preTransform.getOrigin()));
}

void PhysicsWorld::Touch(Collider& a, Collider& b, Vec3 point, Vec3 normalFromA, float separation) {
  detail::WorldState& st = *_state;
  const bool aFirst = a._serial < b._serial;
  Collider& first = aFirst ? a : b;
  Collider& second = aFirst ? b : a;
  const detail::PairKey key{first._serial, second._serial};
  const Vec3 normal = aFirst ? normalFromA : -normalFromA;
  st.touchingNow.push_back(key);
  if (std::binary_search(st.touching.begin(), st.touching.end(), key)) return;
  // Further points of a pair that began in this substep join its record.
  for (std::size_t i = st.pendingFrom; i < st.pending.size(); ++i) {
    detail::PendingContact& begun = st.pending[i];
    if (begun.key == key) {
      begun.points.push_back({point, normal, separation});
      return;
    }
  }
  detail::PendingContact begun;
  begun.key = key;
  begun.first = Ref<Collider>(first);
  begun.second = Ref<Collider>(second);
  begun.trigger = first.IsTrigger() || second.IsTrigger();
  begun.points.push_back({point, normal, separation});
  st.pending.push_back(std::move(begun));
}

bool PhysicsWorld::Touching(const Collider& a, const Collider& b) const {
  const detail::PairKey key =
      a._serial < b._serial ? detail::PairKey{a._serial, b._serial} : detail::PairKey{b._serial, a._serial};
  return std::binary_search(_state->touching.begin(), _state->touching.end(), key);
}

void PhysicsWorld::GatherContacts() {
  detail::WorldState& st = *_state;
  st.touchingNow.clear();
  st.pendingFrom = st.pending.size();
  // Sweeps first: where a blade both swept into a body and overlaps it now, the first touch on
  // the way in is the truer contact than the overlap's way out.
  SweepBlades();
  btCollisionDispatcher& dispatcher = st.dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject& objectA = *manifold.getBody0();
    const btCollisionObject& objectB = *manifold.getBody1();
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (point.getDistance() > ContactSlop) continue;
      Collider* a = ResolveCollider(objectA, point.m_index0);
      Collider* b = ResolveCollider(objectB, point.m_index1);
      if (!a || !b || a == b || (a->IsTrigger() && b->IsTrigger())) continue;
      const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      const std::size_t before = st.pending.size();
      // Bullet's normal lies on B and points toward A.
      Touch(*a, *b, FromBt(middle), -FromBt(point.m_normalWorldOnB), point.getDistance());
      if (st.pending.size() > before)
        st.pending.back().relativeVelocity =
            (a->_serial < b->_serial ? 1.0f : -1.0f) *
            (PreStepVelocity(objectA, FromBt(middle)) - PreStepVelocity(objectB, FromBt(middle)));
    }
  }
  std::sort(st.touchingNow.begin(), st.touchingNow.end());
  st.touchingNow.erase(std::unique(st.touchingNow.begin(), st.touchingNow.end()), st.touchingNow.end());
  std::swap(st.touching, st.touchingNow);
}

void PhysicsWorld::SweepBlades() {
  const Profile::Scope profile(ProfileSystem::BladeSweeps);
  detail::WorldState& st = *_state;
  for (Rigidbody* body : _bodies) {
    detail::BodyState* s = body->_state.get();
    if (!s || !s->inWorld) continue;
    for (std::size_t i = 0; i < s->children.size(); ++i) {
      Collider& blade = *s->children[i];
      if (!blade.Def().sweep) continue;
      const btTransform from = s->preTransform * s->childLocal[i];
      const btTransform to = s->body->getWorldTransform() * s->childLocal[i];
      if (from.getOrigin().distance2(to.getOrigin()) < 1e-10f &&
          std::abs(from.getRotation().dot(to.getRotation())) > 1.0f - 1e-9f)
        continue;
      st.sweepHits.clear();
      SweepCallback callback;
      callback.self = s->body.get();
      callback.hits = &st.sweepHits;
      callback.m_collisionFilterGroup = s->group;
      callback.m_collisionFilterMask = s->mask;
      callback.shape = static_cast<const btConvexShape*>(blade._shape.get());
      callback.from = from;
      callback.to = to;
      callback.blade = Swept(*blade._shape, from, to);
      st.world.convexSweepTest(callback.shape, from, to, callback);
      for (const detail::SweepHit& hit : st.sweepHits) {
        Collider* other = ResolveCollider(*hit.object, hit.childIndex);
        if (!other || other->IsTrigger()) continue;
        const std::size_t before = st.pending.size();
        Touch(blade, *other, FromBt(hit.point), -FromBt(hit.normal), 0.0f);
        if (st.pending.size() > before)
          st.pending.back().relativeVelocity =
              (blade._serial < other->_serial ? 1.0f : -1.0f) *
              (PreStepVelocity(*s->body, FromBt(hit.point)) - PreStepVelocity(*hit.object, FromBt(hit.point)));
      }
    }
  }
}

void PhysicsWorld::Deliver(Collider& side, const Collision* collision, Collider* triggerOther) {
  GameObject& own = side.GetGameObject();
  Rigidbody* body = side.AttachedRigidbody();
  GameObject* bodyObject = body ? &body->GetGameObject() : nullptr;
  for (GameObject* object : {&own, bodyObject == &own ? nullptr : bodyObject}) {
    if (!object) continue;
    for (ICollisionListener* listener : object->GetComponents<ICollisionListener>()) {
      auto* component = dynamic_cast<Component*>(listener);
      if (!component || !component->IsActiveAndEnabled()) continue;  // an earlier hook may have switched it off
      if (collision)
        listener->OnCollisionEnter(*collision);
      else
        listener->OnTriggerEnter(*triggerOther);
    }
  }
}

void PhysicsWorld::AfterFixedStep() {
  std::vector<detail::PendingContact> pending;
  std::swap(pending, _state->pending);
  _state->pendingFrom = 0;
  for (detail::PendingContact& begun : pending) {
    Collider* a = begun.first.Get();
    Collider* b = begun.second.Get();
    if (!a || !b) continue;
    if (begun.trigger) {
      Deliver(*a, nullptr, b);
      if (begun.second.Get() && begun.first.Get()) Deliver(*b, nullptr, a);
      continue;
    }
    auto sideOf = [](Collider& self, Collider& other, Vec3 velocity, const std::vector<ContactPoint>& points,
                     float sign) {
      Collision collision;
      collision.thisCollider = &self;
      collision.collider = &other;
      collision.rigidbody = other.AttachedRigidbody();
      collision.gameObject = collision.rigidbody ? &collision.rigidbody->GetGameObject() : &other.GetGameObject();
      collision.relativeVelocity = sign * velocity;
      for (ContactPoint point : points) {
        point.normal *= sign;
        point.thisCollider = &self;
        point.otherCollider = &other;
        collision.contacts.push_back(point);
      }
      return collision;
    };
    const Collision forA = sideOf(*a, *b, begun.relativeVelocity, begun.points, 1.0f);
    Deliver(*a, &forA, nullptr);
    if (!begun.first.Get() || !begun.second.Get()) continue;
    const Collision forB = sideOf(*b, *a, begun.relativeVelocity, begun.points, -1.0f);
    Deliver(*b, &forB, nullptr);
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                bool hitTriggers) {
  SyncStructure();
  const float length = glm::length(direction);
  if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return std::nullopt;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction / length * maxDistance);
  // Layers are tested per collider (the children of one body may lie on different layers).
  struct Callback final : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool hitTriggers = false;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return hitTriggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      Collider* hit = ResolveCollider(*result.m_collisionObject, child);
      if (!hit || !mask.Contains(hit->GetGameObject().Layer())) return m_closestHitFraction;
      if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = result.m_hitFraction;
      m_collisionObject = result.m_collisionObject;
      collider = hit;
      normal = normalInWorldSpace ? result.m_hitNormalLocal
                                  : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      return m_closestHitFraction;
    }
  };
  Callback callback;
  callback.mask = mask;
  callback.hitTriggers = hitTriggers;
  _state->world.rayTest(from, to, callback);
  Callback& filter = callback;
  if (!filter.collider) return std::nullopt;
  RaycastHit hit;
  hit.distance = callback.m_closestHitFraction * maxDistance;
  hit.point = origin + direction / length * hit.distance;
  hit.normal = glm::normalize(FromBt(filter.normal));
  hit.collider = filter.collider;
  hit.rigidbody = filter.collider->AttachedRigidbody();
  return hit;
}

}  // namespace ragduel::engine::physics
