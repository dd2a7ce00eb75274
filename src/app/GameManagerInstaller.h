#pragma once
#include "app/IInstaller.h"

namespace ragduel::app {

// Registers GameManager as an entry point.
class GameManagerInstaller final : public IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override;
};

}  // namespace ragduel::app
