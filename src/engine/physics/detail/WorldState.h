#pragma once
// Bullet objects of one PhysicsWorld and its contact bookkeeping. Declaration order is teardown
// order reversed: the dynamics world goes first, then what it uses.
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/BulletMath.h"

namespace ragduel::engine::physics::detail {

// A contact pair by collider serials, the smaller first.
using PairKey = std::pair<int, int>;

// A pair that began touching in a substep, waiting for AfterFixedStep. `first` has the smaller
// serial; normals point from first's body toward second's; the velocity is first's relative to
// second's.
struct PendingContact {
  PairKey key;
  Ref<Collider> first;
  Ref<Collider> second;
  Vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> points;  // collider pointers are filled in at dispatch
  bool trigger = false;
};

// One object a swept blade passed through.
struct SweepHit {
  const btCollisionObject* object;
  int childIndex;  // compound child of the hit body, or -1
  btVector3 point;
  btVector3 normal;  // on the hit object, facing the blade
};

struct WorldState {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<PairKey> touching;        // sorted; pairs in contact after the last substep
  std::vector<PairKey> touchingNow;     // being gathered for this substep
  std::vector<PendingContact> pending;  // begins of this fixed step, in the order found
  std::size_t pendingFrom = 0;          // first begin of the current substep
  std::vector<SweepHit> sweepHits;      // scratch of one blade's sweep
};

}  // namespace ragduel::engine::physics::detail
