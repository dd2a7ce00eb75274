/*
 * Guards the playback controls so that each acts just when the flags and the source allow it.
 */
#include "audio/AudioOperation.h"

namespace ragduel::audio {

void AudioOperation::Pause() {
  auto* source = Source();
  // A source that has already run out must not be marked paused: Sounding would stay true and its
  // playback would not end.
  if (!_isExecuting || _isPaused || !source || !source->IsPlaying()) return;
  source->Pause();
  _isPaused = true;
}

void AudioOperation::Resume() {
  auto* source = Source();
  if (!_isExecuting || !_isPaused || !_isPlayed || !source) return;
  source->Unpause();
  _isPaused = false;
}

void AudioOperation::Mute() {
  auto* source = Source();
  if (_isExecuting && source && !source->Mute()) source->SetMute(true);
}

void AudioOperation::Unmute() {
  auto* source = Source();
  if (_isExecuting && source && source->Mute()) source->SetMute(false);
}

bool AudioOperation::Sounding(std::uint64_t generation) const {
  const auto* source = Source();
  // The flags stand in while paused, when the source itself may not report playing.
  return generation == _playback && source && (source->IsPlaying() || (_isPlayed && _isPaused));
}

}  // namespace ragduel::audio
