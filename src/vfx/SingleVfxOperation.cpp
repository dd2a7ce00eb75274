/*
 * Holds one effect record from Execute to Abort and turns spawn requests into instances through
 * the base class's Spawn. The executing flag gates all three methods: a spawn outside that window
 * completes at once with null.
 */
#include "vfx/SingleVfxOperation.h"

#include "vfx/VfxSystem.h"

namespace ragduel::vfx {

void SingleVfxOperation::Execute(attributes::IData* data) {
  if (_isExecuting) return;
  auto record = Accept<SingleVfxData>(data);
  // A rejected record leaves the flag clear, so a later Execute with a fitting one still works.
  if (!record) return;
  _vfxData = std::move(record);
  _isExecuting = true;
}

void SingleVfxOperation::Abort() {
  if (!_isExecuting) return;
  if (_vfxData && _assetsManager) _assetsManager->RevokeAsset(_vfxData->VfxSystemContract());
  // Only the flag is cleared; the record stays readable through Data().
  _isExecuting = false;
}

engine::Task<std::shared_ptr<VfxSystem>> SingleVfxOperation::SpawnVfx(engine::Transform* parent,
                                                                      engine::Vec3 localPosition,
                                                                      engine::Quat localRotation) {
  if (!_isExecuting || !_vfxData) return engine::FromResult<std::shared_ptr<VfxSystem>>(nullptr);
  return Spawn(_vfxData, engine::Ref<engine::Transform>(parent), localPosition, localRotation);
}

}  // namespace ragduel::vfx
