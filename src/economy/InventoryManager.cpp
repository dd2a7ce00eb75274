/*
 * Holds the player's items in an ordered list with an id index beside it, and writes the whole
 * list to the database after a change. Construct must come before Initialize, which uses all three
 * dependencies unchecked. Initialize either restores the save or grants the starting items; it and
 * AddItem create entries only through Merge.
 */
#include "economy/InventoryManager.h"

#include "attributes/SaveFormat.h"
#include "engine/core/Log.h"
#include "persistence/SavedState.h"

namespace ragduel::economy {

namespace {

using Records = std::vector<std::shared_ptr<ItemParameters>>;

// One bad record rejects the whole list, and the error names its place: an amount of -3 in the
// second record reports `$values[1]._amount`.
engine::Result<Records> ReadRecords(std::string_view text, const std::string& source) {
  auto records = attributes::SaveReader::Objects<ItemParameters>(text, attributes::ListTags::ItemParameters, source);
  if (!records) return records;
  for (std::size_t i = 0; i < records.Value().size(); ++i) {
    const std::string place = source + ": $values[" + std::to_string(i) + "]";
    const auto& record = records.Value()[i];
    // Initialize dereferences the records without a check and relies on this one.
    if (!record) return engine::Error{place + ": expected an ItemParameters object, got null"};
    // Removing more than is held is refused, so no amount the game saves is below 0.
    if (record->Amount() < 0)
      return engine::Error{place + "._amount: expected an amount of 0 or more, got " +
                           std::to_string(record->Amount())};
  }
  return records;
}

}  // namespace

void InventoryManager::Construct(std::shared_ptr<InventoryConfig> inventoryConfig,
                                 std::shared_ptr<ItemsManager> itemsManager,
                                 std::shared_ptr<persistence::DatabaseManager> databaseManager) {
  _inventoryConfig = std::move(inventoryConfig);
  _itemsManager = std::move(itemsManager);
  _databaseManager = std::move(databaseManager);
}

void InventoryManager::Initialize() {
  const std::string& key = _inventoryConfig->InventoryDatabaseKey();
  if (auto saved = persistence::SavedState::Read<Records>(*_databaseManager, key, ReadRecords)) {
    for (const auto& record : *saved) {
      // Records with the same id add up: 5 and then 3 make one entry of 8.
      if (Merge(record->Id(), record->Amount())) continue;
      engine::Log::Warning("inventory", "Saved item \"" + record->Id() +
                                            "\" is not in the items catalogue; it is kept in the save unchanged");
      _unknownSavedItems.push_back(*record);
    }
    // Leaves without saving, since nothing was granted.
    return;
  }
  for (const auto& starting : _inventoryConfig->StartingItemsParameters())
    if (!Merge(starting.Id(), starting.Amount()))
      engine::Log::Error("inventory", "Starting item \"" + starting.Id() + "\" is not in the items catalogue");
  // Saving at once makes the next start find a saved inventory, so the starting items are not
  // granted twice.
  Save();
}

std::shared_ptr<Item> InventoryManager::GetItem(const std::string& id) const {
  auto found = _indices.find(id);
  return found != _indices.end() ? _items[found->second].second : nullptr;
}

bool InventoryManager::ContainsItem(const std::string& id, std::int32_t amount) const {
  auto item = GetItem(id);
  return item && item->Amount()->Value() >= amount;
}

bool InventoryManager::CanAddItem(const std::string& id) const {
  return ContainsItem(id) || std::dynamic_pointer_cast<ItemData>(_itemsManager->GetItemData(id)) != nullptr;
}

void InventoryManager::AddItem(const std::string& id, std::int32_t amount) {
  if (!Merge(id, amount)) {
    engine::Log::Error("inventory", "Cannot add item \"" + id + "\": it is not in the items catalogue");
    return;
  }
  OnItemAdded(id, amount);
  Save();
}

void InventoryManager::RemoveItem(const std::string& id, std::int32_t amount) {
  // Also rules out a missing entry, so GetItem below cannot return null. Holding 3 and removing 5
  // ends here, with no event and no save.
  if (!ContainsItem(id, amount)) return;
  GetItem(id)->Amount()->DecreaseValue(amount);
  OnItemRemoved(id, amount);
  Save();
}

std::vector<std::string> InventoryManager::ItemIds() const {
  std::vector<std::string> ids;
  ids.reserve(_items.size());
  for (const auto& [id, item] : _items) ids.push_back(id);
  return ids;
}

// Raises no inventory event and does not save; callers do that, which lets Initialize load many
// records quietly.
bool InventoryManager::Merge(const std::string& id, std::int32_t amount) {
  if (auto held = GetItem(id)) {
    held->Amount()->IncreaseValue(amount);
    return true;
  }
  auto data = std::dynamic_pointer_cast<ItemData>(_itemsManager->GetItemData(id));
  if (!data) return false;
  // The index must be taken before the append: with two entries held, the new one gets index 2.
  // Indices stay valid because entries are never erased or reordered.
  _indices.emplace(id, _items.size());
  _items.emplace_back(id, std::make_shared<Item>(data, amount));
  return true;
}

void InventoryManager::Save() {
  std::vector<std::shared_ptr<ItemParameters>> records;
  records.reserve(_items.size() + _unknownSavedItems.size());
  for (const auto& [id, item] : _items)
    records.push_back(std::make_shared<ItemParameters>(id, item->Amount()->Value()));
  // Without these the next save would erase them. If the catalogue regains the id, the next start
  // merges the record as a normal entry.
  for (const auto& unknown : _unknownSavedItems) records.push_back(std::make_shared<ItemParameters>(unknown));
  _databaseManager->Receive(_inventoryConfig->InventoryDatabaseKey(),
                            attributes::SaveWriter::Objects(attributes::ListTags::ItemParameters, records));
}

}  // namespace ragduel::economy
