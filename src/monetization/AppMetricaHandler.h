#pragma once
#include <memory>

#include "monetization/IAppMetricaClient.h"
#include "services/analytics/IAnalyticsHandler.h"

namespace ragduel::monetization {

// Reports every event to AppMetrica and flushes its buffer at once.
class AppMetricaHandler final : public services::analytics::IAnalyticsHandler {
 public:
  // `settings` are the authored fields (apiKey and the constructor defaults of AppMetricaConfig).
  // `client` replaces the platform's choice (tests); none picks it at Initialize.
  explicit AppMetricaHandler(AppMetricaConfig settings, std::shared_ptr<IAppMetricaClient> client = nullptr);

  void Initialize() override;
  void HandleEvent(std::string_view eventName, const services::analytics::AnalyticsParameters& parameters) override;

 private:
  AppMetricaConfig _settings;
  std::shared_ptr<IAppMetricaClient> _client;  // none until Initialize
};

}  // namespace ragduel::monetization
