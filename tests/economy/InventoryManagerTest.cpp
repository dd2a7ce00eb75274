/*
 * Checks how an inventory starts from a save or from its starting items, how later changes reach
 * the amounts, events and file, and how an item relates to its catalogue template. The start cases
 * share one parameterised test, while the others call Start and then drive the inventory directly.
 * Saves are compared as whole text, so a changed order fails as well as a wrong amount.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "InventoryFixture.h"
#include "attributes/CharacteristicAttributes.h"

namespace ragduel::economy {
namespace {

// When the start writes its own save, held is also the expected content of the file, so its order
// must be the one that is written.
struct StartCase {
  const char* name;
  std::optional<std::string> saved;  // none: a first start
  std::vector<ItemParameters> starting;
  Entries held;
  bool corrupt;  // the saved text is unreadable and set aside
};

class InventoryStartTest : public InventoryFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(InventoryStartTest, ReadsTheSaveOrGivesTheStartingItemsOnce) {
  const auto& c = GetParam();
  // The save must be in place before Start, because initialising reads it.
  if (c.saved) Leave("Inventory.database", *c.saved);
  Start(c.starting);

  EXPECT_EQ(Held(), c.held);
  EXPECT_TRUE(events.empty()) << "start-up raises no event";
  // A readable save is left as it is; otherwise the start writes what it holds.
  EXPECT_EQ(Saved("Inventory.database"), c.saved && !c.corrupt ? *c.saved : InventoryText(c.held));
  // An unreadable save is kept unchanged under the second name. The other cases must leave no such
  // file.
  EXPECT_EQ(Saved("Inventory.database.corrupt"), c.corrupt ? c.saved : std::nullopt);
  EXPECT_EQ(log.CountAt(engine::LogLevel::Error), c.corrupt ? 1 : 0);
}

// Coins is listed twice to show merging: 200 + 50 gives the 250 expected below, at the place of
// the first entry.
const std::vector<ItemParameters> Starting{{"Coins", 200}, {"Coins", 50}, {"sword_01", 1}};

// An empty saved list still counts as a save, so no starting items are given. Saved duplicates are
// held as 100 + 25 = 125 while their file keeps the separate entries. A cut text, a negative
// amount or a record of another class spoils the whole save, and the starting items are given
// instead.
INSTANTIATE_TEST_SUITE_P(
    Starts, InventoryStartTest,
    ::testing::Values(
        StartCase{"FirstStartMergesStartingItems", {}, Starting, {{"Coins", 250}, {"sword_01", 1}}, false},
        StartCase{
            "SavedListReplacesStartingItems", InventoryText({{"helmet_01", 1}}), Starting, {{"helmet_01", 1}}, false},
        StartCase{"SavedEmptyListGivesNothing", InventoryText({}), Starting, {}, false},
        StartCase{"SavedDuplicatesAddUp",
                  InventoryText({{"Coins", 100}, {"sword_01", 1}, {"Coins", 25}}),
                  Starting,
                  {{"Coins", 125}, {"sword_01", 1}},
                  false},
        StartCase{"UnreadableSaveStartsAfresh",
                  InventoryText({{"Coins", 100}}).substr(0, 40),
                  Starting,
                  {{"Coins", 250}, {"sword_01", 1}},
                  true},
        StartCase{
            "NegativeAmount", InventoryText({{"Coins", -777}}), Starting, {{"Coins", 250}, {"sword_01", 1}}, true},
        StartCase{"RecordOfAForeignClass",
                  R"({"$type":"Collections.List<Implementations.Gameplay.ItemParameters, Ragduel>, Ragduel",)"
                  R"("$values":[{"$type":"Implementations.Gameplay.LevelParameters, Ragduel","_id":1}]})",
                  Starting,
                  {{"Coins", 250}, {"sword_01", 1}},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

class InventoryManagerTest : public InventoryFixture {};

TEST_F(InventoryManagerTest, AddsAndRemovesWithOneEventAndOneSaveEach) {
  Start();
  inventory->AddItem("Coins", 100);
  EXPECT_EQ(Saved("Inventory.database"), InventoryText({{"Coins", 100}}));
  inventory->AddItem("Coins", 100);
  inventory->AddItem("Coins", 200);
  EXPECT_EQ(Saved("Inventory.database"), InventoryText({{"Coins", 400}}));
  // The amount asked for is a minimum: 400 held satisfies 400 but not 500.
  EXPECT_FALSE(inventory->ContainsItem("Coins", 500));
  EXPECT_TRUE(inventory->ContainsItem("Coins", 400));

  inventory->RemoveItem("Coins", 401);
  inventory->RemoveItem("sword_01", 0);
  EXPECT_EQ(Held(), (Entries{{"Coins", 400}})) << "too much, or not held: nothing happens";
  inventory->RemoveItem("Coins", 400);
  // Removing everything leaves the entry at 0, so the item is still contained when no amount is
  // asked for, and the save lists it.
  EXPECT_TRUE(inventory->ContainsItem("Coins"));
  EXPECT_FALSE(inventory->ContainsItem("Coins", 1));
  EXPECT_EQ(Saved("Inventory.database"), InventoryText({{"Coins", 0}}));
  EXPECT_EQ(events, (std::vector<std::string>{"+Coins 100", "+Coins 100", "+Coins 200", "-Coins 400"}));
}

TEST_F(InventoryManagerTest, AnIdOutsideTheCatalogueIsRefusedWithAnError) {
  Start({{"Coins", 10}});
  // The start has already saved the 10 Coins, so this is a real text to compare with after the
  // refusal.
  const auto before = Saved("Inventory.database");
  inventory->AddItem("relic_01", 1);
  EXPECT_FALSE(inventory->ContainsItem("relic_01"));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Saved("Inventory.database"), before);
  EXPECT_TRUE(log.Contains("\"relic_01\""));
}

TEST_F(InventoryManagerTest, ASavedItemWithdrawnFromTheCatalogueKeepsItsAmount) {
  Leave("Inventory.database", InventoryText({{"relic_01", 3}, {"Coins", 5}}));
  Start();
  EXPECT_EQ(Held(), (Entries{{"Coins", 5}}));
  inventory->AddItem("Coins", 1);
  // The withdrawn item is not held, yet its record is carried into the next save. It moves behind
  // the held items although it was loaded first.
  EXPECT_EQ(Saved("Inventory.database"), InventoryText({{"Coins", 6}, {"relic_01", 3}}));
}

TEST_F(InventoryManagerTest, AddingPastTheLargestAmountStopsThere) {
  Start({{"Coins", 2147483600}});
  // The sum would be 2147483700, so only 47 of the 100 fit and the amount neither wraps nor is
  // refused.
  inventory->AddItem("Coins", 100);
  EXPECT_EQ(Held(), (Entries{{"Coins", 2147483647}}));
}

// An item shares its template's attribute objects but not its lists: the amount it carries never
// lands on the template, which every user of the catalogue sees.
TEST(ItemTest, SharesTheTemplatesAttributesButNotItsLists) {
  auto data = Template("sword_01");
  auto authored = std::make_shared<attributes::AmountAttribute>(7, 0, 10);
  data->AddAttribute<attributes::DynamicsTag, attributes::AmountAttribute>(nullptr, authored);

  Item item(data, 3);
  // This compares the attribute objects themselves, not their values, so an equal copy would fail.
  EXPECT_EQ((item.GetAttribute<attributes::StaticsTag, attributes::IdAttribute>()),
            (data->GetAttribute<attributes::StaticsTag, attributes::IdAttribute>()));
  EXPECT_EQ((item.GetAttribute<attributes::DynamicsTag, attributes::AmountAttribute>()->Value()), 3);
  EXPECT_TRUE((item.ContainAttribute<attributes::DynamicsTag, attributes::UniqueIdAttribute>()));
  const auto* dynamics = data->Attributes().Find(attributes::DynamicsTag{});
  ASSERT_TRUE(dynamics);
  // The item's own amount and unique id must not have been appended here: the template still has
  // its one authored amount.
  ASSERT_EQ(dynamics->size(), 1u);
  EXPECT_EQ(dynamics->front(), authored);
  EXPECT_EQ(authored->Value(), 7);
}

}  // namespace
}  // namespace ragduel::economy
