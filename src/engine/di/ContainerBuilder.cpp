/*
 * Turns collected registrations into a running Container, checking them first. Build stops at the
 * first failing stage: recorded registration errors, then missing dependencies, then cycles. Only
 * when all pass does it hand the registrations to the container and start the entry points, so no
 * service is created from a set that fails these checks.
 */
#include "engine/di/ContainerBuilder.h"

#include <string>
#include <unordered_map>

#include "engine/di/Container.h"

namespace ragduel::engine::di {
namespace {

using ServiceIndex = std::unordered_map<std::type_index, std::vector<const Registration*>>;

// Depth-first search for a cycle among one builder's registrations; parents were checked when
// they were built and cannot depend on a child.
class CycleSearch {
 public:
  explicit CycleSearch(const ServiceIndex& index) : _index(index) {}

  // The first cycle found, as "A -> B -> A", or empty.
  std::string From(const Registration& registration) {
    auto state = _state[&registration];
    if (state == State::Done) return {};
    // Reaching a registration already on the path closes a cycle. Steps before it are left out:
    // with path A, B, C and C needing B, the text is "B -> C -> B".
    if (state == State::OnPath) {
      std::string cycle;
      bool inCycle = false;
      for (const Registration* step : _path) {
        inCycle = inCycle || step == &registration;
        if (inCycle) cycle += step->name + " -> ";
      }
      return cycle + registration.name;
    }
    _state[&registration] = State::OnPath;
    _path.push_back(&registration);
    for (const auto* dependencies : {&registration.constructorDependencies, &registration.methodDependencies}) {
      for (const auto& dependency : *dependencies) {
        auto providers = _index.find(dependency.type);
        // A type without a provider here adds no edge: Build has already found single ones in a
        // parent, and a collection may be empty.
        if (dependency.kind == detail::DependencyKind::Resolver || providers == _index.end()) continue;
        if (dependency.kind == detail::DependencyKind::Single) {
          // Follows only the last provider, the one Container::Find would pick; the loop below
          // follows all of them because a collection resolves each.
          if (auto cycle = From(*providers->second.back()); !cycle.empty()) return cycle;
          continue;
        }
        for (const Registration* provider : providers->second)
          if (auto cycle = From(*provider); !cycle.empty()) return cycle;
      }
    }
    _path.pop_back();
    // Done registrations are not searched again, so shared collaborators cost one visit.
    _state[&registration] = State::Done;
    return {};
  }

 private:
  // Unvisited must stay first: the map's operator[] creates new entries with value zero.
  enum class State { Unvisited, OnPath, Done };
  const ServiceIndex& _index;
  std::unordered_map<const Registration*, State> _state;
  std::vector<const Registration*> _path;
};

}  // namespace

ContainerBuilder::ContainerBuilder() = default;
ContainerBuilder::~ContainerBuilder() = default;

Result<std::unique_ptr<Container>> ContainerBuilder::Build() {
  RAGDUEL_ASSERT(!_built, "ContainerBuilder::Build called twice");
  // Set before the checks, so a failed Build uses up the builder as well.
  _built = true;
  if (!_errors.empty()) {
    std::string errors;
    for (const auto& error : _errors) errors += (errors.empty() ? "" : "\n") + error;
    return Error{errors};
  }

  ServiceIndex index;
  for (const auto& registration : _registrations) {
    RAGDUEL_ASSERT(
        registration->create || registration->lifetime == Lifetime::Instance,
        ("di: " + registration->name + " has no default constructor: register it WithConstructor<...>()").c_str());
    for (const auto& service : registration->services) index[service.type].push_back(registration.get());
  }

  std::string missing;
  for (const auto& registration : _registrations) {
    for (const auto* dependencies : {&registration->constructorDependencies, &registration->methodDependencies}) {
      for (const auto& dependency : *dependencies) {
        // Only single dependencies must have a provider.
        if (dependency.kind != detail::DependencyKind::Single || index.contains(dependency.type)) continue;
        Container* holder = nullptr;
        if (_parent && _parent->Find(dependency.type, &holder)) continue;
        if (!missing.empty()) missing += '\n';
        // Gathers every gap, one per line, so a single Build reports them all.
        missing += MissingMessage(registration->name, TypeName(dependency.type));
      }
    }
  }
  if (!missing.empty()) return Error{missing};

  CycleSearch search(index);
  for (const auto& registration : _registrations)
    if (auto cycle = search.From(*registration); !cycle.empty()) return Error{"di: dependency cycle: " + cycle};

  // The constructor is private and open to this class as a friend, which std::make_unique could
  // not use.
  std::unique_ptr<Container> container(new Container(_parent, std::move(_registrations)));
  container->StartEntryPoints();
  return container;
}

}  // namespace ragduel::engine::di
