#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "InventoryFixture.h"
#include "economy/ItemPrice.h"
#include "economy/PurchaseTransaction.h"

namespace ragduel::economy {
namespace {

using services::purchases::IPrice;

struct PurchaseCase {
  const char* name;
  int coins;
  std::shared_ptr<const IPrice> price;
  std::string piece;
  bool bought;
  int coinsAfter;
};

class PurchaseTest : public InventoryFixture, public ::testing::WithParamInterface<PurchaseCase> {};

// The piece is added before the price is taken, and each step saves: the equipment state hears the
// piece first, and a crash between the two steps never takes coins for nothing.
TEST_P(PurchaseTest, AddsThePieceThenTakesThePriceSavingEachStep) {
  const auto& c = GetParam();
  Start({{"Coins", c.coins}});
  std::optional<std::string> savedWhenPaying;
  inventory->OnItemRemoved.Subscribe([this, &savedWhenPaying](const std::string&, std::int32_t) {
    savedWhenPaying = Database()->Provide("Inventory");
  });

  EXPECT_EQ(PurchaseTransaction::Run(*inventory, c.piece, c.price), c.bought);

  if (c.bought) {
    EXPECT_EQ(events,
              (std::vector<std::string>{"+" + c.piece + " 1", "-Coins " + std::to_string(c.coins - c.coinsAfter)}));
    EXPECT_EQ(savedWhenPaying, InventoryText({{"Coins", c.coins}, {c.piece, 1}}));
    EXPECT_EQ(Saved("Inventory.database"), InventoryText({{"Coins", c.coinsAfter}, {c.piece, 1}}));
  } else {
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Held(), (Entries{{"Coins", c.coins}}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prices, PurchaseTest,
    ::testing::Values(
        PurchaseCase{"Affordable", 500, std::make_shared<ItemPrice>("Coins", 300), "sword_01", true, 200},
        PurchaseCase{"ExactlyAffordable", 300, std::make_shared<ItemPrice>("Coins", 300), "sword_01", true, 0},
        PurchaseCase{"FreeWithNoCoins", 0, std::make_shared<ItemPrice>("Coins", 0), "helmet_01", true, 0},
        PurchaseCase{"OneCoinShort", 299, std::make_shared<ItemPrice>("Coins", 300), "sword_01", false, 299},
        PurchaseCase{"RealMoneyPrice", 500, std::make_shared<InApPrice>("sword_pack"), "sword_01", false, 500},
        PurchaseCase{"NoPrice", 500, nullptr, "sword_01", false, 500},
        PurchaseCase{"PieceWithoutItemId", 500, std::make_shared<ItemPrice>("Coins", 300), "", false, 500},
        // Paying for a piece the inventory cannot hold would take coins for nothing.
        PurchaseCase{"PieceOutsideTheCatalogue", 500, std::make_shared<ItemPrice>("Coins", 300), "relic_01", false,
                     500}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::economy
