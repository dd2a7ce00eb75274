#include "audio/PlaylistAudioOperation.h"

#include "attributes/ExtensionMethods.h"
#include "audio/AudioManager.h"
#include "engine/core/Log.h"

namespace ragduel::audio {

void PlaylistAudioOperation::Construct(assets::AssetsManager& assetsManager, AudioManager& audioManager) {
  _assetsManager = &assetsManager;
  _audioManager = &audioManager;
}

void PlaylistAudioOperation::Execute(attributes::IData* data) {
  auto playlist = Accept<PlaylistAudioData>(data);
  if (!playlist) return;
  _playlistKeys = playlist->Keys();
  _playlist.clear();
  for (const auto& key : _playlistKeys)
    _playlist.try_emplace(key, std::dynamic_pointer_cast<SingleAudioData>(_audioManager->GetAudioData(key)));
  _randomSequence = playlist->RandomSequence();
  _loop = playlist->Loop();
  _autoPlayNext = playlist->AutoPlayNext();
  _orderIndex = -1;
  const int count = static_cast<int>(_playlistKeys.size());
  _keysOrder = _randomSequence ? attributes::ExtensionMethods::GenerateShuffledNumsArray(count)
                               : attributes::ExtensionMethods::GenerateNumsArray(count);
  _isExecuting = true;
}

std::shared_ptr<SingleAudioData> PlaylistAudioOperation::CurrentAudio() const {
  auto it = _playlist.find(CurrentKey());
  return it == _playlist.end() ? nullptr : it->second;
}

bool PlaylistAudioOperation::UpdateOrderIndex() {
  const int count = static_cast<int>(_keysOrder.size());
  if (count == 0) return false;
  if (_orderIndex < count) ++_orderIndex;
  if (_orderIndex < count) return true;
  if (!_loop) return false;
  if (_randomSequence) attributes::ExtensionMethods::Shuffle(_keysOrder);
  _orderIndex = 0;
  return true;
}

engine::Task<> PlaylistAudioOperation::Play() {
  auto keep = shared_from_this();
  if (_isPlayed || _isStarting) co_return;
  auto executing = [this] { return _isExecuting; };
  co_await engine::WaitUntil(executing);
  if (_isPlayed || _isStarting || !Source() || !UpdateOrderIndex()) co_return;
  auto entry = CurrentAudio();
  if (!entry) {
    engine::Log::Error("audio", "Playlist key \"" + CurrentKey() + "\" names no single audio data");
    co_return;
  }
  if (CurrentKey() != _lastAudioKey) {
    _lastAudioKey = CurrentKey();
    _isStarting = true;
    auto clip = co_await _assetsManager->GetAsset<engine::sound::AudioClip>(entry->AudioClipContract());
    _isStarting = false;
    auto* source = Source();
    if (!source) co_return;
    source->SetClip(std::move(clip));
    source->SetVolume(entry->Volume());
    source->SetPitch(entry->Pitch());
    source->SetLoop(entry->Loop());
    if (!entry->Reusable()) _assetsManager->RevokeAsset(entry->AudioClipContract());
  }
  // Without a clip (its load failed and was logged) nothing would play and auto-play would race
  // through the entries.
  if (!Source()->Clip()) co_return;
  if (entry->RandomPitch()) Source()->SetPitch(entry->DrawPitch());
  Source()->Play();
  const std::uint64_t generation = ++_playback;
  _isPlayed = true;
  _isPaused = false;
  auto sounding = [this, generation] { return Sounding(generation); };
  co_await engine::WaitWhile(sounding);
  if (generation != _playback || !_isPlayed) co_return;  // stopped meanwhile
  _isPlayed = false;
  if (_orderIndex == static_cast<int>(_keysOrder.size()) - 1) Raise(true);
  if (_autoPlayNext) Play().Forget();
}

engine::Task<> PlaylistAudioOperation::Stop() {
  if (_isExecuting && _isPlayed) {
    if (auto* source = Source()) source->Stop();
    _isPlayed = false;
    Raise(false);
  }
  return engine::CompletedTask();
}

}  // namespace ragduel::audio
