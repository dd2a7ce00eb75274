#pragma once
// IVfxOperation: how an effects player spawns its effect. Both forms yield the placed effect, or
// none (nothing to spawn, or the template could not be made).
//   SpawnVfx(parent, localPosition, localRotation)  under `parent` (none: the scene root)
//   SpawnVfx(position, rotation)                    under the world effects' parent
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"

namespace ragduel::vfx {

class VfxSystem;

class IVfxOperation {
 public:
  virtual ~IVfxOperation() = default;
  virtual engine::Task<std::shared_ptr<VfxSystem>> SpawnVfx(engine::Transform* parent, engine::Vec3 localPosition,
                                                            engine::Quat localRotation) = 0;
  virtual engine::Task<std::shared_ptr<VfxSystem>> SpawnVfx(engine::Vec3 position, engine::Quat rotation) = 0;
};

}  // namespace ragduel::vfx
