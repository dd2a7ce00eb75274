#pragma once
// Effect records, authored in the effects configuration (content/vfx.json) under string keys:
//   SingleVfxData    one effect template (a VfxSystem) named by its instantiate contract
//   PlaylistVfxData  keys of single effects, spawned one per spawn in order or shuffled
//                    (reshuffled at every loop), optionally starting over after the last
// Shared and read-only for the whole run; every user of a record shares its contract, so the pool
// of its instances is shared too.
#include <memory>
#include <string>
#include <vector>

#include "attributes/DataRecords.h"
#include "engine/json/ContentReader.h"
#include "services/assets/AddressableContracts.h"
#include "vfx/VfxSystem.h"

namespace ragduel::vfx {

class VfxSystem;
using VfxSystemInstantiateContract = services::assets::AddressableInstantiateContractT<VfxSystem>;

class VfxData : public attributes::SerializedData {};

class SingleVfxData final : public VfxData {
 public:
  SingleVfxData() = default;
  // Code-built records (tests, tools): the template at `address`.
  explicit SingleVfxData(std::string address);

  // Never null.
  const std::shared_ptr<VfxSystemInstantiateContract>& VfxSystemContract() const { return _vfxSystemContract; }

  static void Read(engine::json::ContentReader& r, SingleVfxData& data);

 private:
  std::shared_ptr<VfxSystemInstantiateContract> _vfxSystemContract = std::make_shared<VfxSystemInstantiateContract>();
};

class PlaylistVfxData final : public VfxData {
 public:
  PlaylistVfxData() = default;
  PlaylistVfxData(std::vector<std::string> keys, bool randomSequence, bool loop)
      : _keys(std::move(keys)), _randomSequence(randomSequence), _loop(loop) {}

  const std::vector<std::string>& Keys() const { return _keys; }
  bool RandomSequence() const { return _randomSequence; }
  bool Loop() const { return _loop; }

  static void Read(engine::json::ContentReader& r, PlaylistVfxData& data);

 private:
  std::vector<std::string> _keys;  // keys of SingleVfxData records, in playlist order
  bool _randomSequence = false;
  bool _loop = false;
};

}  // namespace ragduel::vfx
