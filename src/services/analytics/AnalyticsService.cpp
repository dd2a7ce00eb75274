/*
 * Starts the analytics handlers at construction and then fans each event out to them; with an
 * empty list, events are dropped.
 */
#include "services/analytics/AnalyticsService.h"

#include "engine/core/Assert.h"

namespace ragduel::services::analytics {

AnalyticsService::AnalyticsService(std::vector<std::shared_ptr<IAnalyticsHandler>> analyticsHandlers)
    : _analyticsHandlers(std::move(analyticsHandlers)) {
  for (const auto& handler : _analyticsHandlers) {
    RAGDUEL_ASSERT(handler, "null handler given to AnalyticsService");
    handler->Initialize();
  }
}

// Name and parameters are only borrowed for the call, so a handler that keeps them must copy.
void AnalyticsService::SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
  for (const auto& handler : _analyticsHandlers) handler->HandleEvent(eventName, parameters);
}

}  // namespace ragduel::services::analytics
