/*
 * Builds the analytics service during installation and later injects the same handler objects that
 * the service holds.
 */
#include "services/analytics/AnalyticsServiceInstaller.h"

#include "engine/di/Container.h"
#include "services/analytics/AnalyticsService.h"

namespace ragduel::services::analytics {

void AnalyticsServiceInstaller::Install(engine::di::ContainerBuilder& builder) {
  builder.RegisterInstance(std::make_shared<AnalyticsService>(_analyticsHandlers)).As<IAnalyticsService>();
}

// Handlers were initialized when Install made the service, so injected collaborators arrive only
// after Initialize.
void AnalyticsServiceInstaller::Construct(engine::di::Resolver& objectResolver) {
  for (const auto& handler : _analyticsHandlers)
    if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(handler.get())) objectResolver.Inject(*injectable);
}

}  // namespace ragduel::services::analytics
