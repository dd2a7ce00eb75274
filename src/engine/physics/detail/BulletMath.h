#pragma once
// Conversions between our GLM types and Bullet's. Only files of engine/physics include this.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace ragduel::engine::physics::detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace ragduel::engine::physics::detail
