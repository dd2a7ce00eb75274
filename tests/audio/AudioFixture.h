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
