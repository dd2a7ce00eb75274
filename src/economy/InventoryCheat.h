#pragma once
// InventoryCheat: a developer component that adds or removes an amount of one item, meant to be
// bound to controls. Injected with the inventory; before that it does nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "economy/InventoryManager.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"

namespace ragduel::economy {

class InventoryCheat final : public engine::Component, public engine::di::Injectable<InventoryCheat> {
 public:
  explicit InventoryCheat(std::string itemDataId = {}) : _itemDataId(std::move(itemDataId)) {}

  void Construct(std::shared_ptr<InventoryManager> inventory) { _inventory = std::move(inventory); }

  void AddItem(std::int32_t amount) {
    if (_inventory) _inventory->AddItem(_itemDataId, amount);
  }
  void RemoveItem(std::int32_t amount) {
    if (_inventory) _inventory->RemoveItem(_itemDataId, amount);
  }

 private:
  std::string _itemDataId;
  std::shared_ptr<InventoryManager> _inventory;  // the run's inventory; null until injected
};

}  // namespace ragduel::economy
