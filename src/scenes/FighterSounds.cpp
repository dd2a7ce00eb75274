#include "scenes/FighterSounds.h"

#include "engine/sound/AudioSource.h"

namespace ragduel::scenes {

AnimationEventAudioPlayer::AnimationEventAudioPlayer(audio::AudioPlayerDef def, engine::animation::Animator& animator,
                                                     std::string eventName)
    : AudioPlayer(std::move(def)), _animator(animator), _eventName(std::move(eventName)) {}

void AnimationEventAudioPlayer::OnEnable() {
  if (engine::animation::Animator* animator = _animator.Get())
    _subscription = animator->SubscribeEvent(_eventName, [this](const engine::animation::AnimationEvent&) { Play().Forget(); });
}

void AnimationEventAudioPlayer::OnDisable() {
  if (engine::animation::Animator* animator = _animator.Get(); animator && _subscription)
    animator->UnsubscribeEvent(_eventName, _subscription);
  _subscription = 0;
  AudioPlayer::OnDisable();
}

AuthoredClip::AuthoredClip(std::string address, engine::Component* player)
    : _contract(std::make_shared<audio::AudioClipLoadContract>(
          engine::assets::AssetReferenceT<engine::sound::AudioClip>(std::move(address)))),
      _player(player) {}

void AuthoredClip::Construct(assets::AssetsManager& assetsManager) {
  _assetsManager = &assetsManager;
  Load().Forget();
}

engine::Task<> AuthoredClip::Load() {
  auto clip = co_await _assetsManager->GetAsset<engine::sound::AudioClip>(_contract);
  // The object may have gone while the clip loaded.
  if (IsDestroyed() || !clip) co_return;
  if (auto* source = GetGameObject().GetComponent<engine::sound::AudioSource>()) source->SetClip(std::move(clip));
  if (engine::Component* player = _player.Get()) player->SetEnabled(true);
}

void AuthoredClip::OnDestroy() {
  if (_assetsManager) _assetsManager->RevokeAsset(_contract);
}

}  // namespace ragduel::scenes
