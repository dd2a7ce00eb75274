// ragduel_soundgen <output directory>: writes the game's sounds as WAV files and, last, the
// manifest "sounds.txt" (one line per file: name, sample frames, sample rate). The build runs it
// and treats the manifest as its output, so a failed run never leaves a manifest behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "WavWriter.h"

using namespace ragduel::tools::soundgen;

namespace {

struct Sound {
  const char* file;
  double rate;  // Hz
  std::function<Samples()> make;
  int channels = 1;  // the music is stereo (interleaved)
};

// Every sound of the game; add one here and it is built, listed in the manifest and checked.
const std::vector<Sound>& Sounds() {
  static const std::vector<Sound> sounds{
      {"hit_metal_1.wav", EffectRate, [] { return MetalClash(0); }},
      {"hit_metal_2.wav", EffectRate, [] { return MetalClash(1); }},
      {"hit_body_1.wav", EffectRate, [] { return BodyThud(0); }},
      {"hit_body_2.wav", EffectRate, [] { return BodyThud(1); }},
      {"swing_1.wav", EffectRate, [] { return Whoosh(0); }},
      {"swing_2.wav", EffectRate, [] { return Whoosh(1); }},
      {"hurt_1.wav", EffectRate, [] { return Grunt(0); }},
      {"hurt_2.wav", EffectRate, [] { return Grunt(1); }},
      {"death.wav", EffectRate, DeathCry},
      {"footstep_1.wav", EffectRate, [] { return Footstep(0); }},
      {"footstep_2.wav", EffectRate, [] { return Footstep(1); }},
      {"ui_click.wav", EffectRate, UiClick},
      {"victory.wav", EffectRate, VictoryStinger},
      {"defeat.wav", EffectRate, DefeatStinger},
      {"music_fight.wav", MusicRate, FightTrack, 2},
      {"music_fight_2.wav", MusicRate, FightTrackTwo, 2},
      {"music_lobby.wav", MusicRate, LobbyTrack, 2},
  };
  return sounds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot create: %s\n", directory.c_str(), error.message().c_str());
    return 1;
  }
  const std::filesystem::path manifest = directory / "sounds.txt";
  std::filesystem::remove(manifest, error);
  std::string lines;
  for (const Sound& sound : Sounds()) {
    const Samples samples = sound.make();
    std::string message;
    if (!WriteWav(directory / sound.file, samples, static_cast<int>(sound.rate), sound.channels, message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 1;
    }
    lines += std::string(sound.file) + " " + std::to_string(samples.size() / sound.channels) + " " +
             std::to_string(static_cast<int>(sound.rate)) + "\n";
  }
  std::ofstream out(manifest, std::ios::trunc);
  out << lines;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", manifest.c_str());
    return 1;
  }
  return 0;
}
