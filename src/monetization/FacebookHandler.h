#pragma once
#include "services/analytics/IAnalyticsHandler.h"

namespace ragduel::monetization {

// Reports the app activation to Facebook (initializing its SDK first if needed) and ignores
// events. The SDK exists only on the phones: on the desktop this does nothing.
class FacebookHandler final : public services::analytics::IAnalyticsHandler {
 public:
  void Initialize() override {}
  void HandleEvent(std::string_view, const services::analytics::AnalyticsParameters&) override {}
};

}  // namespace ragduel::monetization
