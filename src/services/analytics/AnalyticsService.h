#pragma once
#include <memory>
#include <vector>

#include "services/analytics/IAnalyticsHandler.h"
#include "services/analytics/IAnalyticsService.h"

namespace ragduel::services::analytics {

// Passes every event to each handler, in list order, all with the same parameters.
class AnalyticsService final : public IAnalyticsService {
 public:
  // Initializes each handler in list order.
  explicit AnalyticsService(std::vector<std::shared_ptr<IAnalyticsHandler>> analyticsHandlers);

  void SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;

 private:
  std::vector<std::shared_ptr<IAnalyticsHandler>> _analyticsHandlers;
};

}  // namespace ragduel::services::analytics
