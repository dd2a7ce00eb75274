/*
 * Checks how RewardsService picks a handler for a reward: by the reward's exact class, else the
 * first registered handler whose class is a base of it, else none. Each handler puts its name on
 * the status it returns and on the log entry it writes, so asking for a status and receiving a
 * reward can be shown to choose the same handler. Two handlers for one class must end the program
 * during construction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/rewards/Rewards.h"

namespace ragduel::services::rewards {
namespace {

// Item <- BonusItem <- DailyBonusItem, and Title beside them; Badge has no handler.
struct ItemReward : IReward {};
struct BonusItemReward : ItemReward {};
// With handlers for both of its item bases registered, this class tells registration order apart
// from nearness.
struct DailyBonusItemReward : BonusItemReward {};
struct TitleReward : IReward {};
struct BadgeReward : IReward {};

struct NamedStatus : IRewardStatus {
  explicit NamedStatus(std::string n) : name(std::move(n)) {}
  std::string name;
};

// Names itself in statuses and in the log of received rewards, so a test sees which one served.
template <class T>
class RecordingHandler final : public RewardHandler<T> {
 public:
  RecordingHandler(std::string name, std::vector<std::string>* log) : _name(std::move(name)), _log(log) {}
  void Initialize() override { _log->push_back("init " + _name); }
  std::shared_ptr<IRewardStatus> GetRewardStatus(std::shared_ptr<const IReward>) override {
    return std::make_shared<NamedStatus>(_name);
  }
  // Always succeeds, so a false from the service means no handler was asked.
  engine::Task<bool> TryReceive(std::shared_ptr<const IReward>) override {
    _log->push_back("receive " + _name);
    return engine::FromResult(true);
  }

 private:
  std::string _name;
  std::vector<std::string>* _log;
};

TEST(RewardsServiceTest, DispatchesByExactClassThenFirstRegisteredBaseClassElseNone) {
  std::vector<std::string> log;
  // The order matters: DailyBonusItemReward has no handler of its own and both item and bonus
  // match as bases, so it must go to item although bonus is nearer.
  RewardsService service({std::make_shared<RecordingHandler<ItemReward>>("item", &log),
                          std::make_shared<RecordingHandler<BonusItemReward>>("bonus", &log),
                          std::make_shared<RecordingHandler<TitleReward>>("title", &log)});
  EXPECT_EQ(log, (std::vector<std::string>{"init item", "init bonus", "init title"}));
  log.clear();

  struct Row {
    const char* what;
    std::shared_ptr<const IReward> reward;
    const char* servedBy;  // "" when no handler serves it
  };
  const std::vector<Row> rows = {
      {"exact class", std::make_shared<ItemReward>(), "item"},
      {"derived class with its own handler", std::make_shared<BonusItemReward>(), "bonus"},
      {"no own handler: first base in registration order", std::make_shared<DailyBonusItemReward>(), "item"},
      {"unrelated class", std::make_shared<TitleReward>(), "title"},
      {"no handler at all", std::make_shared<BadgeReward>(), ""},
      {"no reward", nullptr, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string expected = row.servedBy;
    // A null status stays null through the cast and reads as the empty name.
    auto status = std::dynamic_pointer_cast<NamedStatus>(service.GetRewardStatus(row.reward));
    EXPECT_EQ(status ? status->name : "", expected);

    auto received = service.TryReceive(row.reward);
    ASSERT_TRUE(received.IsDone());
    EXPECT_EQ(received.Result(), !expected.empty());
    EXPECT_EQ(log, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{"receive " + expected});
    log.clear();
  }
}

TEST(RewardsServiceDeathTest, TwoHandlersForOneClassStopConstruction) {
  std::vector<std::string> log;
  auto first = std::make_shared<RecordingHandler<TitleReward>>("a", &log);
  auto second = std::make_shared<RecordingHandler<TitleReward>>("b", &log);
  // The construction runs in a child process, and the text is a regular expression matched against
  // what that process writes to stderr.
  EXPECT_DEATH(RewardsService({first, second}), "two reward handlers for .*TitleReward");
}

}  // namespace
}  // namespace ragduel::services::rewards
