/*
 * Implements the shared parts of a spawn. The world-space form looks up the manager's parent and
 * calls the derived class's parent form, which picks a record and passes it to Spawn, the
 * coroutine that fetches and places the instance.
 */
#include "vfx/VfxOperation.h"

#include "engine/core/GameObject.h"
#include "vfx/VfxManager.h"
#include "vfx/VfxSystem.h"

namespace ragduel::vfx {

engine::Task<std::shared_ptr<VfxSystem>> VfxOperation::SpawnVfx(engine::Vec3 position, engine::Quat rotation) {
  engine::Transform* parent = _vfxManager ? _vfxManager->WorldVfxParent() : nullptr;
  return SpawnVfx(parent, position, rotation);
}

engine::Task<std::shared_ptr<VfxSystem>> VfxOperation::Spawn(std::shared_ptr<SingleVfxData> record,
                                                             engine::Ref<engine::Transform> parent,
                                                             engine::Vec3 localPosition, engine::Quat localRotation) {
  // Keeps the operation alive across the await. Record and parent are taken by value for the same
  // reason: references could dangle by the time it resumes.
  auto keep = shared_from_this();
  auto effect = co_await _assetsManager->GetAsset<VfxSystem>(record->VfxSystemContract());
  if (!effect || effect->IsDestroyed()) co_return nullptr;
  engine::Transform& transform = effect->GetTransform();
  // A parent destroyed while the instance was made reads as none: the effect goes to the scene root.
  transform.SetParent(parent.Get(), true);
  // Must follow SetParent, which rewrites the local values to keep the world placement and would
  // undo a placement made earlier.
  transform.SetLocalPosition(localPosition);
  transform.SetLocalRotation(localRotation);
  co_return effect;
}

}  // namespace ragduel::vfx
