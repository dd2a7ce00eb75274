#pragma once
// ContainerBuilder: accumulates registrations in call order and builds the container. Each
// registration can be requested as its own class and as every interface named with As<I>().
//   builder.Register<AssetsService>(Lifetime::Singleton)
//       .As<IAssetsService>()
//       .WithConstructor<std::vector<std::shared_ptr<IAssetsProvider>>>();
//   builder.RegisterEntryPoint<LevelsManager>();          // Construct(const LevelsConfig&, ...)
//   builder.RegisterInstance(std::make_shared<LevelsConfig>(config));
// When several registrations offer the same class, Resolve gives the last one and ResolveAll
// all of them in order.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/di/Registration.h"

namespace ragduel::engine::di {

class Container;

// Chains options onto the registration just added. Valid until the builder builds.
template <class T>
class RegistrationBuilder {
 public:
  RegistrationBuilder(Registration& registration) : _registration(&registration) {}

  template <class I>
  RegistrationBuilder& As() {
    static_assert(std::is_convertible_v<T*, I*>, "As<I>() needs a public base class I of the registered type");
    _registration->services.push_back({typeid(I), &CastTo<I>});
    return *this;
  }

  // Constructor injection: T is made with T(Ps...), each parameter resolved like a Construct one.
  template <class... Ps>
  RegistrationBuilder& WithConstructor() {
    static_assert(std::is_constructible_v<T, Ps...>, "WithConstructor<Ps...>() needs a constructor T(Ps...)");
    RAGDUEL_ASSERT(_registration->lifetime != Lifetime::Instance, "WithConstructor on an existing instance");
    _registration->constructorDependencies = detail::Describe(detail::TypeList<Ps...>{});
    _registration->create = [name = _registration->name](Resolver& resolver) -> std::shared_ptr<void> {
      auto object = detail::ConstructWith<T>(resolver, name, detail::TypeList<Ps...>{});
      if constexpr (detail::HasConstruct<T>) detail::CallConstruct(*object, resolver, name);
      return object;
    };
    return *this;
  }

 private:
  template <class I>
  static std::shared_ptr<void> CastTo(const std::shared_ptr<void>& instance) {
    return std::static_pointer_cast<I>(std::static_pointer_cast<T>(instance));
  }

  Registration* _registration;  // owned by the builder
};

class ContainerBuilder {
 public:
  ContainerBuilder();
  ~ContainerBuilder();
  ContainerBuilder(const ContainerBuilder&) = delete;
  ContainerBuilder& operator=(const ContainerBuilder&) = delete;

  template <class T>
  RegistrationBuilder<T> Register(Lifetime lifetime) {
    RAGDUEL_ASSERT(lifetime == Lifetime::Singleton || lifetime == Lifetime::Scoped,
                   "Register takes Singleton or Scoped; use RegisterEntryPoint or RegisterInstance");
    return Add<T>(lifetime);
  }

  // Made when the container is built; Initialize() is called once on each entry point, in
  // registration order, after every entry point has been made.
  template <class T>
  RegistrationBuilder<T> RegisterEntryPoint() {
    static_assert(
        requires(T & entryPoint) { entryPoint.Initialize(); }, "an entry point needs Initialize()");
    auto added = Add<T>(Lifetime::EntryPoint);
    _registrations.back()->initialize = [](const std::shared_ptr<void>& instance) {
      static_cast<T*>(instance.get())->Initialize();
    };
    return added;
  }

  // An object made elsewhere (a configuration, a platform object). The container shares it and
  // does not inject it.
  template <class T>
  RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
    RAGDUEL_ASSERT(instance, "RegisterInstance of a null pointer");
    auto registration = NewRegistration<T>(Lifetime::Instance);
    registration->instance = std::move(instance);
    return Push<T>(std::move(registration));
  }

  // A configuration error an installer found itself (an authored configuration that did not
  // load): Build then fails with these messages, one per line, before checking registrations.
  void AddError(std::string message) { _errors.push_back(std::move(message)); }

  // Checks every registration's parameters (all registered, no cycle), then makes the entry points
  // and initializes them. Fails with every missing registration, one per line, or the first cycle.
  // Consumes the registrations: call once.
  Result<std::unique_ptr<Container>> Build();

 private:
  friend class Container;

  template <class T>
  static std::unique_ptr<Registration> NewRegistration(Lifetime lifetime) {
    static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "register the plain class");
    auto registration = std::make_unique<Registration>(typeid(T), TypeName<T>(), lifetime);
    registration->services.push_back({typeid(T), &Identity});
    return registration;
  }

  template <class T>
  RegistrationBuilder<T> Add(Lifetime lifetime) {
    auto registration = NewRegistration<T>(lifetime);
    if constexpr (detail::HasConstruct<T>)
      registration->methodDependencies = detail::Describe(detail::ConstructParameters<T>{});
    if constexpr (std::is_default_constructible_v<T>) {
      registration->create = [name = registration->name](Resolver& resolver) -> std::shared_ptr<void> {
        auto object = std::make_shared<T>();
        if constexpr (detail::HasConstruct<T>) detail::CallConstruct(*object, resolver, name);
        return object;
      };
    }
    return Push<T>(std::move(registration));
  }

  template <class T>
  RegistrationBuilder<T> Push(std::unique_ptr<Registration> registration) {
    RAGDUEL_ASSERT(!_built, "registration after Build");
    _registrations.push_back(std::move(registration));
    return RegistrationBuilder<T>(*_registrations.back());
  }

  static std::shared_ptr<void> Identity(const std::shared_ptr<void>& instance) { return instance; }

  Container* _parent = nullptr;  // set for a child scope; outlives the scope
  std::vector<std::unique_ptr<Registration>> _registrations;
  std::vector<std::string> _errors;
  bool _built = false;
};

}  // namespace ragduel::engine::di
