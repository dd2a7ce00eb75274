/*
 * Builds one container from the service and manager installers, then checks that a call made on a
 * resolved service or manager reaches the right handler or provider. BuildScope lets the
 * installers register into one builder, builds the container and then injects the installers that
 * accept injection; the test resolves from the result. The test's price handlers report their own
 * index through the status they return, which lets the test tell them apart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AdsFixture.h"
#include "engine/di/Container.h"
#include "monetization/AdvertisementsManagerInstaller.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/AnalyticsManagerInstaller.h"
#include "monetization/JsonLinesAnalyticsHandler.h"
#include "services/advertisements/AdvertisementsServiceInstaller.h"
#include "services/analytics/AnalyticsServiceInstaller.h"
#include "services/purchases/Purchases.h"
#include "services/purchases/PurchasesServiceInstaller.h"
#include "services/rewards/Rewards.h"
#include "services/rewards/RewardsServiceInstaller.h"

namespace ragduel::monetization {
namespace {

namespace purchases = services::purchases;
namespace rewards = services::rewards;

struct CoinPrice : purchases::IPrice {};
// A sale price is also a CoinPrice, so a lookup that took the first handler whose type fits by
// inheritance would stop at handler 0. The test expects 1, the handler made for this exact type.
struct SaleCoinPrice : CoinPrice {};

// Pays everything and says which handler it was through its status.
struct NamedStatus : purchases::IPriceStatus {
  explicit NamedStatus(int i) : index(i) {}
  int index;
};
template <class T>
struct PayingHandler final : purchases::PriceHandler<T> {
  explicit PayingHandler(int i) : index(i) {}
  void Initialize() override {}
  std::shared_ptr<purchases::IPriceStatus> GetPriceStatus(std::shared_ptr<const purchases::IPrice>) override {
    return std::make_shared<NamedStatus>(index);
  }
  bool CanPurchase(std::shared_ptr<const purchases::IPrice>) override { return true; }
  engine::Task<bool> TryPurchase(std::shared_ptr<const purchases::IPrice>) override { return engine::FromResult(true); }
  int index;
};

class InstallersTest : public AdsFixture {
 protected:
  // What the game scope does: platform instances, services installers, managers installers, then
  // build and inject every installer.
  std::unique_ptr<engine::di::Container> BuildScope(std::vector<std::shared_ptr<engine::di::IInstaller>> installers) {
    engine::di::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<engine::DataDirectory>(engine::DataDirectory{directory.Path()}));
    // Registration has to be finished before Build, because the container is made from what the
    // builder holds at that moment.
    for (auto& installer : installers) installer->Install(builder);
    auto built = builder.Build();
    EXPECT_TRUE(built.Ok()) << (built.Ok() ? "" : built.ErrorMessage());
    // A gtest ASSERT cannot be used in a function that returns a value, so failure is reported by
    // EXPECT and a null pointer, which the caller asserts on.
    if (!built.Ok()) return nullptr;
    auto container = std::move(built).Value();
    // This second pass needs the built container. The cast yields null for an installer that is
    // not injectable, and that installer is skipped.
    for (auto& installer : installers)
      if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(installer.get())) container->Inject(*injectable);
    return container;
  }

  // A fixture member outlives the container local to the test body, so the path stays valid for
  // whatever the container still holds.
  engine::TemporaryDirectory directory{"ragduel-installers"};
};

// A price handler list as the game's purchases installer registers it: instances as IPriceHandler.
class PriceHandlersInstaller final : public engine::di::IInstaller {
 public:
  void Install(engine::di::ContainerBuilder& builder) override {
    // Both handlers go in under the same interface. The number passed equals the place in
    // registration order, 0 and then 1.
    builder.RegisterInstance(std::make_shared<PayingHandler<CoinPrice>>(0)).As<purchases::IPriceHandler>();
    builder.RegisterInstance(std::make_shared<PayingHandler<SaleCoinPrice>>(1)).As<purchases::IPriceHandler>();
  }
};

TEST_F(InstallersTest, TheSixInstallersWireServicesAndManagersTogether) {
  // Set before the installer list is written, because the provider built inside that list takes
  // this pointer.
  sdk = std::make_shared<HouseAdsSdk>(FastAds());
  auto journal = std::make_shared<JsonLinesAnalyticsHandler>();
  auto container = BuildScope({
      std::make_shared<purchases::PurchasesServiceInstaller>(),
      std::make_shared<rewards::RewardsServiceInstaller>(),
      std::make_shared<services::advertisements::AdvertisementsServiceInstaller>(
          std::vector<std::shared_ptr<services::advertisements::IAdvertisementsProvider>>{
              std::make_shared<ApplovinProvider>(HouseUnits(), sdk, false)}),
      std::make_shared<services::analytics::AnalyticsServiceInstaller>(
          std::vector<std::shared_ptr<services::analytics::IAnalyticsHandler>>{journal}),
      std::make_shared<PriceHandlersInstaller>(),
      std::make_shared<AdvertisementsManagerInstaller>(),
      std::make_shared<AnalyticsManagerInstaller>(),
  });
  ASSERT_TRUE(container);

  // Purchases: one service under both names, made with the registered handlers in order.
  auto purchasesService = container->Resolve<purchases::IPurchasesService>();
  EXPECT_EQ(purchasesService.get(), container->Resolve<purchases::PurchasesService>().get());
  auto status =
      std::dynamic_pointer_cast<NamedStatus>(purchasesService->GetPriceStatus(std::make_shared<SaleCoinPrice>()));
  // The cast gives null if the status came from anything but a PayingHandler; stopping here keeps
  // the next line from dereferencing null.
  ASSERT_TRUE(status);
  EXPECT_EQ(status->index, 1);

  // Rewards: no handler is registered, so nothing can be received.
  auto received = container->Resolve<rewards::IRewardsService>()->TryReceive(std::make_shared<rewards::IReward>());
  // The task must be finished without any time passing, and Result is read only after that is
  // known.
  ASSERT_TRUE(received.IsDone());
  EXPECT_FALSE(received.Result());

  // Analytics: the manager reaches the handler, whose data directory arrived by injection.
  container->Resolve<AnalyticsManager>()->StartLevel(1, "Meadow", 1, 1);
  std::ifstream file(directory.Path() / "analytics.jsonl");
  std::string line;
  // The file is read straight after StartLevel, with no flush and the container still alive, so
  // the line must have reached the file by the time the call returned.
  ASSERT_TRUE(std::getline(file, line));
  EXPECT_NE(line.find("\"level_start\""), std::string::npos);

  // Advertisements: the provider was initialized while installing and serves the manager.
  Seconds(0.5);
  auto watched = container->Resolve<AdvertisementsManager>()->TryShowRewarded();
  Seconds(2.0);
  // Stops the test if the request is still pending after the wait, so Result is not asked of an
  // unfinished task.
  ASSERT_TRUE(watched.IsDone());
  EXPECT_TRUE(watched.Result());
}

}  // namespace
}  // namespace ragduel::monetization
