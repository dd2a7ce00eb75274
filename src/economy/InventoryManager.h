#pragma once
// InventoryManager: everything the player owns, as items by id with amounts ("Coins", each bought
// equipment piece at 1). One shared instance for the run (an entry point, after ItemsManager).
//
// Entries keep the order they were first added in and are never removed, also at amount 0. Amount
// changes go through each item's AmountAttribute (IncreaseValue/DecreaseValue: saturating at the
// 32-bit ends, raising its own events).
// Events, raised after the amount changed and before the save: OnItemAdded(id, amount),
// OnItemRemoved(id, amount).
// Saved under InventoryDatabaseKey as a list of ItemParameters, one per entry in entry order: at
// first start (the starting items) and after every AddItem and RemoveItem. A saved inventory
// replaces the starting items, even an empty one. Unreadable saved state follows
// persistence::SavedState.
// Ids outside the catalogue cannot become entries: AddItem of one logs an error and changes
// nothing; a saved record of one (an item withdrawn from the catalogue) is kept as it is and
// written back after the entries, so its amount is not lost.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "economy/InventoryConfig.h"
#include "economy/Item.h"
#include "economy/ItemsManager.h"
#include "engine/core/Event.h"
#include "persistence/DatabaseManager.h"

namespace ragduel::economy {

class InventoryManager {
 public:
  // Arguments: the item id and the amount added or removed.
  engine::Event<const std::string&, std::int32_t> OnItemAdded;
  engine::Event<const std::string&, std::int32_t> OnItemRemoved;

  void Construct(std::shared_ptr<InventoryConfig> inventoryConfig, std::shared_ptr<ItemsManager> itemsManager,
                 std::shared_ptr<persistence::DatabaseManager> databaseManager);
  void Initialize();

  // The held item, or null.
  std::shared_ptr<Item> GetItem(const std::string& id) const;
  // An entry exists, whatever its amount.
  bool ContainsItem(const std::string& id) const { return GetItem(id) != nullptr; }
  // An entry exists and holds at least `amount`.
  bool ContainsItem(const std::string& id, std::int32_t amount) const;

  // Held, or the catalogue has an ItemData template for it: AddItem would take it.
  bool CanAddItem(const std::string& id) const;

  // Adds `amount` (of any sign) to the entry, creating it from the catalogue when missing; then
  // OnItemAdded and a save.
  void AddItem(const std::string& id, std::int32_t amount);
  // Removes `amount` when ContainsItem(id, amount); then OnItemRemoved and a save. Otherwise nothing.
  void RemoveItem(const std::string& id, std::int32_t amount);

  // The ids of the entries, in entry order.
  std::vector<std::string> ItemIds() const;

 private:
  // Increases a held entry or creates it; false when the catalogue cannot make the id an entry.
  bool Merge(const std::string& id, std::int32_t amount);
  void Save();

  std::shared_ptr<InventoryConfig> _inventoryConfig;
  std::shared_ptr<ItemsManager> _itemsManager;
  std::shared_ptr<persistence::DatabaseManager> _databaseManager;
  std::vector<std::pair<std::string, std::shared_ptr<Item>>> _items;  // entry order
  std::unordered_map<std::string, std::size_t> _indices;              // id -> index in _items
  std::vector<ItemParameters> _unknownSavedItems;                     // saved, not in the catalogue
};

}  // namespace ragduel::economy
