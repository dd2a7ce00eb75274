#pragma once
// One registration as the builder accumulates it and the container keeps it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/di/detail/Injection.h"

namespace ragduel::engine::di {

// How many instances a registration has and when they are made.
enum class Lifetime {
  Singleton,   // one for the container that holds the registration, made on first need
  Scoped,      // one per scope (the container and each child scope), made on first need there
  EntryPoint,  // a Singleton made when its container is built, then Initialize() called once
  Instance,    // an existing object handed over at registration
};

struct Registration {
  // Turns the instance (typed as the implementation) into a pointer to one of its services.
  using Cast = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);
  struct Service {
    std::type_index type;
    Cast cast;
  };

  Registration(std::type_index implementationType, std::string readableName, Lifetime kind)
      : implementation(implementationType), name(std::move(readableName)), lifetime(kind) {}

  std::type_index implementation;
  std::string name;  // readable implementation name, for messages
  Lifetime lifetime;
  std::vector<Service> services;  // itself first, then the As<...>() interfaces in call order
  // Constructor parameters, then Construct parameters: what Build checks.
  std::vector<detail::Dependency> constructorDependencies;
  std::vector<detail::Dependency> methodDependencies;
  // Makes the instance: constructor injection, then method injection. Empty for Instance, and for
  // a type without a default constructor until WithConstructor gives one.
  std::function<std::shared_ptr<void>(Resolver&)> create;
  std::function<void(const std::shared_ptr<void>&)> initialize;  // entry points only
  std::shared_ptr<void> instance;                                // Lifetime::Instance only
};

}  // namespace ragduel::engine::di
