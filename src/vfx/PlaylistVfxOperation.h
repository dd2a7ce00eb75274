#pragma once
// PlaylistVfxOperation: spawns the single effects of a PlaylistVfxData, one entry per spawn. The
// spawn order is a permutation of the entries (shuffled with the shared shuffle for a random
// sequence). Each spawn moves to the next entry; past the last it starts over only with Loop
// (reshuffling first for a random sequence), else it spawns nothing more. An entry whose key names
// no SingleVfxData spawns nothing (the order still moves on).
//   Abort  revokes the contract of every entry's record, then spawns nothing more.
#include <vector>

#include "engine/di/Injectable.h"
#include "vfx/VfxOperation.h"

namespace ragduel::vfx {

class PlaylistVfxOperation final : public VfxOperation, public engine::di::Injectable<PlaylistVfxOperation> {
 public:
  using VfxOperation::SpawnVfx;
  engine::Task<std::shared_ptr<VfxSystem>> SpawnVfx(engine::Transform* parent, engine::Vec3 localPosition,
                                                    engine::Quat localRotation) override;
  void Execute(attributes::IData* data) override;
  void Abort() override;

  // The entry of the current position; none before the first spawn or for a key without a record.
  std::shared_ptr<SingleVfxData> CurrentData() const;
  int OrderIndex() const { return _orderIndex; }
  const std::vector<int>& Order() const { return _order; }

 private:
  // Moves to the next entry; false when there is none to spawn.
  bool UpdateOrderIndex();

  std::vector<std::shared_ptr<SingleVfxData>> _vfxDatas;  // one per key; null for a key without one
  int _orderIndex = -1;                                   // position in _order; -1 before the first spawn
  std::vector<int> _order;
  bool _randomSequence = false;
  bool _loop = false;
};

}  // namespace ragduel::vfx
