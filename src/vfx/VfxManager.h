#pragma once
// VfxManager: resolves effect keys through the effects configuration and knows the parent of
// world-space effects (one shared instance, an entry point for the whole run). The parent is the
// transform the scene announces to the data registry under the configuration's WorldVfxParentId:
// taken at construction when already there, and again at every later announcement. Every effect
// template's contract is given that parent as its container, so new instances are built under it.
// A parent that was destroyed reads as none: world effects then go to the scene root.
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "persistence/DataManager.h"
#include "vfx/VfxConfig.h"

namespace ragduel::vfx {

class VfxManager {
 public:
  void Construct(std::shared_ptr<VfxConfig> vfxConfig, persistence::DataManager& dataManager);
  void Initialize() {}

  void OnWorldVfxParentDetected(engine::Object* value);

  // None when the key is missing.
  std::shared_ptr<VfxData> GetVfxData(const std::string& key) const {
    return _vfxConfig ? _vfxConfig->GetVfxData(key) : nullptr;
  }
  const VfxConfig* Config() const { return _vfxConfig.get(); }
  engine::Transform* WorldVfxParent() const { return _worldVfxParent.Get(); }

 private:
  std::shared_ptr<VfxConfig> _vfxConfig;
  engine::Ref<engine::Transform> _worldVfxParent;
  persistence::DataSubscription _worldVfxParentSubscription;  // withdrawn with this manager
};

}  // namespace ragduel::vfx
