/*
 * Gives the economy tests a hand-wired inventory, builders for templates and expected save text,
 * and a log of inventory events. Start subscribes before it initialises, so an event raised while
 * loading would be logged too. A test that needs an earlier save must leave it in the store before
 * calling Start.
 */
#pragma once
// An inventory over a small catalogue ("Coins", "sword_01", "helmet_01") on a fresh save store.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "attributes/SaveFormat.h"
#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"
#include "economy/InventoryManager.h"
#include "levels/SavedStateFixture.h"

namespace ragduel::economy {

using Entries = std::vector<std::pair<std::string, int>>;

// Carries an id and no amount, so a test that wants an authored amount adds it itself.
inline std::shared_ptr<ItemData> Template(const std::string& id) {
  auto data = std::make_shared<ItemData>();
  auto idAttribute = std::make_shared<attributes::IdAttribute>();
  idAttribute->SetValue(id);
  data->AddAttribute<attributes::StaticsTag, attributes::IdAttribute>(nullptr, idAttribute);
  return data;
}

// The tests compare this text exactly, so the order of the entries matters as much as the amounts.
inline std::string InventoryText(const Entries& entries) {
  std::vector<std::shared_ptr<ItemParameters>> records;
  for (const auto& [id, amount] : entries) records.push_back(std::make_shared<ItemParameters>(id, amount));
  return attributes::SaveWriter::Objects(attributes::ListTags::ItemParameters, records);
}

class InventoryFixture : public testing::SavedStateFixture {
 protected:
  std::shared_ptr<InventoryManager> Start(std::vector<ItemParameters> startingItems = {}) {
    items = std::make_shared<ItemsManager>(
        std::make_shared<ItemsConfig>(std::vector<std::shared_ptr<attributes::SerializedData>>{
            Template("Coins"), Template("sword_01"), Template("helmet_01")}));
    inventory = std::make_shared<InventoryManager>();
    inventory->Construct(std::make_shared<InventoryConfig>("Inventory", std::move(startingItems)), items, Database());
    // Adding 100 Coins is logged as "+Coins 100". Removals use a minus sign in the same list,
    // which keeps the order between the two kinds.
    inventory->OnItemAdded.Subscribe([this](const std::string& id, std::int32_t amount) {
      events.push_back("+" + id + " " + std::to_string(amount));
    });
    inventory->OnItemRemoved.Subscribe([this](const std::string& id, std::int32_t amount) {
      events.push_back("-" + id + " " + std::to_string(amount));
    });
    inventory->Initialize();
    return inventory;
  }

  // Follows the order of ItemIds and does not filter by amount, so an item at 0 is listed.
  Entries Held() const {
    Entries entries;
    for (const auto& id : inventory->ItemIds()) entries.emplace_back(id, inventory->GetItem(id)->Amount()->Value());
    return entries;
  }

  std::shared_ptr<ItemsManager> items;
  std::shared_ptr<InventoryManager> inventory;
  std::vector<std::string> events;
};

}  // namespace ragduel::economy
