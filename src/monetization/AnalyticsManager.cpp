/*
 * Turns level starts and finishes into named analytics events and passes ready-made events through
 * unchanged. Both level events take their common fields from LevelParameters, and sending goes
 * through Service, which asserts that Construct has stored the service.
 */
#include "monetization/AnalyticsManager.h"

#include <string>

#include "engine/core/Assert.h"

namespace ragduel::monetization {

using services::analytics::AnalyticsParameters;

namespace {
// Shared by start and finish so that both carry the same four fields in the same order. The name
// is copied into a string, so the parameters do not depend on the caller's view.
AnalyticsParameters LevelParameters(std::int64_t levelNumber, std::string_view levelName, std::int64_t levelCount,
                                    std::int64_t levelLoop) {
  AnalyticsParameters parameters;
  parameters.Set("level_number", levelNumber)
      .Set("level_name", std::string(levelName))
      .Set("level_count", levelCount)
      .Set("level_loop", levelLoop);
  return parameters;
}
}  // namespace

void AnalyticsManager::Construct(services::analytics::IAnalyticsService& analyticsService) {
  _analyticsService = &analyticsService;
}

services::analytics::IAnalyticsService& AnalyticsManager::Service() {
  RAGDUEL_ASSERT(_analyticsService, "AnalyticsManager used before Construct");
  return *_analyticsService;
}

void AnalyticsManager::StartLevel(std::int64_t levelNumber, std::string_view levelName, std::int64_t levelCount,
                                  std::int64_t levelLoop) {
  Service().SendEvent("level_start", LevelParameters(levelNumber, levelName, levelCount, levelLoop));
}

void AnalyticsManager::FinishLevel(std::int64_t levelNumber, std::string_view levelName, std::int64_t levelCount,
                                   std::int64_t levelLoop, std::string_view result) {
  auto parameters = LevelParameters(levelNumber, levelName, levelCount, levelLoop);
  // Added after the shared fields, which keeps the result last in the event.
  parameters.Set("result", std::string(result));
  Service().SendEvent("level_finish", parameters);
}

void AnalyticsManager::SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
  Service().SendEvent(eventName, parameters);
}

}  // namespace ragduel::monetization
