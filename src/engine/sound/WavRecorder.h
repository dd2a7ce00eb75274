#pragma once
// WavRecorder: writes an audio system's loopback mix to a WAV file as it is made (interleaved
// stereo, 32-bit float: the mix exactly as the limiter left it, not rounded to 16 bits). The
// header's sizes are written when the recorder goes. Nothing in the file depends on the time of
// day, so the same mix writes the same bytes. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/core/Result.h"

namespace ragduel::engine::sound {

class AudioSystem;

class WavRecorder {
 public:
  // Creates (or replaces) `file` for `channels` channels at `frequency` Hz. The error names the
  // file and the reason.
  static Result<std::unique_ptr<WavRecorder>> Create(const std::filesystem::path& file, int frequency, int channels);
  // Records every loopback mix of `system` until this recorder goes (it detaches itself then):
  // an error when `system` does not mix a loopback. `system` must outlive this recorder.
  static Result<std::unique_ptr<WavRecorder>> Record(AudioSystem& system, const std::filesystem::path& file);
  ~WavRecorder();
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  // Appends interleaved frames; a write error is logged once and later writes are dropped.
  void Write(std::span<const float> samples);
  std::int64_t FramesWritten() const { return _frames; }

 private:
  WavRecorder() = default;

  void* _file = nullptr;  // SNDFILE*
  std::filesystem::path _path;
  int _channels = 2;
  std::int64_t _frames = 0;
  bool _failed = false;
  AudioSystem* _system = nullptr;  // recorded from; not owned
};

}  // namespace ragduel::engine::sound
