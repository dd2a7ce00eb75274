/*
 * Plays a list of single sounds one entry at a time on one source. Execute resolves the keys and
 * fixes the order; PlayEntry advances to the next entry, loads its clip if needed, waits for its
 * end and, with auto-play, starts itself again for the entry after. When the next clip is already
 * loaded it is queued on the source, and the following PlayEntry just catches up with the switch.
 * The order index, the order kept for the next pass and the playback generation are the shared
 * state that keeps these steps in line.
 */
#include "audio/PlaylistAudioOperation.h"

#include "attributes/ExtensionMethods.h"
#include "audio/AudioManager.h"
#include "engine/core/Log.h"

#include <utility>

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
  // A repeated key shares one map entry but keeps each of its places in the order. An unknown key
  // is stored as null and reported when its turn comes.
  for (const auto& key : _playlistKeys)
    _playlist.try_emplace(key, std::dynamic_pointer_cast<SingleAudioData>(_audioManager->GetAudioData(key)));
  _randomSequence = playlist->RandomSequence();
  _loop = playlist->Loop();
  _autoPlayNext = playlist->AutoPlayNext();
  _orderIndex = -1;
  const int count = static_cast<int>(_playlistKeys.size());
  _keysOrder = _randomSequence ? attributes::ExtensionMethods::GenerateShuffledNumsArray(count)
                               : attributes::ExtensionMethods::GenerateNumsArray(count);
  _nextPassOrder.clear();
  _isExecuting = true;
  // Other entries are loaded at their turn and revoked once set, so they never enter _clips and
  // are not queued.
  for (const auto& [key, entry] : _playlist)
    if (entry && entry->Reusable()) Preload(key, entry).Forget();
}

engine::Task<> PlaylistAudioOperation::Preload(std::string key, std::shared_ptr<SingleAudioData> entry) {
  auto keep = shared_from_this();
  auto clip = co_await _assetsManager->GetAsset<engine::sound::AudioClip>(entry->AudioClipContract());
  if (clip) _clips[key] = std::move(clip);
}

std::shared_ptr<SingleAudioData> PlaylistAudioOperation::CurrentAudio() const {
  auto it = _playlist.find(CurrentKey());
  return it == _playlist.end() ? nullptr : it->second;
}

bool PlaylistAudioOperation::UpdateOrderIndex() {
  const int count = static_cast<int>(_keysOrder.size());
  if (count == 0) return false;
  // With three entries the index goes from -1 through 0, 1 and 2; the next step gives 3, which
  // wraps to 0 when looping. Otherwise it stays at 3 and further calls return false.
  if (_orderIndex < count) ++_orderIndex;
  if (_orderIndex < count) return true;
  if (!_loop) return false;
  if (!_nextPassOrder.empty())
    _keysOrder = std::exchange(_nextPassOrder, {});
  else if (_randomSequence)
    attributes::ExtensionMethods::Shuffle(_keysOrder);
  _orderIndex = 0;
  return true;
}

const std::string* PlaylistAudioOperation::PeekNextKey() {
  const int count = static_cast<int>(_keysOrder.size());
  if (count == 0 || _orderIndex < 0 || _orderIndex >= count) return nullptr;
  if (_orderIndex + 1 < count) return &_playlistKeys[static_cast<std::size_t>(_keysOrder[_orderIndex + 1])];
  if (!_loop) return nullptr;
  // The next pass is fixed now and kept, so that UpdateOrderIndex adopts the very order whose
  // first key was peeked.
  if (_nextPassOrder.empty()) {
    _nextPassOrder = _keysOrder;
    if (_randomSequence) attributes::ExtensionMethods::Shuffle(_nextPassOrder);
  }
  return &_playlistKeys[static_cast<std::size_t>(_nextPassOrder.front())];
}

engine::Task<> PlaylistAudioOperation::Play() {
  if (_isPlayed || _isStarting) return engine::CompletedTask();
  return PlayEntry(false);
}

void PlaylistAudioOperation::ApplyEntry(const SingleAudioData& entry) {
  Source()->SetVolume(entry.Volume());
  Source()->SetPitch(entry.Pitch());
  Source()->SetLoop(entry.Loop());
}

