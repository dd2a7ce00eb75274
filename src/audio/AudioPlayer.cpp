/*
 * Maps an audio record's class to an operation and forwards playback calls to it. Construct does
 * its work once and prepares the key's operation and those of its variants; Play then makes one of
 * them current, and pause, resume and mute calls go to that one. Before Construct, or when no
 * operation fits, the calls do nothing and Play and Stop return completed tasks.
 */
#include "audio/AudioPlayer.h"

#include "attributes/ExtensionMethods.h"
#include "audio/PlaylistAudioOperation.h"
#include "audio/SingleAudioOperation.h"

namespace ragduel::audio {

AudioPlayer::AudioPlayer() {
  _dataOperations.emplace(typeid(SingleAudioData), std::make_shared<SingleAudioOperation>());
  _dataOperations.emplace(typeid(PlaylistAudioData), std::make_shared<PlaylistAudioOperation>());
}

AudioPlayer::AudioPlayer(AudioPlayerDef def) : AudioPlayer() {
  _audioSource = engine::Ref<engine::sound::AudioSource>(def.audioSource);
  _key = std::move(def.key);
  _variantKeys = std::move(def.variants);
}

void AudioPlayer::Construct(AudioManager& audioManager, engine::di::Resolver& resolver) {
  if (_isConstructed) return;  // the operation is chosen once; the key cannot change afterwards
  auto audioData = audioManager.GetAudioData(_key);
  if (audioData) {
    // Matches the record's exact dynamic class, so a further subclass would need its own entry in
    // the map.
    auto found = _dataOperations.find(typeid(*audioData));
    if (found != _dataOperations.end()) {
      auto operation = found->second;
      // Injected before Execute because the playlist operation already looks up its entries there.
      if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(operation.get())) resolver.Inject(*injectable);
      _operation = operation;
      // Taken now, as the next line moves audioData away.
      const bool single = typeid(*audioData) == typeid(SingleAudioData);
      AudioPlayerData data(std::move(audioData), _audioSource, _callback);
      if (auto* executable = dynamic_cast<attributes::IOperation*>(operation.get())) executable->Execute(&data);
      _variants.push_back(operation);
      for (const std::string& key : single ? _variantKeys : std::vector<std::string>{}) {
        auto variant = std::dynamic_pointer_cast<SingleAudioData>(audioManager.GetAudioData(key));
        if (!variant) continue;  // like a missing key: that variant stays silent
        auto variantOperation = std::make_shared<SingleAudioOperation>();
        resolver.Inject(*variantOperation);
        AudioPlayerData variantData(std::move(variant), _audioSource, _callback);
        variantOperation->Execute(&variantData);
        _variants.push_back(std::move(variantOperation));
      }
    }
  }
  _isConstructed = true;
}

void AudioPlayer::PickVariant() {
  if (_variants.size() < 2) return;
  // Variants are dealt from the back. With two, a round {0, 1} plays 1, then 0; if the next
  // shuffle gives {1, 0}, its back equals the last one played, so the ends swap and 1 comes first.
  if (_deck.empty()) {
    _deck = attributes::ExtensionMethods::GenerateShuffledNumsArray(static_cast<int>(_variants.size()));
    // A new round never opens with the variant that closed the last one.
    if (_deck.back() == _lastVariant) std::swap(_deck.back(), _deck.front());
  }
  _lastVariant = _deck.back();
  _deck.pop_back();
  auto picked = _variants[static_cast<std::size_t>(_lastVariant)];
  // The variant that sounds now is stopped as a restart would stop it.
  if (_operation && _operation != picked && dynamic_cast<AudioOperation&>(*_operation).IsPlayed())
    _operation->Stop().Forget();
  _operation = std::move(picked);
}

engine::Task<> AudioPlayer::Play() {
  PickVariant();
  return _operation ? _operation->Play() : engine::CompletedTask();
}

engine::Task<> AudioPlayer::Stop() {
  if (_variants.size() < 2) return _operation ? _operation->Stop() : engine::CompletedTask();
  // An earlier pick may still be waiting for its clip, so the others are stopped too; the caller
  // awaits just the current one.
  for (const auto& variant : _variants)
    if (variant != _operation) variant->Stop().Forget();
  return _operation->Stop();
}

void AudioPlayer::Pause() {
  if (_operation) _operation->Pause();
}
void AudioPlayer::Resume() {
  if (_operation) _operation->Resume();
}
void AudioPlayer::Mute() {
  if (_operation) _operation->Mute();
}
void AudioPlayer::Unmute() {
  if (_operation) _operation->Unmute();
}

void AudioPlayer::OnDisable() {
  if (_operation) Stop().Forget();
}

void AutoAudioPlayer::OnEnable() { PlayOnceConstructed(++_enablings).Forget(); }

engine::Task<> AutoAudioPlayer::PlayOnceConstructed(std::uint64_t enabling) {
  // The destroyed case lets the wait end for a player that is never constructed.
  auto constructed = [this] { return _isConstructed || IsDestroyed(); };
  co_await engine::WaitUntil(constructed);
  // If the player is enabled, disabled and enabled again before Construct, waits 1 and 2 both
  // wake; 1 no longer equals _enablings, so the sound starts once.
  if (IsDestroyed() || enabling != _enablings || !IsActiveAndEnabled()) co_return;
  Play().Forget();
}

}  // namespace ragduel::audio
