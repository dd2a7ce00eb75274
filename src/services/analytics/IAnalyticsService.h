/*
 * Lets callers report a named event with its parameters without knowing which handlers will
 * receive it.
 */
#pragma once
#include <string_view>

#include "services/analytics/AnalyticsParameters.h"

namespace ragduel::services::analytics {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace ragduel::services::analytics
