#pragma once
// AudioMediator: plays raw audio sources on hard contacts. Before its first frame it collects every
// audio source on its object and children (inactive ones too); a contact with an object whose layer
// is in the mask, at a relative speed strictly above the minimum, starts each collected source that
// still exists from its beginning.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"
#include "engine/sound/AudioSource.h"

namespace ragduel::audio {

struct AudioMediatorDef {
  engine::LayerMask layerMask = engine::LayerMask::Everything();
  float minVelocity = 0.0f;  // m/s
};

class AudioMediator final : public engine::Component, public engine::physics::ICollisionListener {
 public:
  AudioMediator() = default;
  explicit AudioMediator(AudioMediatorDef def) : _layerMask(def.layerMask), _minVelocity(def.minVelocity) {}

  void OnCollisionEnter(const engine::physics::Collision& collision) override;
  std::size_t SourceCount() const { return _audioSources.size(); }

 protected:
  void Start() override;

 private:
  engine::LayerMask _layerMask;  // authored
  float _minVelocity = 0.0f;     // authored, m/s
  std::vector<engine::Ref<engine::sound::AudioSource>> _audioSources;
};

}  // namespace ragduel::audio
