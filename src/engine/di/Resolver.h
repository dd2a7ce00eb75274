#pragma once
// Resolver: what injected code sees of the container ("objectResolver"). Hands out the registered
// shared instances and injects objects the container did not create (scene components, installers,
// brains, operations). A Construct parameter of type `Resolver&` receives the container itself.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/di/TypeName.h"

namespace ragduel::engine {
class GameObject;
}

namespace ragduel::engine::di {

class IInjectable;

// "di: LevelsManager needs LevelsConfig, which is not registered"
std::string MissingMessage(std::string_view requester, std::string_view missing);

class Resolver {
 public:
  virtual ~Resolver() = default;

  // The registered instance; asserts when T is not registered (a configuration error that Build
  // reports for everything registered; this catches run-time requests).
  template <class T>
  std::shared_ptr<T> Resolve() {
    return ResolveFor<T>("a Resolve call");
  }
  // The registered instance, or null when T is not registered.
  template <class T>
  std::shared_ptr<T> TryResolve() {
    return std::static_pointer_cast<T>(FindService(typeid(T)));
  }
  // Every registration as I, in registration order (a scope's parents first); empty when none.
  template <class I>
  std::vector<std::shared_ptr<I>> ResolveAll() {
    std::vector<std::shared_ptr<I>> all;
    for (auto& each : FindServices(typeid(I))) all.push_back(std::static_pointer_cast<I>(each));
    return all;
  }
  // As Resolve, naming `requester` as the one who needed T when it is missing.
  template <class T>
  std::shared_ptr<T> ResolveFor(std::string_view requester) {
    auto found = TryResolve<T>();
    RAGDUEL_ASSERT(found, MissingMessage(requester, TypeName<T>()).c_str());
    return found;
  }

  // Calls Construct on every injectable component of the object and of its descendants (active
  // or not), in component order, each object before its children.
  void Inject(GameObject& object);
  void Inject(IInjectable& object);

 protected:
  // Null when not registered. The pointer already points at the `service` part of the instance.
  virtual std::shared_ptr<void> FindService(std::type_index service) = 0;
  virtual std::vector<std::shared_ptr<void>> FindServices(std::type_index service) = 0;
};

}  // namespace ragduel::engine::di
