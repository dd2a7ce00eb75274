#pragma once
#include <cstdint>
#include <string_view>

#include "services/analytics/IAnalyticsService.h"

namespace ragduel::monetization {

// Builds the game's level events and sends them through the analytics service (single shared
// instance). Parameter order is part of the event: level_number, level_name, level_count,
// level_loop, then result.
class AnalyticsManager {
 public:
  // Not owned: the service is a shared instance of the same scope and outlives the manager.
  void Construct(services::analytics::IAnalyticsService& analyticsService);

  // "level_start".
  void StartLevel(std::int64_t levelNumber, std::string_view levelName, std::int64_t levelCount,
                  std::int64_t levelLoop);
  // "level_finish"; `result` is "win" or "lose".
  void FinishLevel(std::int64_t levelNumber, std::string_view levelName, std::int64_t levelCount,
                   std::int64_t levelLoop, std::string_view result);
  void SendEvent(std::string_view eventName, const services::analytics::AnalyticsParameters& parameters);

 private:
  services::analytics::IAnalyticsService& Service();
  services::analytics::IAnalyticsService* _analyticsService = nullptr;
};

}  // namespace ragduel::monetization
