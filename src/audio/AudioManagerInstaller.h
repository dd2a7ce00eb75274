#pragma once
// Registers the authored AudioConfig (bound by its class) and AudioManager as an entry point.
// Audio players also need the AssetsManager: install after the AssetsManagerInstaller.
#include <memory>

#include "audio/AudioConfig.h"
#include "engine/di/IInstaller.h"

namespace ragduel::audio {

class AudioManagerInstaller final : public engine::di::IInstaller {
 public:
  explicit AudioManagerInstaller(std::shared_ptr<AudioConfig> audioConfig) : _audioConfig(std::move(audioConfig)) {}
  void Install(engine::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<AudioConfig> _audioConfig;  // never null
};

}  // namespace ragduel::audio
