#pragma once
// Audio players over the real asset layer: a catalogue of generated sounds and an AudioConfig
// built in code. No audio system: sources play virtually, on the frame clock.
#include "assets/AssetsFixture.h"
#include "audio/AudioManagerInstaller.h"
#include "audio/AudioOperation.h"
#include "audio/AudioPlayer.h"
#include "engine/sound/AudioSource.h"

namespace ragduel::audio {

class AudioFixture : public testing::AssetsFixture {
 protected:
  using Curve = engine::animation::AnimationCurve;

  static std::shared_ptr<AudioData> Single(const std::string& sound, SingleAudioData::Def def = {}) {
    def.clipAddress = "sounds/" + sound;
    return std::make_shared<SingleAudioData>(std::move(def));
  }
  // The records the playback tests share: a click, a non-reusable thud, music with 1 s linear
  // fades, a randomly pitched click, three short sounds A, B, C and playlists of them: "List"
  // (looping), "Shuffled" (looping, random), "Once" (auto-play), "Gapless" (auto-play, every entry
  // reusable) and "Loading" (auto-play, its first entry loaded at its turn).
  static std::map<std::string, std::shared_ptr<AudioData>> PlaybackSounds() {
    SingleAudioData::Def music{.volume = 0.8f,
                               .loop = true,
                               .fadeInTime = 1.0f,
                               .fadeInCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
                               .fadeOutTime = 1.0f,
                               .fadeOutCurve = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f)};
    auto playlist = [](std::vector<std::string> keys, bool random, bool loop, bool autoPlay) {
      return std::make_shared<PlaylistAudioData>(std::move(keys), random, loop, autoPlay);
    };
    return {
        {"Click", Single("ui_click")},
        {"Thud", Single("hit_body_1", {.reusable = false})},
        {"Late", Single("hit_body_1", {.reusable = false})},
        {"Music", Single("music_lobby", music)},
        {"Pitched", Single("ui_click", {.pitch = 1.0f, .randomPitch = true, .pitchAmplitude = 0.1f})},
        {"A", Single("ui_click")},
        {"B", Single("footstep_1")},
        {"C", Single("hit_metal_1")},
        {"List", playlist({"A", "B", "C"}, false, true, false)},
        {"Shuffled", playlist({"A", "B", "C"}, true, true, false)},
        {"Once", playlist({"A", "B", "C"}, false, false, true)},
        {"Gapless", playlist({"A", "B", "C"}, false, false, true)},
        {"Loading", playlist({"Late", "A"}, false, false, true)},
    };
  }
  void Start(std::map<std::string, std::shared_ptr<AudioData>> datas) {
    engine::assets::AssetCatalog catalog;
    for (const char* sound : {"ui_click", "footstep_1", "hit_metal_1", "hit_body_1", "music_lobby"})
      AddSound(catalog, sound);
    Build(std::move(catalog), [&](engine::di::ContainerBuilder& builder) {
      AudioManagerInstaller(std::make_shared<AudioConfig>(std::move(datas))).Install(builder);
    });
  }

  template <class Player = AudioPlayer>
  Player& MakePlayer(const std::string& key) {
    auto& object = Create(key);
    auto& source = object.AddComponent<engine::sound::AudioSource>();
    auto& player = object.AddComponent<Player>(AudioPlayerDef{&source, key});
    player.OnCallback().Subscribe([this](bool endedByItself) { callbacks.push_back(endedByItself); });
    container->Inject(object);
    return player;
  }
  static AudioOperation& OperationOf(AudioPlayer& player) { return dynamic_cast<AudioOperation&>(*player.Operation()); }
  // Until the player's clip has arrived.
  bool Ready(AudioPlayer& player) {
    return TickUntil([&] { return OperationOf(player).IsExecuting(); });
  }

  std::vector<bool> callbacks;
};

}  // namespace ragduel::audio
