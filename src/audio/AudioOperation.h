#pragma once
// AudioOperation: what both playback operations share — the source and callback handed over by
// Execute, the playback flags, and pause, resume, mute and unmute.
//
// Flags: _isExecuting (the data was accepted; Play waits for it), _isPlayed (a playback is under
// way, also while paused), _isPaused. Each Play starts a new playback generation; a flow of an
// older generation that wakes after a restart ends without touching the new one, so one playback
// raises its callback once.
//
// A Stop while a Play still waits (for its clip, for a playlist entry's clip) cancels that Play:
// it never starts, and the callback says false once for it. A sound asked to stop must not start
// later.
//
// Operations are held by std::shared_ptr, and every asynchronous flow holds its operation, so a
// flow that outlives its player resumes into live memory and finds the source gone.
#include <cstdint>
#include <memory>

#include "attributes/Contracts.h"
#include "audio/AudioPlayerData.h"
#include "audio/IAudioOperation.h"

namespace ragduel::audio {

class AudioOperation : public IAudioOperation,
                       public attributes::IOperation,
                       public std::enable_shared_from_this<AudioOperation> {
 public:
  void Pause() override;
  void Resume() override;
  void Mute() override;
  void Unmute() override;

  bool IsExecuting() const { return _isExecuting; }
  bool IsPlayed() const { return _isPlayed; }
  bool IsPaused() const { return _isPaused; }

 protected:
  engine::sound::AudioSource* Source() const { return _audioSource.Get(); }
  void Raise(bool endedByItself) const {
    if (_callback) _callback->Invoke(endedByItself);
  }
  // True while the playback of `generation` is audible or paused.
  bool Sounding(std::uint64_t generation) const;
  // The data's source and callback; false when `data` is not player data with a `Data` record.
  template <class Data>
  std::shared_ptr<Data> Accept(attributes::IData* data) {
    auto* playerData = dynamic_cast<AudioPlayerData*>(data);
    auto record = playerData ? std::dynamic_pointer_cast<Data>(playerData->AudioData()) : nullptr;
    if (!record) return nullptr;
    _audioSource = playerData->AudioSource();
    _callback = playerData->Callback();
    return record;
  }
  // Play's wait for its start: each Play takes a ticket; a Stop cancels every ticket taken so far.
  std::uint64_t TakeTicket() { return ++_tickets; }
  bool Cancelled(std::uint64_t ticket) const { return ticket <= _cancelledThrough; }
  // Cancels the Plays still waiting; true (and the callback raised with false once) when there were any.
  bool CancelWaitingPlays() {
    _cancelledThrough = _tickets;
    if (_waitingPlays == 0) return false;
    Raise(false);
    return true;
  }
  void Clear() {
    _audioSource = {};
    _callback = nullptr;
    _isExecuting = false;
  }

  engine::Ref<engine::sound::AudioSource> _audioSource;
  std::shared_ptr<AudioCallback> _callback;  // may be null
  bool _isPlayed = false;
  bool _isPaused = false;
  bool _isExecuting = false;
  std::uint64_t _playback = 0;          // generation of the current (or last) playback
  std::uint64_t _tickets = 0;           // Plays asked for so far
  std::uint64_t _cancelledThrough = 0;  // tickets up to this one were cancelled by a Stop
  int _waitingPlays = 0;                // Plays waiting for their start right now
};

}  // namespace ragduel::audio
