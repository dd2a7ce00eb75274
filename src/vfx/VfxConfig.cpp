/*
 * Reads effect records and their configuration from JSON and registers the readers by type name.
 * Each record's own Read only fills its fields; VfxConfig::Read then checks the finished map,
 * because a playlist may name a key that is read after it.
 */
#include "vfx/VfxConfig.h"

#include "engine/json/ContentTypes.h"
#include "vfx/VfxSystem.h"

namespace ragduel::vfx {

SingleVfxData::SingleVfxData(std::string address)
    : _vfxSystemContract(std::make_shared<VfxSystemInstantiateContract>(
          services::assets::ComponentReference<VfxSystem>(std::move(address)))) {}

void SingleVfxData::Read(engine::json::ContentReader& r, SingleVfxData& d) {
  // Reads into a new contract object, so one already shared through this record is not rewritten.
  // It is stored even after a failed field, which keeps the pointer non-null.
  auto contract = std::make_shared<VfxSystemInstantiateContract>();
  r.Field("_vfxSystemContract", *contract);
  d._vfxSystemContract = std::move(contract);
}

void PlaylistVfxData::Read(engine::json::ContentReader& r, PlaylistVfxData& d) {
  r.Field("_keys", d._keys);
  r.OptionalField("_randomSequence", d._randomSequence);
  r.OptionalField("_loop", d._loop);
}

bool RegisterVfxContent() {
  using engine::json::ContentTypes;
  // The initializer runs on the first call only; later calls return the stored result and register
  // nothing twice.
  static const bool registered = [] {
    services::assets::RegisterInstantiateContract<VfxSystem>("AddressableInstantiateContract<VfxSystem>");
    ContentTypes::Register<VfxData>("VfxData");
    ContentTypes::Register<SingleVfxData, VfxData>("SingleVfxData", &SingleVfxData::Read);
    ContentTypes::Register<PlaylistVfxData, VfxData>("PlaylistVfxData", &PlaylistVfxData::Read);
    ContentTypes::Register<VfxConfig>("VfxConfig", &VfxConfig::Read);
    return true;
  }();
  return registered;
}

std::shared_ptr<VfxData> VfxConfig::GetVfxData(const std::string& key) const {
  auto it = _vfxDatas.find(key);
  return it == _vfxDatas.end() ? nullptr : it->second;
}

void VfxConfig::Read(engine::json::ContentReader& r, VfxConfig& config) {
  r.OptionalField("_worldVfxParentId", config._worldVfxParentId);
  r.Field("_vfxDatas", config._vfxDatas);
  // The checks below need a completely read map, so the first failure ends the read here.
  if (r.Failed()) return;
  for (const auto& [key, data] : config._vfxDatas) {
    // Must come before the cast: a null value would otherwise pass as "not a playlist" and stay in
    // the map.
    if (!data) return r.Fail("_vfxDatas[\"" + key + "\"] is null");
    auto* playlist = dynamic_cast<const PlaylistVfxData*>(data.get());
    if (!playlist) continue;
    // A missing key yields null and so does its cast, so one test rejects both unknown keys and
    // playlists nested in playlists.
    for (const auto& entry : playlist->Keys())
      if (!dynamic_cast<const SingleVfxData*>(config.GetVfxData(entry).get()))
        return r.Fail("playlist \"" + key + "\" names \"" + entry + "\", which is not a SingleVfxData key");
  }
}

}  // namespace ragduel::vfx
