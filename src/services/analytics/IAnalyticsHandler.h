#pragma once
#include <string_view>

#include "services/analytics/AnalyticsParameters.h"

namespace ragduel::services::analytics {

// One analytics backend. A handler that only starts an SDK ignores events.
class IAnalyticsHandler {
 public:
  virtual ~IAnalyticsHandler() = default;
  // Called once by the analytics service while it is built, in list order.
  virtual void Initialize() = 0;
  virtual void HandleEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace ragduel::services::analytics
