/*
 * Checks how the economy's content is read, first from short JSON texts and then from the authored
 * files. The texts cover the error messages and the reading of a price through its interface. The
 * authored catalogue is loaded into an items manager, which is then asked for every expected id
 * and for each starting item of the inventory, so the two files are shown to agree.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/InventoryConfig.h"
#include "economy/ItemsConfig.h"
#include "economy/ItemsManager.h"
#include "economy/PriceAttribute.h"
#include "engine/json/Json.h"

namespace ragduel::economy {
namespace {

TEST(EconomyContentTest, ErrorsNameTheFileThePlaceAndWhatWasExpected) {
  // A text that must be refused, and the whole message expected for it.
  struct Case {
    std::string text;
    std::string message;
  };
  // Valid on its own, so the first case can fail only because the item appears twice. The message
  // points at the second copy, index 1.
  const std::string sword =
      R"({"$type": "ItemData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": "sword_01"}]}})";
  for (
      const auto& c : {
          Case{R"({"_itemsDatas": [)" + sword + ", " + sword + "]}",
               "content/items.json: _itemsDatas[1]: the item id \"sword_01\" is given twice"},
          Case{
              R"({"_itemsDatas": [{"$type": "ItemData", "_attributes": {"StaticsTag": [{"$type": "IdAttribute", "_value": 3}]}}]})",
              "content/items.json: _itemsDatas[0]._attributes.StaticsTag[0]._value: expected a string, got 3"},
      }) {
    // The text is passed in directly; the path is the name that the message has to begin with.
    auto read = engine::json::ReadContent<ItemsConfig>(c.text, "content/items.json");
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.ErrorMessage(), c.message);
  }
  // An amount must be a whole number: 1.5 is refused, not rounded to 1 or 2.
  auto inventory = engine::json::ReadContent<InventoryConfig>(
      R"({"_inventoryDatabaseKey": "Inventory", "_startingItemsParameters": [{"_id": "Coins", "_amount": 1.5}]})",
      "content/inventory.json");
  ASSERT_FALSE(inventory);
  EXPECT_EQ(inventory.ErrorMessage(),
            "content/inventory.json: _startingItemsParameters[0]._amount: expected an integer, got 1.5");
}

TEST(EconomyContentTest, PricesAreAuthoredAsSharedPolymorphicObjects) {
  // Read as a pointer to the interface, so the "$type" in the text decides which class is created.
  // The casts below check that decision for the attribute and for the price inside it.
  auto read = engine::json::ReadContent<std::shared_ptr<attributes::IAttribute>>(
      R"({"$type": "PriceAttribute", "_price": {"$type": "ItemPrice", "_itemDataId": "Coins", "_amount": 300}})",
      "content/equipment.json");
  ASSERT_TRUE(read) << read.ErrorMessage();
  auto attribute = std::dynamic_pointer_cast<PriceAttribute>(read.Value());
  ASSERT_TRUE(attribute);
  auto* price = dynamic_cast<const ItemPrice*>(attribute->Price().get());
  ASSERT_TRUE(price);
  EXPECT_EQ(price->ItemDataId(), "Coins");
  EXPECT_EQ(price->Amount(), 300);
  // Smart pointers compare by address, so a copied attribute must hold the very same price object,
  // not an equal one.
  EXPECT_EQ(std::static_pointer_cast<PriceAttribute>(attribute->CopyInstance())->Price(), attribute->Price());
}

// The authored catalogue holds the coins and three pieces of every equipment class, and every
// starting item is in it.
TEST(EconomyContentTest, AuthoredCatalogueCoversEveryEquipmentClassAndTheStartingItems) {
  engine::json::ContentLoader content(RAGDUEL_SOURCE_DIR "/content");
  auto config = content.Load<ItemsConfig>("items.json");
  ASSERT_TRUE(config) << config.ErrorMessage();
  ItemsManager items(std::make_shared<ItemsConfig>(std::move(config).Value()));
  EXPECT_TRUE(items.GetItemData("Coins"));
  // Thirteen classes with three numbers each make 39 ids, from "sword_01" to "pants_03".
  for (const char* kind : {"sword", "axe", "dagger", "hammer", "mace", "shield", "spear", "sword_two_handed", "armor",
                           "boots", "gloves", "helmet", "pants"})
    for (const char* number : {"_01", "_02", "_03"})
      EXPECT_TRUE(items.GetItemData(std::string(kind) + number)) << kind << number;

  auto inventory = content.Load<InventoryConfig>("inventory.json");
  ASSERT_TRUE(inventory) << inventory.ErrorMessage();
  // Without this, an empty list would let the loop below pass without checking anything.
  EXPECT_FALSE(inventory.Value().StartingItemsParameters().empty());
  // The cast gives null both for an id the catalogue lacks and for an entry of another type, so
  // either one fails and prints the id.
  for (const auto& starting : inventory.Value().StartingItemsParameters())
    EXPECT_TRUE(std::dynamic_pointer_cast<ItemData>(items.GetItemData(starting.Id()))) << starting.Id();
}

}  // namespace
}  // namespace ragduel::economy
