/*
 * Replays, on each accepted contact, the sources that Start collected; ones added later are not
 * heard.
 */
#include "audio/AudioMediator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace ragduel::audio {

void AudioMediator::Start() {
  _audioSources.clear();
  for (auto* source : GetGameObject().GetComponentsInChildren<engine::sound::AudioSource>(true))
    _audioSources.emplace_back(source);
}

void AudioMediator::OnCollisionEnter(const engine::physics::Collision& collision) {
  if (!collision.collider || !_layerMask.Contains(collision.collider->GetGameObject().Layer())) return;
  // Negated so that a NaN speed is rejected too; with a minimum of 2, exactly 2 m/s stays silent.
  if (!(glm::length(collision.relativeVelocity) > _minVelocity)) return;
  for (auto& each : _audioSources)
    if (auto* source = each.Get()) source->Play();
}

}  // namespace ragduel::audio
