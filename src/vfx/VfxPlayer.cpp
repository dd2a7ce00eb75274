/*
 * Picks one spawn operation by the class of the key's record and forwards spawns to it. The
 * constructor fills the table of operations, Construct selects, injects and starts one, and
 * OnDestroy aborts it. While none is selected, spawns complete at once with null.
 */
#include "vfx/VfxPlayer.h"

#include "vfx/PlaylistVfxOperation.h"
#include "vfx/SingleVfxOperation.h"
#include "vfx/VfxSystem.h"

namespace ragduel::vfx {

VfxPlayer::VfxPlayer() {
  _dataOperations.emplace(typeid(SingleVfxData), std::make_shared<SingleVfxOperation>());
  _dataOperations.emplace(typeid(PlaylistVfxData), std::make_shared<PlaylistVfxOperation>());
}

// Delegates so that the operation table is filled for a keyed player too.
VfxPlayer::VfxPlayer(std::string key) : VfxPlayer() { _key = std::move(key); }

void VfxPlayer::Construct(VfxManager& vfxManager, engine::di::Resolver& resolver) {
  if (_isConstructed) return;
  // Set before the lookup, so a key that finds nothing is not tried again by a second call.
  _isConstructed = true;
  auto data = vfxManager.GetVfxData(_key);
  if (!data) return;
  // Dereferencing gives the record's runtime class, not VfxData, and needs the null check above.
  // The match is exact: a class not in the table finds no operation.
  auto found = _dataOperations.find(typeid(*data));
  if (found == _dataOperations.end()) return;
  _operation = found->second;
  if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(_operation.get())) resolver.Inject(*injectable);
  // Lives only for this call, so an operation has to take the record out of it and not keep its
  // address.
  VfxPlayerData playerData(std::move(data));
  if (auto* executable = dynamic_cast<attributes::IOperation*>(_operation.get())) executable->Execute(&playerData);
}

engine::Task<std::shared_ptr<VfxSystem>> VfxPlayer::SpawnVfx(engine::Transform* parent, engine::Vec3 localPosition,
                                                             engine::Quat localRotation) {
  if (!_operation) return engine::FromResult<std::shared_ptr<VfxSystem>>(nullptr);
  return _operation->SpawnVfx(parent, localPosition, localRotation);
}

engine::Task<std::shared_ptr<VfxSystem>> VfxPlayer::SpawnVfx(engine::Vec3 position, engine::Quat rotation) {
  if (!_operation) return engine::FromResult<std::shared_ptr<VfxSystem>>(nullptr);
  return _operation->SpawnVfx(position, rotation);
}

void VfxPlayer::OnDestroy() {
  // The cast of a null operation is null, so a player without one aborts nothing.
  if (auto* operation = dynamic_cast<attributes::IOperation*>(_operation.get())) operation->Abort();
}

}  // namespace ragduel::vfx
