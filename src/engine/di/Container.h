#pragma once
// Container: the dependency-injection scope. Made by ContainerBuilder::Build; owns every instance
// it creates (shared with whoever resolved it) and releases them in reverse creation order when
// it goes. Registered existing instances are shared, never injected. Main thread only.
// This is the module's public header: it brings the builder, the resolver and Injectable.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IInstaller.h"
#include "engine/di/Injectable.h"
#include "engine/di/Registration.h"
#include "engine/di/Resolver.h"
#include "engine/di/detail/Injection.h"

namespace ragduel::engine::di {

class Container final : public Resolver {
 public:
  ~Container() override;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // A child scope: this container's registrations plus those `configure` adds. Scoped
  // registrations get a fresh instance in the child; singletons stay this container's. The child
  // must go before this container. Its entry points are made and initialized here.
  Result<std::unique_ptr<Container>> CreateScope(const std::function<void(ContainerBuilder&)>& configure);

 protected:
  std::shared_ptr<void> FindService(std::type_index service) override;
  std::vector<std::shared_ptr<void>> FindServices(std::type_index service) override;

 private:
  friend class ContainerBuilder;
  Container(Container* parent, std::vector<std::unique_ptr<Registration>> registrations);

  // The last registration offering `service` here or in a parent (null when none), and the
  // container that holds it.
  const Registration* Find(std::type_index service, Container** holder);
  void CollectAll(std::type_index service, std::vector<std::shared_ptr<void>>& all, Container& requester);
  // The instance of `registration` as seen from this scope, made if needed.
  std::shared_ptr<void> InstanceOf(const Registration& registration, Container& holder);
  std::shared_ptr<void> GetOrCreate(const Registration& registration);
  void StartEntryPoints();

  Container* _parent;                                         // null for the root; outlives this scope
  std::vector<std::unique_ptr<Registration>> _registrations;  // in registration order
  std::unordered_map<std::type_index, std::vector<const Registration*>> _byService;
  std::unordered_map<const Registration*, std::shared_ptr<void>> _instances;
  std::vector<std::shared_ptr<void>> _created;  // creation order; released in reverse
  std::vector<const Registration*> _creating;   // being made now, outermost first
};

template <class Derived>
void Injectable<Derived>::InjectFrom(Resolver& resolver) {
  static_assert(detail::HasConstruct<Derived>, "Injectable<Derived> needs a public Derived::Construct(...)");
  detail::CallConstruct(static_cast<Derived&>(*this), resolver, TypeName<Derived>());
}

}  // namespace ragduel::engine::di
