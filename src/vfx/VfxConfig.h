#pragma once
// VfxConfig: every spawnable effect by key (content/vfx.json), and the identifier under which the
// scene announces the parent of world-space effects:
//   { "_worldVfxParentId": "WorldVfxParent",
//     "_vfxDatas": { "StepDust": { "$type": "SingleVfxData",
//                                  "_vfxSystemContract": { "_assetReference": "vfx/step_dust" } },
//                    "Dust": { "$type": "PlaylistVfxData", "_keys": ["StepDust", "FallDust"], "_loop": true } } }
// A playlist key that names no SingleVfxData is an error at load (a configuration built in code
// may still hold one: nothing is spawned for it).
#include <map>
#include <memory>
#include <string>

#include "vfx/VfxData.h"

namespace ragduel::vfx {

class VfxConfig {
 public:
  VfxConfig() = default;
  explicit VfxConfig(std::map<std::string, std::shared_ptr<VfxData>> vfxDatas,
                     std::string worldVfxParentId = "WorldVfxParent")
      : _worldVfxParentId(std::move(worldVfxParentId)), _vfxDatas(std::move(vfxDatas)) {}

  const std::string& WorldVfxParentId() const { return _worldVfxParentId; }
  // None when the key is missing.
  std::shared_ptr<VfxData> GetVfxData(const std::string& key) const;
  const std::map<std::string, std::shared_ptr<VfxData>>& VfxDatas() const { return _vfxDatas; }

  static void Read(engine::json::ContentReader& r, VfxConfig& config);

 private:
  std::string _worldVfxParentId = "WorldVfxParent";
  std::map<std::string, std::shared_ptr<VfxData>> _vfxDatas;  // never null values
};

// Registers the effect records, the template contract and the configuration with engine/json
// (once; true), so every program that includes this header can read a VfxConfig.
bool RegisterVfxContent();
inline const bool VfxContentRegistered = RegisterVfxContent();

}  // namespace ragduel::vfx
