#pragma once
// Compile-time reading of injected parameters. Supported parameter kinds:
//   T& / const T&                          the registered instance of T
//   std::shared_ptr<T> (by value or const&) the same, shared
//   std::vector<std::shared_ptr<I>>        every registration as I (by value or const&)
//   Resolver&                              the container itself
// Arguments are resolved left to right before the call, so collaborators are created in
// parameter order (creation order decides teardown order).
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/di/Resolver.h"

namespace ragduel::engine::di::detail {

enum class DependencyKind { Single, Collection, Resolver };

// One parameter of a constructor or Construct, for the checks Build makes.
struct Dependency {
  std::type_index type;
  DependencyKind kind;
};

template <class... Ps>
struct TypeList {};

template <class T>
struct SharedElement {};
template <class T>
struct SharedElement<std::shared_ptr<T>> {
  using Type = T;
};

template <class T>
struct CollectionElement {};
template <class I>
struct CollectionElement<std::vector<std::shared_ptr<I>>> {
  using Type = I;
};

template <class T>
concept SharedPointer = requires {
  typename SharedElement<T>::Type;
};
template <class T>
concept Collection = requires {
  typename CollectionElement<T>::Type;
};

// Holds one resolved argument for the duration of the call.
template <class P>
class Argument {
  using Bare = std::remove_cvref_t<P>;

 public:
  static_assert(std::is_same_v<Bare, Resolver> || SharedPointer<Bare> || Collection<Bare> ||
                    std::is_lvalue_reference_v<P>,
                "an injected parameter is T&, std::shared_ptr<T>, std::vector<std::shared_ptr<I>> or Resolver&");

  static Dependency Describe() {
    if constexpr (std::is_same_v<Bare, Resolver>)
      return {typeid(Resolver), DependencyKind::Resolver};
    else if constexpr (Collection<Bare>)
      return {typeid(typename CollectionElement<Bare>::Type), DependencyKind::Collection};
    else if constexpr (SharedPointer<Bare>)
      return {typeid(typename SharedElement<Bare>::Type), DependencyKind::Single};
    else
      return {typeid(Bare), DependencyKind::Single};
  }

  Argument(Resolver& resolver, std::string_view requester) : _value(Fetch(resolver, requester)) {}

  decltype(auto) Get() {
    if constexpr (std::is_same_v<Bare, Resolver> || (!SharedPointer<Bare> && !Collection<Bare>))
      return (*_value);
    else
      return (_value);
  }

 private:
  static auto Fetch(Resolver& resolver, std::string_view requester) {
    if constexpr (std::is_same_v<Bare, Resolver>)
      return &resolver;
    else if constexpr (Collection<Bare>)
      return resolver.ResolveAll<typename CollectionElement<Bare>::Type>();
    else if constexpr (SharedPointer<Bare>)
      return resolver.ResolveFor<typename SharedElement<Bare>::Type>(requester);
    else
      return resolver.ResolveFor<Bare>(requester);
  }

  decltype(Fetch(std::declval<Resolver&>(), {})) _value;
};

template <class... Ps>
std::vector<Dependency> Describe(TypeList<Ps...>) {
  return {Argument<Ps>::Describe()...};
}

template <class T>
concept HasConstruct = requires {
  &T::Construct;
};

template <class C, class R, class... Ps>
TypeList<Ps...> ParametersOf(R (C::*)(Ps...));

// The parameters of T::Construct (one, not overloaded; it may be inherited).
template <class T>
using ConstructParameters = decltype(ParametersOf(&T::Construct));

// Method injection: resolves the parameters of T::Construct and calls it.
template <class T, class... Ps>
void CallConstruct(T& object, Resolver& resolver, std::string_view requester, TypeList<Ps...>) {
  // Braced initialisation evaluates left to right.
  std::tuple<Argument<Ps>...> arguments{Argument<Ps>(resolver, requester)...};
  std::apply([&object](auto&... argument) { object.Construct(argument.Get()...); }, arguments);
}

template <class T>
void CallConstruct(T& object, Resolver& resolver, std::string_view requester) {
  CallConstruct(object, resolver, requester, ConstructParameters<T>{});
}

// Constructor injection with the given parameter types.
template <class T, class... Ps>
std::shared_ptr<T> ConstructWith(Resolver& resolver, std::string_view requester, TypeList<Ps...>) {
  std::tuple<Argument<Ps>...> arguments{Argument<Ps>(resolver, requester)...};
  return std::apply([](auto&... argument) { return std::make_shared<T>(argument.Get()...); }, arguments);
}

}  // namespace ragduel::engine::di::detail
