/*
 * Streams interleaved float samples into a WAV file through libsndfile. Record ties a recorder to
 * a loopback system by installing Write as its mix output; the destructor undoes that and then
 * closes the file. Write and the destructor share _failed so that one broken recording is reported
 * once.
 */
#include "engine/sound/WavRecorder.h"

#include <sndfile.h>

#include "engine/core/Log.h"
#include "engine/sound/AudioSystem.h"

namespace ragduel::engine::sound {

Result<std::unique_ptr<WavRecorder>> WavRecorder::Create(const std::filesystem::path& file, int frequency,
                                                         int channels) {
  RAGDUEL_ASSERT(frequency > 0 && (channels == 1 || channels == 2), "a recording has 1 or 2 channels and a rate");
  SF_INFO info{};
  info.samplerate = frequency;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!handle) return Error{file.string() + ": cannot write audio: " + sf_strerror(nullptr)};
  // The PEAK chunk carries the time of writing: without it a seeded run writes the same bytes.
  sf_command(handle, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  std::unique_ptr<WavRecorder> recorder(new WavRecorder());
  recorder->_file = handle;
  recorder->_path = file;
  recorder->_channels = channels;
  return recorder;
}

Result<std::unique_ptr<WavRecorder>> WavRecorder::Record(AudioSystem& system, const std::filesystem::path& file) {
  if (system.Output() != AudioOutput::Loopback)
    return Error{file.string() + ": cannot record the mix: the sound is not mixed headless (no loopback output)"};
  // Made only after the output check, since creating replaces an existing file: a refused call
  // leaves that file alone.
  auto created = Create(file, system.OutputFrequency(), AudioSystem::OutputChannels);
  if (!created) return created;
  std::unique_ptr<WavRecorder> recorder = std::move(created).Value();
  recorder->_system = &system;
  // The raw pointer stays valid when the unique_ptr is moved, since the recorder itself does not
  // move, and the destructor clears the callback before it dangles.
  system.SetMixOutput([raw = recorder.get()](std::span<const float> mix) { raw->Write(mix); });
  return recorder;
}

WavRecorder::~WavRecorder() {
  if (_system) _system->SetMixOutput({});
  if (_file && sf_close(static_cast<SNDFILE*>(_file)) != 0 && !_failed)
    Log::Error("sound", _path.string() + ": cannot finish the recording");
}

void WavRecorder::Write(std::span<const float> samples) {
  if (_failed || samples.empty()) return;
  // 1470 stereo samples are 735 frames; libsndfile counts frames here, so a short return means the
  // write failed part way.
  const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(_channels));
  if (sf_writef_float(static_cast<SNDFILE*>(_file), samples.data(), frames) != frames) {
    _failed = true;
    Log::Error("sound", _path.string() + ": cannot write the recording: " + sf_strerror(static_cast<SNDFILE*>(_file)));
    return;
  }
  _frames += frames;
}

}  // namespace ragduel::engine::sound
