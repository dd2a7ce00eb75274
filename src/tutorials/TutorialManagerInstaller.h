#pragma once
// Registers the authored TutorialConfig (bound by its class), then TutorialManager as an entry
// point.
#include <memory>

#include "engine/di/IInstaller.h"
#include "tutorials/TutorialConfig.h"

namespace ragduel::tutorials {

class TutorialManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit TutorialManagerInstaller(std::shared_ptr<const TutorialConfig> tutorialConfig)
      : _tutorialConfig(std::move(tutorialConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<const TutorialConfig> _tutorialConfig;  // never null
};

}  // namespace ragduel::tutorials
