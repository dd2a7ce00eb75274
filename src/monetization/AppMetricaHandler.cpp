#include "monetization/AppMetricaHandler.h"

#include <utility>

namespace ragduel::monetization {

AppMetricaHandler::AppMetricaHandler(AppMetricaConfig settings, std::shared_ptr<IAppMetricaClient> client)
    : _settings(std::move(settings)), _client(std::move(client)) {}

void AppMetricaHandler::Initialize() {
  // Only an Android build has an AppMetrica client; this build runs on the desktop.
  if (!_client) _client = std::make_shared<InertAppMetricaClient>();
  if (_settings.locationTracking) _client->StartLocationService();
  _client->Activate(_settings);
  _client->ResumeSession();
}

void AppMetricaHandler::HandleEvent(std::string_view eventName,
                                    const services::analytics::AnalyticsParameters& parameters) {
  if (!_client) return;  // not initialized: nothing to report to yet
  _client->ReportEvent(eventName, parameters);
  _client->SendEventsBuffer();
}

}  // namespace ragduel::monetization
