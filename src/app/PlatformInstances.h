#pragma once
// The run's platform objects (the data directory, later the window and the audio device), handed
// to the game scope and registered as existing instances, bound by their class, before any
// installer runs.
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/Container.h"

namespace ragduel::app {

class PlatformInstances {
 public:
  template <class T>
  PlatformInstances& Add(std::shared_ptr<T> instance) {
    _registrations.push_back([instance](engine::di::ContainerBuilder& builder) { builder.RegisterInstance(instance); });
    return *this;
  }

  void RegisterAll(engine::di::ContainerBuilder& builder) const {
    for (const auto& registration : _registrations) registration(builder);
  }

 private:
  std::vector<std::function<void(engine::di::ContainerBuilder&)>> _registrations;
};

}  // namespace ragduel::app
