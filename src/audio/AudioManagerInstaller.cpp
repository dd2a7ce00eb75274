/*
 * Hands the container a ready config instance and leaves it to create the manager, whose Construct
 * takes that config.
 */
#include "audio/AudioManagerInstaller.h"

#include "audio/AudioManager.h"
#include "engine/di/Container.h"

namespace ragduel::audio {

void AudioManagerInstaller::Install(engine::di::ContainerBuilder& builder) {
  RAGDUEL_ASSERT(_audioConfig, "AudioManagerInstaller without an AudioConfig");
  builder.RegisterInstance(_audioConfig);
  builder.RegisterEntryPoint<AudioManager>();
}

}  // namespace ragduel::audio
