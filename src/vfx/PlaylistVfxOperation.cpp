/*
 * Plays the effects of a playlist one per spawn. Execute resolves the keys to records and builds
 * an order of indices into them; each SpawnVfx under a parent then advances through that order
 * until it runs out or, when looping, starts again. Abort revokes the records' assets and ends the
 * run.
 */
#include "vfx/PlaylistVfxOperation.h"

#include "attributes/ExtensionMethods.h"
#include "vfx/VfxManager.h"
#include "vfx/VfxSystem.h"

namespace ragduel::vfx {

using attributes::ExtensionMethods;

void PlaylistVfxOperation::Execute(attributes::IData* data) {
  if (_isExecuting) return;
  auto playlist = Accept<PlaylistVfxData>(data);
  if (!playlist) return;
  _vfxDatas.clear();
  // A key that resolves to no record keeps its place as null, so the list stays as long as the
  // playlist.
  for (const auto& key : playlist->Keys())
    _vfxDatas.push_back(_vfxManager ? std::dynamic_pointer_cast<SingleVfxData>(_vfxManager->GetVfxData(key)) : nullptr);
  _randomSequence = playlist->RandomSequence();
  _loop = playlist->Loop();
  // Each spawn advances before it reads, so the first one lands on 0.
  _orderIndex = -1;
  const int count = static_cast<int>(_vfxDatas.size());
  _order =
      _randomSequence ? ExtensionMethods::GenerateShuffledNumsArray(count) : ExtensionMethods::GenerateNumsArray(count);
  _isExecuting = true;
}

void PlaylistVfxOperation::Abort() {
  if (!_isExecuting) return;
  if (_assetsManager)
    for (const auto& record : _vfxDatas)
      if (record) _assetsManager->RevokeAsset(record->VfxSystemContract());
  _isExecuting = false;
}

std::shared_ptr<SingleVfxData> PlaylistVfxOperation::CurrentData() const {
  if (_orderIndex < 0 || _orderIndex >= static_cast<int>(_order.size())) return nullptr;
  return _vfxDatas[static_cast<std::size_t>(_order[static_cast<std::size_t>(_orderIndex)])];
}

bool PlaylistVfxOperation::UpdateOrderIndex() {
  const int count = static_cast<int>(_order.size());
  if (count == 0) return false;
  // With three entries the index runs 0, 1, 2 and then 3, where a playlist without loop stays and
  // keeps returning false; a looping one goes back to 0, reshuffled if random.
  if (_orderIndex < count) ++_orderIndex;
  if (_orderIndex < count) return true;
  if (!_loop) return false;
  if (_randomSequence) ExtensionMethods::Shuffle(_order);
  _orderIndex = 0;
  return true;
}

engine::Task<std::shared_ptr<VfxSystem>> PlaylistVfxOperation::SpawnVfx(engine::Transform* parent,
                                                                        engine::Vec3 localPosition,
                                                                        engine::Quat localRotation) {
  if (!_isExecuting || !UpdateOrderIndex()) return engine::FromResult<std::shared_ptr<VfxSystem>>(nullptr);
  auto record = CurrentData();
  // The index has already moved on, so a null record uses up one spawn.
  if (!record) return engine::FromResult<std::shared_ptr<VfxSystem>>(nullptr);
  return Spawn(std::move(record), engine::Ref<engine::Transform>(parent), localPosition, localRotation);
}

}  // namespace ragduel::vfx
