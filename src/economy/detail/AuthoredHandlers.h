#pragma once
// The shared part of the purchases and rewards manager installers: authored handler objects are
// registered as existing instances under their interface, in list order (so the service is made
// with them), and receive their collaborators once the container is built. Existing instances are
// never injected by the container itself, hence the second step.
#include <memory>
#include <vector>

#include "engine/di/Container.h"

namespace ragduel::economy::detail {

template <class I>
void RegisterHandlers(engine::di::ContainerBuilder& builder, const std::vector<std::shared_ptr<I>>& handlers) {
  for (const auto& handler : handlers) {
    RAGDUEL_ASSERT(handler, "a null authored handler");
    // Registered as I itself: the list holds the handlers as I, whatever their classes.
    builder.RegisterInstance(handler);
  }
}

template <class I>
void InjectHandlers(engine::di::Resolver& objectResolver, const std::vector<std::shared_ptr<I>>& handlers) {
  for (const auto& handler : handlers)
    if (auto* injectable = dynamic_cast<engine::di::IInjectable*>(handler.get())) objectResolver.Inject(*injectable);
}

}  // namespace ragduel::economy::detail
