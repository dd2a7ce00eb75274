/*
 * Builds a container from the database, service, catalogue, inventory, purchase and reward
 * installers, then pays item prices and receives item rewards through the managers it resolves.
 * The set-up has two passes: the installers register before the container is built, and those that
 * can be injected are injected afterwards. Each test starts with 200 Coins and compares three
 * things: the answer returned, the live amount and the text of the save file.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "InventoryFixture.h"
#include "economy/InventoryManagerInstaller.h"
#include "economy/ItemPrice.h"
#include "economy/ItemPriceHandler.h"
#include "economy/ItemReward.h"
#include "economy/ItemRewardHandler.h"
#include "economy/ItemsManagerInstaller.h"
#include "economy/PurchaseManagerInstaller.h"
#include "economy/PurchasesManager.h"
#include "economy/RewardsManager.h"
#include "economy/RewardsManagerInstaller.h"
#include "persistence/DatabaseManagerInstaller.h"
#include "services/purchases/PurchasesServiceInstaller.h"
#include "services/rewards/RewardsServiceInstaller.h"

namespace ragduel::economy {
namespace {

// The economy as the game scope installs it: the authored handlers reach their services and get
// the inventory once the scope is built.
class EconomyServicesTest : public InventoryFixture {
 protected:
  void SetUp() override {
    // The list outlives the build because each installer is visited twice, once to register and
    // once for injection. The catalogue knows helmet_01 but the starting items leave it out, so it
    // is a valid item that is not yet held.
    std::vector<std::shared_ptr<engine::di::IInstaller>> installers{
        std::make_shared<persistence::DatabaseManagerInstaller>(),
        std::make_shared<services::purchases::PurchasesServiceInstaller>(),
        std::make_shared<services::rewards::RewardsServiceInstaller>(),
        std::make_shared<ItemsManagerInstaller>(std::make_shared<ItemsConfig>(
            std::vector<std::shared_ptr<attributes::SerializedData>>{Template("Coins"), Template("helmet_01")})),
        std::make_shared<InventoryManagerInstaller>(
            std::make_shared<InventoryConfig>("Inventory", std::vector<ItemParameters>{{"Coins", 200}})),
        std::make_shared<PurchaseManagerInstaller>(
            std::vector<std::shared_ptr<services::purchases::IPriceHandler>>{std::make_shared<ItemPriceHandler>()}),
        std::make_shared<RewardsManagerInstaller>(
            std::vector<std::shared_ptr<services::rewards::IRewardHandler>>{std::make_shared<ItemRewardHandler>()}),
    };
    engine::di::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<engine::DataDirectory>(engine::DataDirectory{directory.Path()}));
    for (auto& installer : installers) installer->Install(builder);
    auto built = builder.Build();
    // A failed build returns from here, so Value is not taken from an error.
    ASSERT_TRUE(built) << built.ErrorMessage();
    container = std::move(built).Value();
    // Injection needs the finished container, so it cannot join the loop above. Installers that
    // are not IInjectable give a null cast and are passed over.
    for (auto& installer : installers)
      if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(installer.get())) container->Inject(*injectable);
    // Start is not used here: the inherited pointer takes the container's inventory, so the tests
    // look at the one the handlers change.
    inventory = container->Resolve<InventoryManager>();
    database = container->Resolve<persistence::DatabaseManager>();
  }

  // An unfinished task fails the expectation and counts as false, so its result is not read early.
  static bool Answer(engine::Task<bool> task) {
    EXPECT_TRUE(task.IsDone()) << "answers are complete when returned";
    return task.IsDone() && task.Result();
  }
  // Coins must be held, since the item is used without a null check. Paying down to 0 keeps the
  // item, so this still works afterwards.
  int Coins() const { return inventory->GetItem("Coins")->Amount()->Value(); }

  std::unique_ptr<engine::di::Container> container;
};

// The handler takes the price on the paying item's amount: the amount's own events fire, while the
// inventory raises no OnItemRemoved and writes nothing (its next save carries the new amount).
TEST_F(EconomyServicesTest, ItemPricesAreTakenOnTheAmountWithoutAnInventoryEventOrSave) {
  auto purchases = container->Resolve<PurchasesManager>();
  // Only an item price handler is installed, so the in-app price gets a null status here and is
  // refused below.
  EXPECT_TRUE(std::dynamic_pointer_cast<ItemPriceStatus>(purchases->GetPriceStatus(std::make_shared<ItemPrice>())));
  EXPECT_FALSE(purchases->GetPriceStatus(std::make_shared<InApPrice>("pack")));
  int removed = 0;
  std::vector<std::int32_t> amounts;
  inventory->OnItemRemoved.Subscribe([&](const std::string&, std::int32_t) { ++removed; });
  inventory->GetItem("Coins")->Amount()->OnValueChanged.Subscribe(
      [&](std::int32_t value) { amounts.push_back(value); });
  EXPECT_FALSE(Answer(purchases->TryPurchase(std::make_shared<InApPrice>("pack"))));
  // One more than the 200 held. The next line is refused even at a price of 0, because there is no
  // held item to take it from.
  EXPECT_FALSE(Answer(purchases->TryPurchase(std::make_shared<ItemPrice>("Coins", 201))));
  EXPECT_FALSE(Answer(purchases->TryPurchase(std::make_shared<ItemPrice>("helmet_01", 0)))) << "not held";
  EXPECT_TRUE(amounts.empty());

  EXPECT_TRUE(Answer(purchases->TryPurchase(std::make_shared<ItemPrice>("Coins", 200))));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(amounts, std::vector<std::int32_t>{0});
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(Saved("Inventory.database"), InventoryText({{"Coins", 200}})) << "the first start's save only";
  // Until now the file says 200 while the live amount is 0. This save writes 0 + 5 = 5, which
  // brings the payment to disk as well.
  inventory->AddItem("Coins", 5);
  EXPECT_EQ(Saved("Inventory.database"), InventoryText({{"Coins", 5}}));
}

TEST_F(EconomyServicesTest, ItemRewardsAreReceivedWhenTheyFit) {
  auto rewards = container->Resolve<RewardsManager>();
  EXPECT_TRUE(std::dynamic_pointer_cast<ItemRewardStatus>(rewards->GetRewardStatus(std::make_shared<ItemReward>())));

  EXPECT_TRUE(Answer(rewards->TryReceive(std::make_shared<ItemReward>("Coins", 100))));
  EXPECT_EQ(Coins(), 300);
  EXPECT_TRUE(Answer(rewards->TryReceive(std::make_shared<ItemReward>("helmet_01", 1))));
  EXPECT_TRUE(inventory->ContainsItem("helmet_01", 1));
  // Rewards are on disk at once, unlike the payments above.
  EXPECT_EQ(Saved("Inventory.database"), InventoryText({{"Coins", 300}, {"helmet_01", 1}}));

  // With 300 held, this reward would reach 2147483648, one past the maximum. It is refused whole
  // and not cut down to fit.
  EXPECT_FALSE(Answer(
      rewards->TryReceive(std::make_shared<ItemReward>("Coins", std::numeric_limits<std::int32_t>::max() - 299))))
      << "past the amount's maximum";
  EXPECT_EQ(Coins(), 300);
  EXPECT_FALSE(Answer(rewards->TryReceive(std::make_shared<ItemReward>("relic_01", 1)))) << "not in the catalogue";
}

}  // namespace
}  // namespace ragduel::economy
