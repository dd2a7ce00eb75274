#pragma once
#include <memory>
#include <vector>

#include "engine/di/IInstaller.h"
#include "engine/di/Injectable.h"
#include "services/analytics/IAnalyticsHandler.h"

namespace ragduel::services::analytics {

// Makes one AnalyticsService from the authored handlers while installing (so the handlers start
// their SDKs while the container is built) and registers it as IAnalyticsService. Once the
// container is built, the game scope injects this installer, which injects each handler that
// takes collaborators (an Injectable).
class AnalyticsServiceInstaller final : public engine::di::IInstaller,
                                        public engine::di::Injectable<AnalyticsServiceInstaller> {
 public:
  explicit AnalyticsServiceInstaller(std::vector<std::shared_ptr<IAnalyticsHandler>> analyticsHandlers)
      : _analyticsHandlers(std::move(analyticsHandlers)) {}

  void Install(engine::di::ContainerBuilder& builder) override;
  void Construct(engine::di::Resolver& objectResolver);

 private:
  std::vector<std::shared_ptr<IAnalyticsHandler>> _analyticsHandlers;
};

}  // namespace ragduel::services::analytics
