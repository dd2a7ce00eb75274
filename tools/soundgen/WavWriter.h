#pragma once
// Writes mono or stereo (interleaved) 16-bit PCM WAV files: a plain 44-byte RIFF header and the samples, nothing that
// varies between runs (no dates, no tool chunks).
#include <filesystem>
#include <string>

#include "Synth.h"

namespace ragduel::tools::soundgen {

// False with `error` filled when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Samples& samples, int rate, int channels, std::string& error);

}  // namespace ragduel::tools::soundgen
