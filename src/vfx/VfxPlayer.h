#pragma once
// VfxPlayer: a scene component that spawns the effect its key names in the VfxConfig. At
// construction (injection) it picks the operation for the record's class (SingleVfxData or
// PlaylistVfxData), injects it and hands it the record; a key without a record, or a record of a
// class without an operation, leaves it without one: it spawns nothing, with no message. The
// operation is chosen once. When the player is destroyed its operation is aborted (the effect's
// pooled instances are destroyed, those in flight when they come back).
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "vfx/IVfxOperation.h"
#include "vfx/VfxManager.h"

namespace ragduel::vfx {

class VfxPlayer : public engine::Component, public engine::di::Injectable<VfxPlayer> {
 public:
  VfxPlayer();
  explicit VfxPlayer(std::string key);

  void Construct(VfxManager& vfxManager, engine::di::Resolver& resolver);

  engine::Task<std::shared_ptr<VfxSystem>> SpawnVfx(engine::Transform* parent, engine::Vec3 localPosition,
                                                    engine::Quat localRotation);
  engine::Task<std::shared_ptr<VfxSystem>> SpawnVfx(engine::Vec3 position, engine::Quat rotation);

  const std::string& Key() const { return _key; }
  bool IsConstructed() const { return _isConstructed; }
  // Null for a player without operation.
  IVfxOperation* Operation() const { return _operation.get(); }

 protected:
  void OnDestroy() override;

 private:
  std::string _key;  // authored
  std::map<std::type_index, std::shared_ptr<IVfxOperation>> _dataOperations;
  std::shared_ptr<IVfxOperation> _operation;  // chosen at construction; null when none fits
  bool _isConstructed = false;
};

}  // namespace ragduel::vfx
