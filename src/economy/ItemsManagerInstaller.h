#pragma once
// Registers the authored ItemsConfig (bound by its class) and ItemsManager as an entry point made
// with it (constructor injection).
#include <memory>

#include "economy/ItemsConfig.h"
#include "engine/di/IInstaller.h"

namespace ragduel::economy {

class ItemsManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit ItemsManagerInstaller(std::shared_ptr<ItemsConfig> itemsConfig) : _itemsConfig(std::move(itemsConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<ItemsConfig> _itemsConfig;  // never null
};

}  // namespace ragduel::economy
