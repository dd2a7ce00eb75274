#pragma once
// Registers the authored InventoryConfig (bound by its class) and InventoryManager as an entry
// point. Install after the ItemsManagerInstaller.
#include <memory>

#include "economy/InventoryConfig.h"
#include "engine/di/IInstaller.h"

namespace ragduel::economy {

class InventoryManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit InventoryManagerInstaller(std::shared_ptr<InventoryConfig> inventoryConfig)
      : _inventoryConfig(std::move(inventoryConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<InventoryConfig> _inventoryConfig;  // never null
};

}  // namespace ragduel::economy
