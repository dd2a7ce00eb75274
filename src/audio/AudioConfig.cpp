/*
 * Registers the audio content types with the JSON loader and reads the keyed audio table. Read
 * checks the table as a whole, so a config that loads has no null entries and no playlist naming
 * anything but a single clip entry.
 */
#include "audio/AudioConfig.h"

#include "engine/json/ContentTypes.h"

namespace ragduel::audio {

bool RegisterAudioContent() {
  using engine::json::ContentTypes;
  // A static local initializer runs once, so repeated calls do not register the types again.
  static const bool registered = [] {
    services::assets::RegisterLoadContract<engine::sound::AudioClip>("AddressableLoadContract<AudioClip>");
    ContentTypes::Register<AudioData>("AudioData");
    ContentTypes::Register<SingleAudioData, AudioData>("SingleAudioData", &SingleAudioData::Read);
    ContentTypes::Register<PlaylistAudioData, AudioData>("PlaylistAudioData", &PlaylistAudioData::Read);
    ContentTypes::Register<AudioConfig>("AudioConfig", &AudioConfig::Read);
    return true;
  }();
  return registered;
}

std::shared_ptr<AudioData> AudioConfig::GetAudioData(const std::string& key) const {
  auto it = _audioDatas.find(key);
  return it == _audioDatas.end() ? nullptr : it->second;
}

void AudioConfig::Read(engine::json::ContentReader& r, AudioConfig& config) {
  r.Field("_audioDatas", config._audioDatas);
  if (r.Failed()) return;
  for (const auto& [key, data] : config._audioDatas) {
    if (!data) return r.Fail("_audioDatas[\"" + key + "\"] is null");
    auto* playlist = dynamic_cast<const PlaylistAudioData*>(data.get());
    if (!playlist) continue;
    // Checked after the whole table is read, so a playlist may precede its clips. A missing key
    // gives null, which fails the cast just as a nested playlist does.
    for (const auto& entry : playlist->Keys())
      if (!dynamic_cast<const SingleAudioData*>(config.GetAudioData(entry).get()))
        return r.Fail("playlist \"" + key + "\" names \"" + entry + "\", which is not a SingleAudioData key");
  }
}

}  // namespace ragduel::audio
