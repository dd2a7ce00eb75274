/*
 * Tracks the transform that world-space effects live under and hands it to the contracts of the
 * single effects. Construct subscribes to announcements and also handles a value that is already
 * there, so either order of arrival works.
 */
#include "vfx/VfxManager.h"

namespace ragduel::vfx {

void VfxManager::Construct(std::shared_ptr<VfxConfig> vfxConfig, persistence::DataManager& dataManager) {
  // Stored first, because the detection handler walks this configuration.
  _vfxConfig = std::move(vfxConfig);
  const std::string id = _vfxConfig ? _vfxConfig->WorldVfxParentId() : std::string("WorldVfxParent");
  engine::Object* current = dataManager.GetData<engine::Transform>(
      id, _worldVfxParentSubscription, [this](engine::Object* value) { OnWorldVfxParentDetected(value); });
  if (current) OnWorldVfxParentDetected(current);
}

void VfxManager::OnWorldVfxParentDetected(engine::Object* value) {
  // A value that is not a Transform clears the parent, and the contracts then receive a null
  // container.
  _worldVfxParent = engine::Ref<engine::Transform>(dynamic_cast<engine::Transform*>(value));
  if (!_vfxConfig) return;
  for (const auto& [key, data] : _vfxConfig->VfxDatas())
    if (auto* single = dynamic_cast<SingleVfxData*>(data.get()))
      single->VfxSystemContract()->SetAssetContainer(_worldVfxParent.Get());
}

}  // namespace ragduel::vfx
