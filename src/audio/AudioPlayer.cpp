#include "audio/AudioPlayer.h"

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
}

void AudioPlayer::Construct(AudioManager& audioManager, engine::di::Resolver& resolver) {
  if (_isConstructed) return;  // the operation is chosen once; the key cannot change afterwards
  auto audioData = audioManager.GetAudioData(_key);
  if (audioData) {
    auto found = _dataOperations.find(typeid(*audioData));
    if (found != _dataOperations.end()) {
      auto operation = found->second;
      if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(operation.get())) resolver.Inject(*injectable);
      _operation = operation;
      AudioPlayerData data(std::move(audioData), _audioSource, _callback);
      if (auto* executable = dynamic_cast<attributes::IOperation*>(operation.get())) executable->Execute(&data);
    }
  }
  _isConstructed = true;
}

engine::Task<> AudioPlayer::Play() { return _operation ? _operation->Play() : engine::CompletedTask(); }
engine::Task<> AudioPlayer::Stop() { return _operation ? _operation->Stop() : engine::CompletedTask(); }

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
  if (_operation) _operation->Stop().Forget();
}

void AutoAudioPlayer::OnEnable() { PlayOnceConstructed(++_enablings).Forget(); }

engine::Task<> AutoAudioPlayer::PlayOnceConstructed(std::uint64_t enabling) {
  auto constructed = [this] { return _isConstructed || IsDestroyed(); };
  co_await engine::WaitUntil(constructed);
  if (IsDestroyed() || enabling != _enablings || !IsActiveAndEnabled()) co_return;
  Play().Forget();
}

}  // namespace ragduel::audio