engine::Task<> PlaylistAudioOperation::PlayEntry(bool continued) {
  auto keep = shared_from_this();
  const std::uint64_t ticket = TakeTicket();
  auto executing = [this] { return _isExecuting; };
  co_await engine::WaitUntil(executing);
  // Another Play may have started while this one waited for Execute.
  if (!continued && (_isPlayed || _isStarting)) co_return;
  if (!Source() || !UpdateOrderIndex()) co_return;
  auto entry = CurrentAudio();
  if (!entry) {
    engine::Log::Error("audio", "Playlist key \"" + CurrentKey() + "\" names no single audio data");
    co_return;
  }
  if (continued) {
    // Already sounding: it took over from the entry before at the next sample.
    _lastAudioKey = CurrentKey();
    ApplyEntry(*entry);
  } else if (CurrentKey() != _lastAudioKey) {
    // For the same key as last time this branch is skipped: the source still holds the clip and
    // settings.
    _lastAudioKey = CurrentKey();
    auto preloaded = _clips.find(CurrentKey());
    std::shared_ptr<engine::sound::AudioClip> clip;
    if (preloaded != _clips.end()) {
      clip = preloaded->second;
    } else {
      _isStarting = true;
      ++_waitingPlays;
      clip = co_await _assetsManager->GetAsset<engine::sound::AudioClip>(entry->AudioClipContract());
      --_waitingPlays;
      _isStarting = false;
      if (Cancelled(ticket)) {
        // Stopped while it loaded (the Stop has said so): the next Play loads it again.
        _lastAudioKey.clear();
        co_return;
      }
    }
    auto* source = Source();
    if (!source) co_return;
    source->SetClip(std::move(clip));
    ApplyEntry(*entry);
    if (!entry->Reusable()) _assetsManager->RevokeAsset(entry->AudioClipContract());
  }
  // Without a clip (its load failed and was logged) nothing would play and auto-play would race
  // through the entries.
  if (!Source()->Clip()) co_return;
  // Drawn on every play, also when the same entry repeats.
  if (entry->RandomPitch()) Source()->SetPitch(entry->DrawPitch());
  if (!continued) Source()->Play();
  const std::uint64_t generation = ++_playback;
  _isPlayed = true;
  _isPaused = false;
  if (_autoPlayNext) QueueNextEntry();
  // Read after queueing; a later change means the queued clip has taken over, which Sounding alone
  // would not show.
  const std::uint64_t takeovers = Source()->QueuedStarts();
  auto sounding = [this, generation, takeovers] {
    return Sounding(generation) && Source()->QueuedStarts() == takeovers;
  };
  co_await engine::WaitWhile(sounding);
  if (generation != _playback || !_isPlayed) co_return;  // stopped meanwhile
  _isPlayed = false;
  // A looping playlist raises this at the end of each pass; earlier entries end without a
  // callback.
  if (_orderIndex == static_cast<int>(_keysOrder.size()) - 1) Raise(true);
  if (!_autoPlayNext) co_return;
  // After a takeover the source is already sounding the next entry, so it must not be started
  // again.
  PlayEntry(Source() && Source()->QueuedStarts() != takeovers).Forget();
}

// Only an entry whose clip is already loaded can follow without a gap; any other starts after
// this one has stopped, as it would without the queue.
void PlaylistAudioOperation::QueueNextEntry() {
  auto* source = Source();
  const std::string* next = PeekNextKey();
  // A looping entry has no end at which another could follow.
  if (!source || !next || source->Loop()) return;
  auto clip = _clips.find(*next);
  if (clip != _clips.end()) source->QueueClip(clip->second);
}

engine::Task<> PlaylistAudioOperation::Stop() {
  if (_isExecuting && _isPlayed) {
    if (auto* source = Source()) source->Stop();
    _isPlayed = false;
    // Tickets are cancelled here without CancelWaitingPlays, so the callback says false just once.
    _cancelledThrough = _tickets;
    Raise(false);
  } else {
    CancelWaitingPlays();
  }
  return engine::CompletedTask();
}

}  // namespace ragduel::audio
