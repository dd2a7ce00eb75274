/*
 * Runs AdvertisementsService against in-memory providers that write to one shared log, so a test
 * compares the order of calls across providers and service as a single list of strings.
 * Construction hooks the service to the providers' events and initializes them, events raised by a
 * provider come out of the service's own events, and a show request goes to the first provider
 * with a rewarded ad ready. The last test destroys the service first and checks that its provider
 * can still raise events without reaching it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/advertisements/Advertisements.h"

namespace ragduel::services::advertisements {
namespace {

std::string Name(AdvertisementsTypes type) {
  return type == AdvertisementsTypes::Rewarded ? "rewarded" : "interstitial";
}

// A provider with hand-set availability that records what it was asked, and at Initialize
// whether every one of its events already had a listener.
class FakeProvider final : public IAdvertisementsProvider, public IAdvertisementsEventHandler {
 public:
  FakeProvider(std::string name, std::vector<std::string>* log) : _name(std::move(name)), _log(log) {}
  void Initialize() override {
    bool listened = true;
    // One event without a listener turns the flag false for good, so the log entry shows whether
    // the service had subscribed to the whole set before this call.
    for (auto member : AdvertisementsEvents::All) listened = listened && (_events.*member).HasSubscribers();
    _log->push_back(_name + (listened ? " init (listened to)" : " init (not listened to)"));
  }
  bool IsAdvertisementAvailable(AdvertisementsTypes type) override {
    return type == AdvertisementsTypes::Rewarded ? rewardedReady : interstitialReady;
  }
  // The answer is always true, so a false from the service can only mean that it found no provider
  // to ask.
  engine::Task<bool> TryShowAdvertisement(AdvertisementsTypes type) override {
    _log->push_back(_name + " shows " + Name(type));
    return engine::FromResult(true);
  }
  AdvertisementsEvents& Events() override { return _events; }

  bool interstitialReady = false;
  bool rewardedReady = false;

 private:
  std::string _name;
  std::vector<std::string>* _log;
  AdvertisementsEvents _events;
};

// A provider that raises no events (not an IAdvertisementsEventHandler).
class SilentProvider final : public IAdvertisementsProvider {
 public:
  void Initialize() override { initialized = true; }
  // Never ready, so the service has to pass over it to reach the provider listed after it.
  bool IsAdvertisementAvailable(AdvertisementsTypes) override { return false; }
  engine::Task<bool> TryShowAdvertisement(AdvertisementsTypes) override { return engine::FromResult(true); }
  bool initialized = false;
};

void Record(AdvertisementsEvents& events, std::vector<std::string>* log) {
  const char* names[] = {"loaded", "load failed", "displayed", "display failed", "clicked", "hidden", "reward"};
  // Names pair with the events by index, so the order and number of names must match
  // AdvertisementsEvents::All.
  for (std::size_t i = 0; i < AdvertisementsEvents::All.size(); ++i) {
    (events.*AdvertisementsEvents::All[i]).Subscribe([log, name = std::string(names[i])](AdvertisementsTypes type) {
      log->push_back(name + " " + Name(type));
    });
  }
}

struct Fixture {
  // Declared before the providers, which keep its address: it is built first and destroyed last.
  std::vector<std::string> log;
  std::shared_ptr<FakeProvider> first = std::make_shared<FakeProvider>("first", &log);
  std::shared_ptr<SilentProvider> silent = std::make_shared<SilentProvider>();
  std::shared_ptr<FakeProvider> second = std::make_shared<FakeProvider>("second", &log);
};

TEST(AdvertisementsServiceTest, SubscribesToEachProviderBeforeInitializingItAndReRaisesEveryEvent) {
  Fixture f;
  AdvertisementsService service({f.first, f.silent, f.second});
  EXPECT_EQ(f.log, (std::vector<std::string>{"first init (listened to)", "second init (listened to)"}));
  EXPECT_TRUE(f.silent->initialized);

  Record(service.Events(), &f.log);
  // Drops the two init entries so the comparison below sees events alone.
  f.log.clear();
  for (auto member : AdvertisementsEvents::All) (f.second->Events().*member).Invoke(AdvertisementsTypes::Interstitial);
  (f.first->Events().OnAdvertisementHidden).Invoke(AdvertisementsTypes::Rewarded);
  // Seven entries come from the second provider and the eighth from the first, so both are relayed
  // with their own ad type.
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"loaded interstitial", "load failed interstitial", "displayed interstitial",
                                      "display failed interstitial", "clicked interstitial", "hidden interstitial",
                                      "reward interstitial", "hidden rewarded"}));
}

TEST(AdvertisementsServiceTest, ShowsFromTheFirstProviderWithAnAdReadyElseAnswersFalseAtOnce) {
  struct Row {
    const char* what;
    bool firstReady, secondReady;
    std::vector<std::string> shows;
    bool answer;
  };
  const std::vector<Row> rows = {
      {"both ready: the first in list order", true, true, {"first shows rewarded"}, true},
      {"only the second ready", false, true, {"second shows rewarded"}, true},
      {"none ready", false, false, {}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Fixture f;
    AdvertisementsService service({f.first, f.silent, f.second});
    f.log.clear();
    f.first->rewardedReady = row.firstReady;
    f.second->rewardedReady = row.secondReady;
    f.first->interstitialReady = f.second->interstitialReady = true;  // another kind does not count
    auto answer = service.TryShowRewarded();
    // No frame is run here, so the answer must be ready when the call returns.
    ASSERT_TRUE(answer.IsDone());
    EXPECT_EQ(answer.Result(), row.answer);
    EXPECT_EQ(f.log, row.shows);
  }
}

TEST(AdvertisementsServiceTest, ProvidersOutlivingTheServiceNoLongerReachIt) {
  Fixture f;
  {
    // The inner scope ends the service while f still holds the provider.
    AdvertisementsService service({f.first});
    Record(service.Events(), &f.log);
  }
  f.log.clear();
  for (auto member : AdvertisementsEvents::All) (f.first->Events().*member).Invoke(AdvertisementsTypes::Rewarded);
  EXPECT_TRUE(f.log.empty());
  EXPECT_FALSE(f.first->Events().OnAdvertisementHidden.HasSubscribers());
}

}  // namespace
}  // namespace ragduel::services::advertisements
