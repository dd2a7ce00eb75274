#pragma once
// IAudioOperation: how an audio player drives its playback. Play completes when the playback ends
// (or, for a playlist, when one entry ends); Stop when the sound has stopped (after its fade-out).
#include "engine/core/Task.h"

namespace ragduel::audio {

class IAudioOperation {
 public:
  virtual ~IAudioOperation() = default;
  virtual engine::Task<> Play() = 0;
  virtual engine::Task<> Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Mute() = 0;
  virtual void Unmute() = 0;
};

}  // namespace ragduel::audio
