#pragma once
// SingleVfxOperation: spawns the one effect of a SingleVfxData at every spawn.
//   Execute  accepts a SingleVfxData once (anything else, or a second Execute, does nothing).
//   Abort    revokes the record's contract: pooled instances are destroyed at once, those in use
//            when they are given back; then it spawns nothing more.
#include "engine/di/Injectable.h"
#include "vfx/VfxOperation.h"

namespace ragduel::vfx {

class SingleVfxOperation final : public VfxOperation, public engine::di::Injectable<SingleVfxOperation> {
 public:
  using VfxOperation::SpawnVfx;
  engine::Task<std::shared_ptr<VfxSystem>> SpawnVfx(engine::Transform* parent, engine::Vec3 localPosition,
                                                    engine::Quat localRotation) override;
  void Execute(attributes::IData* data) override;
  void Abort() override;

  const std::shared_ptr<SingleVfxData>& Data() const { return _vfxData; }

 private:
  std::shared_ptr<SingleVfxData> _vfxData;
};

}  // namespace ragduel::vfx
