#pragma once
// VfxOperation: what both spawn operations share — the injected managers, the executing flag, the
// world-space form (under the manager's world parent) and the spawn of one record: an instance
// from the pool (re-parented to the contract's container and activated) or a new one, then moved
// under the parent keeping its world placement, then given its local placement.
// Operations are held by std::shared_ptr and every spawn holds its operation, so a spawn that
// outlives its player resumes into live memory.
#include <memory>

#include "assets/AssetsManager.h"
#include "attributes/Contracts.h"
#include "vfx/IVfxOperation.h"
#include "vfx/VfxData.h"
#include "vfx/VfxManager.h"

namespace ragduel::vfx {

// What a player hands to its operation's Execute: the configuration's record, shared, so the
// operation keeps the same object (and contract) every other user of the key has.
class VfxPlayerData final : public attributes::IData {
 public:
  explicit VfxPlayerData(std::shared_ptr<vfx::VfxData> vfxData) : _vfxData(std::move(vfxData)) {}
  const std::shared_ptr<vfx::VfxData>& Record() const { return _vfxData; }

 private:
  std::shared_ptr<vfx::VfxData> _vfxData;
};

class VfxOperation : public IVfxOperation,
                     public attributes::IOperation,
                     public std::enable_shared_from_this<VfxOperation> {
 public:
  void Construct(assets::AssetsManager& assetsManager, VfxManager& vfxManager) {
    _assetsManager = &assetsManager;
    _vfxManager = &vfxManager;
  }

  using IVfxOperation::SpawnVfx;
  engine::Task<std::shared_ptr<VfxSystem>> SpawnVfx(engine::Vec3 position, engine::Quat rotation) override;
  bool IsExecuting() const { return _isExecuting; }

 protected:
  engine::Task<std::shared_ptr<VfxSystem>> Spawn(std::shared_ptr<SingleVfxData> record,
                                                 engine::Ref<engine::Transform> parent, engine::Vec3 localPosition,
                                                 engine::Quat localRotation);

  // The record of the player's data when it is a `Record`, else none.
  template <class Record>
  static std::shared_ptr<Record> Accept(attributes::IData* data) {
    auto* playerData = dynamic_cast<VfxPlayerData*>(data);
    return playerData ? std::dynamic_pointer_cast<Record>(playerData->Record()) : nullptr;
  }

  assets::AssetsManager* _assetsManager = nullptr;  // shared instances of the container
  VfxManager* _vfxManager = nullptr;
  bool _isExecuting = false;
};

}  // namespace ragduel::vfx
