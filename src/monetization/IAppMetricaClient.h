#pragma once
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsParameters.h"

namespace ragduel::monetization {

// The AppMetrica activation settings, as the handler builds them from its authored fields.
struct AppMetricaConfig {
  std::string apiKey;
  int sessionTimeout = 10;  // seconds
  bool locationTracking = true;
  bool logs = true;
  bool handleFirstActivationAsUpdate = false;
  bool statisticsSending = true;
};

// The platform side of AppMetrica: its client, and the device location it reads.
class IAppMetricaClient {
 public:
  virtual ~IAppMetricaClient() = default;
  virtual void StartLocationService() = 0;
  virtual void Activate(const AppMetricaConfig& config) = 0;
  virtual void ResumeSession() = 0;
  virtual void ReportEvent(std::string_view eventName, const services::analytics::AnalyticsParameters& parameters) = 0;
  virtual void SendEventsBuffer() = 0;
};

// Off Android there is no AppMetrica: this client accepts everything and sends nothing.
class InertAppMetricaClient final : public IAppMetricaClient {
 public:
  void StartLocationService() override {}
  void Activate(const AppMetricaConfig&) override {}
  void ResumeSession() override {}
  void ReportEvent(std::string_view, const services::analytics::AnalyticsParameters&) override {}
  void SendEventsBuffer() override {}
};

}  // namespace ragduel::monetization
