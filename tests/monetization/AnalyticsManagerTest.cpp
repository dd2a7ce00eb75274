/*
 * Checks how analytics events travel from the game's manager through the service to its handlers,
 * and how one handler turns them into calls on its client. Recording doubles stand at the
 * receiving ends, and the tests compare complete recorded lists, so a missing, extra or reordered
 * entry fails. No real analytics SDK is needed for either test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetization/AnalyticsManager.h"
#include "monetization/AppMetricaHandler.h"
#include "monetization/AppsFlyerHandler.h"
#include "monetization/FacebookHandler.h"
#include "services/analytics/Analytics.h"

namespace ragduel::monetization {
namespace {

using services::analytics::AnalyticsParameters;
using services::analytics::AnalyticsService;
using services::analytics::IAnalyticsHandler;

// One event as a handler received it.
struct Sent {
  std::string name;
  AnalyticsParameters parameters;
  // Compares name and parameters, which lets EXPECT_EQ compare whole vectors of events.
  bool operator==(const Sent&) const = default;
};

class RecordingHandler final : public IAnalyticsHandler {
 public:
  void Initialize() override {}
  void HandleEvent(std::string_view eventName, const AnalyticsParameters& parameters) override {
    // The name is copied into a string because a string_view does not own its text and may not
    // outlast the call.
    sent.push_back({std::string(eventName), parameters});
  }
  std::vector<Sent> sent;
};

// What the game sends, through the real fan-out with the SDK-only handlers in the list: they take
// every event and must not stop it reaching the handlers after them.
TEST(AnalyticsManagerTest, LevelEventsCarryTheirParametersInOrderToEveryHandler) {
  auto first = std::make_shared<RecordingHandler>();
  auto last = std::make_shared<RecordingHandler>();
  // The recorders stand at both ends with the SDK handlers between them: `last` gets its events
  // only if the three before it let the fan-out go on.
  AnalyticsService service({first, std::make_shared<AppsFlyerHandler>("dev", "app"),
                            std::make_shared<FacebookHandler>(),
                            std::make_shared<AppMetricaHandler>(AppMetricaConfig{}), last});
  AnalyticsManager manager;
  manager.Construct(service);

  // The arguments become level_number, level_name, level_count and level_loop, in that order;
  // FinishLevel adds the result as the fifth.
  manager.StartLevel(12, "Harbour", 12, 1);
  manager.FinishLevel(12, "Harbour", 12, 1, "win");
  manager.FinishLevel(3, "Meadow", 3, 1, "lose");
  const AnalyticsParameters watched{{"ad_type", "rewarded"}, {"placement", "reward button"}, {"result", "watched"}};
  // A free-form event must arrive with its parameters unchanged, so the same object is used in the
  // expected list.
  manager.SendEvent("video_ads_watch", watched);

  const std::vector<Sent> expected = {
      {"level_start", {{"level_number", 12}, {"level_name", "Harbour"}, {"level_count", 12}, {"level_loop", 1}}},
      {"level_finish",
       {{"level_number", 12}, {"level_name", "Harbour"}, {"level_count", 12}, {"level_loop", 1}, {"result", "win"}}},
      {"level_finish",
       {{"level_number", 3}, {"level_name", "Meadow"}, {"level_count", 3}, {"level_loop", 1}, {"result", "lose"}}},
      {"video_ads_watch", watched},
  };
  EXPECT_EQ(first->sent, expected);
  EXPECT_EQ(last->sent, expected);
}

// Writes each call as a line of text, so one vector shows both what was called and in which order.
class RecordingAppMetricaClient final : public IAppMetricaClient {
 public:
  void StartLocationService() override { calls.push_back("location"); }
  void Activate(const AppMetricaConfig& config) override {
    // std::to_string turns the bool settings into 1 or 0, which is the form the expected rows use.
    calls.push_back("activate " + config.apiKey + " timeout=" + std::to_string(config.sessionTimeout) +
                    " location=" + std::to_string(config.locationTracking) + " logs=" + std::to_string(config.logs) +
                    " firstAsUpdate=" + std::to_string(config.handleFirstActivationAsUpdate) +
                    " statistics=" + std::to_string(config.statisticsSending));
  }
  void ResumeSession() override { calls.push_back("resume"); }
  void ReportEvent(std::string_view eventName, const AnalyticsParameters& parameters) override {
    // Records just the number of parameters; their content is checked in the fan-out test.
    calls.push_back("report " + std::string(eventName) + " with " + std::to_string(parameters.Size()));
  }
  void SendEventsBuffer() override { calls.push_back("send"); }
  std::vector<std::string> calls;
};

// The rows differ only in location tracking: with it on, the location service must start before
// activation; with it off, that call must be absent. In both, the session resumes after
// activation, and each report is followed by a send.
TEST(AppMetricaHandlerTest, ActivatesWithItsSettingsThenReportsAndFlushesEachEvent) {
  struct Row {
    const char* what;
    bool locationTracking;
    std::vector<std::string> calls;
  };
  const std::vector<Row> rows = {
      {"defaults",
       true,
       {"location", "activate key timeout=10 location=1 logs=1 firstAsUpdate=0 statistics=1", "resume",
        "report level_start with 1", "send"}},
      {"no location tracking",
       false,
       {"activate key timeout=10 location=0 logs=1 firstAsUpdate=0 statistics=1", "resume", "report level_start with 1",
        "send"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // A new client for each row, so calls from the row before do not mix in.
    auto client = std::make_shared<RecordingAppMetricaClient>();
    // Fields not named here keep the config's defaults, so the expected text also pins those: a
    // changed default for the timeout or logs fails this test.
    AppMetricaHandler handler(AppMetricaConfig{.apiKey = "key", .locationTracking = row.locationTracking}, client);
    handler.Initialize();
    handler.HandleEvent("level_start", AnalyticsParameters{{"level_number", 1}});
    EXPECT_EQ(client->calls, row.calls);
  }
}

}  // namespace
}  // namespace ragduel::monetization
