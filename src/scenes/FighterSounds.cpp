/*
 * Plays, places and loads a fighter's sounds. Animator events reach Play through a subscription, a
 * bone's position is copied each LateUpdate, and clips arrive through a load that runs on after
 * Construct returns. That load fills _clips, puts a first clip on the source and only then enables
 * the player; from there Update watches for a play to end and deals the next variant.
 */
#include "scenes/FighterSounds.h"

#include <algorithm>

#include "attributes/ExtensionMethods.h"
#include "engine/sound/AudioSource.h"

namespace ragduel::scenes {

AnimationEventAudioPlayer::AnimationEventAudioPlayer(audio::AudioPlayerDef def, engine::animation::Animator& animator,
                                                     std::string eventName)
    : AudioPlayer(std::move(def)), _animator(animator), _eventName(std::move(eventName)) {}

void AnimationEventAudioPlayer::OnEnable() {
  if (engine::animation::Animator* animator = _animator.Get())
    _subscription =
        animator->SubscribeEvent(_eventName, [this](const engine::animation::AnimationEvent&) { Play().Forget(); });
}

void AnimationEventAudioPlayer::OnDisable() {
  if (engine::animation::Animator* animator = _animator.Get(); animator && _subscription)
    animator->UnsubscribeEvent(_eventName, _subscription);
  // Zero marks no subscription, so a second disable does not unsubscribe again.
  _subscription = 0;
  AudioPlayer::OnDisable();
}

// Keys {a, b, c} give key a and variants {b, c}; a single key adds no variants, and an empty list
// gives an empty key.
audio::AudioPlayerDef SoundDef(engine::sound::AudioSource& source, const std::vector<std::string>& variants) {
  audio::AudioPlayerDef def{&source, variants.empty() ? std::string() : variants.front()};
  if (variants.size() > 1) def.variants.assign(variants.begin() + 1, variants.end());
  return def;
}

void SoundAnchor::LateUpdate() {
  if (engine::Transform* bone = _bone.Get()) GetTransform().SetPosition(bone->Position());
}

void MakeFighterSound(engine::sound::AudioSource& source, float distance) {
  source.SetSpatial(true);
  // The far distance is kept from falling below the near one: 12 gives 12 and 500, 600 gives 600
  // and 600.
  source.SetDistances(distance, std::max(distance, 500.0f));
}

AuthoredClip::AuthoredClip(std::vector<std::string> addresses, engine::Component* player) : _player(player) {
  for (auto& address : addresses)
    _contracts.push_back(std::make_shared<audio::AudioClipLoadContract>(
        engine::assets::AssetReferenceT<engine::sound::AudioClip>(std::move(address))));
}

void AuthoredClip::Construct(assets::AssetsManager& assetsManager) {
  _assetsManager = &assetsManager;
  Load().Forget();
}

engine::Task<> AuthoredClip::Load() {
  for (const auto& contract : _contracts) {
    auto clip = co_await _assetsManager->GetAsset<engine::sound::AudioClip>(contract);
    // The object may have gone while the clip loaded; a clip that failed is left out (logged).
    if (IsDestroyed()) co_return;
    if (clip) _clips.push_back(std::move(clip));
  }
  if (_clips.empty()) co_return;
  SetNextClip();
  if (engine::Component* player = _player.Get()) player->SetEnabled(true);
}

void AuthoredClip::SetNextClip() {
  auto* source = GetGameObject().GetComponent<engine::sound::AudioSource>();
  if (!source) return;
  if (_clips.size() == 1) {
    source->SetClip(_clips.front());
    return;
  }
  if (_deck.empty()) {
    _deck = attributes::ExtensionMethods::GenerateShuffledNumsArray(static_cast<int>(_clips.size()));
    // The deck is dealt from its back, so a back equal to the last variant is swapped with the
    // front: after 2, a deck {0, 1, 2} becomes {2, 1, 0} and deals 0 next.
    if (_deck.back() == _last) std::swap(_deck.back(), _deck.front());
  }
  _last = _deck.back();
  _deck.pop_back();
  source->SetClip(_clips[static_cast<std::size_t>(_last)]);
}

void AuthoredClip::Update() {
  // The next variant goes on once the last play has ended: changing the clip stops a playback.
  auto* source = GetGameObject().GetComponent<engine::sound::AudioSource>();
  // A paused source counts as playing, so a pause does not change the clip.
  const bool playing = source && (source->IsPlaying() || source->IsPaused());
  if (_wasPlaying && !playing && _clips.size() > 1) SetNextClip();
  _wasPlaying = playing;
}

void AuthoredClip::OnDestroy() {
  // Without an injection there is no manager and nothing was requested. Otherwise every contract
  // is revoked, whether its clip arrived, failed or is still loading.
  if (_assetsManager)
    for (const auto& contract : _contracts) _assetsManager->RevokeAsset(contract);
}

}  // namespace ragduel::scenes
