/*
 * Checks that AnalyticsService initializes its handlers in list order and then passes each event
 * to them in that same order, and that AnalyticsParameters keeps its entries in the order their
 * keys were first set. The handlers append to one shared list of calls, so a single comparison
 * covers the order across handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/analytics/Analytics.h"

namespace ragduel::services::analytics {
namespace {

struct Call {
  std::string handler;
  std::string what;
  const AnalyticsParameters* parameters;  // the object handed over, to see it is shared
  // Compares parameters by address, not content, so an equal copy of the object would not match.
  bool operator==(const Call&) const = default;
};

class RecordingHandler final : public IAnalyticsHandler {
 public:
  RecordingHandler(std::string name, std::vector<Call>* calls) : _name(std::move(name)), _calls(calls) {}
  void Initialize() override { _calls->push_back({_name, "init", nullptr}); }
  void HandleEvent(std::string_view eventName, const AnalyticsParameters& parameters) override {
    // The name is copied because a string_view does not own its text; the parameters' address
    // stays usable because the test's objects outlive the comparison.
    _calls->push_back({_name, std::string(eventName), &parameters});
  }

 private:
  std::string _name;
  std::vector<Call>* _calls;
};

TEST(AnalyticsServiceTest, InitializesThenFansEveryEventOutInListOrderWithTheSameParameters) {
  std::vector<Call> calls;
  AnalyticsService service({std::make_shared<RecordingHandler>("a", &calls),
                            std::make_shared<RecordingHandler>("b", &calls),
                            std::make_shared<RecordingHandler>("c", &calls)});
  const AnalyticsParameters first{{"level_number", 3}};
  const AnalyticsParameters second;
  service.SendEvent("level_start", first);
  service.SendEvent("video_ads_watch", second);
  EXPECT_EQ(calls, (std::vector<Call>{{"a", "init", nullptr},
                                      {"b", "init", nullptr},
                                      {"c", "init", nullptr},
                                      {"a", "level_start", &first},
                                      {"b", "level_start", &first},
                                      {"c", "level_start", &first},
                                      {"a", "video_ads_watch", &second},
                                      {"b", "video_ads_watch", &second},
                                      {"c", "video_ads_watch", &second}}));
}

TEST(AnalyticsParametersTest, KeepFirstSetOrderAndReplaceInPlace) {
  AnalyticsParameters parameters{{"b", 1}, {"a", "x"}};
  // Setting b again replaces its 1 in the first slot instead of moving it to the end, while c is
  // new and is appended, which leaves three entries.
  parameters.Set("c", 3).Set("b", "again");
  ASSERT_EQ(parameters.Size(), 3u);
  const std::vector<AnalyticsParameters::Entry> expected = {{"b", "again"}, {"a", "x"}, {"c", 3}};
  EXPECT_EQ(parameters.Entries(), expected);
}

}  // namespace
}  // namespace ragduel::services::analytics
