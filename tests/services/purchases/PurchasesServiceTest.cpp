#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/purchases/Purchases.h"
#include "support/Fixtures.h"

namespace ragduel::services::purchases {
namespace {

// A small family of prices: Coin <- SaleCoin <- FlashSaleCoin, and Gem, Stamp beside them.
struct CoinPrice : IPrice {
  int amount = 0;
};
struct SaleCoinPrice : CoinPrice {};
struct FlashSaleCoinPrice : SaleCoinPrice {};
struct GemPrice : IPrice {};
struct StampPrice : IPrice {};

struct NamedStatus : IPriceStatus {
  explicit NamedStatus(std::string n) : name(std::move(n)) {}
  std::string name;
};

// Answers with its own name, so a test sees which handler served; pays coin prices up to a budget.
template <class T>
class RecordingHandler final : public PriceHandler<T> {
 public:
  RecordingHandler(std::string name, std::vector<std::string>* initialized)
      : _name(std::move(name)), _initialized(initialized) {}
  void Initialize() override { _initialized->push_back(_name); }
  std::shared_ptr<IPriceStatus> GetPriceStatus(std::shared_ptr<const IPrice>) override {
    return std::make_shared<NamedStatus>(_name);
  }
  bool CanPurchase(std::shared_ptr<const IPrice>) override { return true; }
  engine::Task<bool> TryPurchase(std::shared_ptr<const IPrice>) override {
    ++purchases;
    return engine::FromResult(true);
  }
  int purchases = 0;

 private:
  std::string _name;
  std::vector<std::string>* _initialized;
};

std::string ServedBy(PurchasesService& service, std::shared_ptr<const IPrice> price) {
  auto status = std::dynamic_pointer_cast<NamedStatus>(service.GetPriceStatus(std::move(price)));
  return status ? status->name : "none";
}

TEST(PurchasesServiceTest, DispatchesByExactClassThenFirstRegisteredBaseClassElseNone) {
  std::vector<std::string> initialized;
  // Registered base first: the walk takes the first base in order, not the nearest one.
  auto coin = std::make_shared<RecordingHandler<CoinPrice>>("coin", &initialized);
  auto sale = std::make_shared<RecordingHandler<SaleCoinPrice>>("sale", &initialized);
  auto gem = std::make_shared<RecordingHandler<GemPrice>>("gem", &initialized);
  PurchasesService service({coin, sale, gem});
  EXPECT_EQ(initialized, (std::vector<std::string>{"coin", "sale", "gem"}));

  struct Row {
    const char* what;
    std::shared_ptr<const IPrice> price;
    const char* servedBy;
  };
  const std::vector<Row> rows = {
      {"exact class", std::make_shared<CoinPrice>(), "coin"},
      {"exact derived class keeps its own handler", std::make_shared<SaleCoinPrice>(), "sale"},
      {"no own handler: first base in registration order", std::make_shared<FlashSaleCoinPrice>(), "coin"},
      {"unrelated class", std::make_shared<GemPrice>(), "gem"},
      {"no handler at all", std::make_shared<StampPrice>(), "none"},
      {"no price", nullptr, "none"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(ServedBy(service, row.price), row.servedBy);
    // A second lookup (now from the cache for derived classes) answers the same.
    EXPECT_EQ(ServedBy(service, row.price), row.servedBy);
  }
  EXPECT_EQ(initialized.size(), 3u) << "handlers are initialized once, at construction";
}

TEST(PurchasesServiceTest, TryPurchaseIsTheHandlersAnswerOrACompletedFalseWithoutHandler) {
  std::vector<std::string> initialized;
  auto coin = std::make_shared<RecordingHandler<CoinPrice>>("coin", &initialized);
  PurchasesService service({coin});

  auto paid = service.TryPurchase(std::make_shared<SaleCoinPrice>());
  ASSERT_TRUE(paid.IsDone());
  EXPECT_TRUE(paid.Result());
  EXPECT_EQ(coin->purchases, 1);

  for (std::shared_ptr<const IPrice> price :
       {std::shared_ptr<const IPrice>(std::make_shared<StampPrice>()), std::shared_ptr<const IPrice>()}) {
    auto refused = service.TryPurchase(price);
    ASSERT_TRUE(refused.IsDone());
    EXPECT_FALSE(refused.Result());
  }
  EXPECT_EQ(coin->purchases, 1);
}

// A handler that pays later (a store round trip): the service hands back the handler's own task.
class DeferredHandler final : public PriceHandler<GemPrice> {
 public:
  void Initialize() override {}
  std::shared_ptr<IPriceStatus> GetPriceStatus(std::shared_ptr<const IPrice>) override { return nullptr; }
  bool CanPurchase(std::shared_ptr<const IPrice>) override { return true; }
  engine::Task<bool> TryPurchase(std::shared_ptr<const IPrice> price) override {
    co_await engine::NextFrame();
    // The caller's temporary is gone by now: the price must live in the coroutine's own frame.
    co_return dynamic_cast<const GemPrice*>(price.get()) != nullptr;
  }
};

using PurchasesServiceFrameTest = testing::AppFixture;

TEST_F(PurchasesServiceFrameTest, AnAsynchronousHandlerAnswersAtALaterFrame) {
  auto handler = std::make_shared<DeferredHandler>();
  PurchasesService service({handler});
  auto answer = service.TryPurchase(std::make_shared<GemPrice>());
  EXPECT_FALSE(answer.IsDone());
  Tick();
  ASSERT_TRUE(answer.IsDone());
  EXPECT_TRUE(answer.Result());
}

TEST(PurchasesServiceDeathTest, TwoHandlersForOneClassStopConstruction) {
  std::vector<std::string> initialized;
  auto first = std::make_shared<RecordingHandler<CoinPrice>>("a", &initialized);
  auto second = std::make_shared<RecordingHandler<CoinPrice>>("b", &initialized);
  EXPECT_DEATH(PurchasesService({first, second}), "two price handlers for .*CoinPrice");
}

}  // namespace
}  // namespace ragduel::services::purchases
