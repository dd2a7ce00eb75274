#pragma once
// Registers the authored EquipmentsConfig (bound by its class), then EquipmentsManager as an entry
// point. Install after the inventory and the progression: the manager listens to both.
#include <memory>

#include "engine/di/IInstaller.h"
#include "equipment/EquipmentsConfig.h"

namespace ragduel::equipment {

class EquipmentsManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit EquipmentsManagerInstaller(std::shared_ptr<const EquipmentsConfig> equipmentsConfig)
      : _equipmentsConfig(std::move(equipmentsConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<const EquipmentsConfig> _equipmentsConfig;  // never null
};

}  // namespace ragduel::equipment
