/*
 * Resolves services by type: Find walks from this scope towards the root for a registration,
 * InstanceOf picks the container that keeps the instance, and GetOrCreate makes it there once and
 * caches it. Creation recurses when a constructor resolves its own collaborators. StartEntryPoints
 * runs after construction and uses the same path, so entry points share the cached instances.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <string>

namespace ragduel::engine::di {
namespace {

// Instances are stored as untyped pointers, so the cast recorded with the service must be applied
// before the pointer is used as that type.
std::shared_ptr<void> AsService(const Registration& registration, std::type_index service,
                                const std::shared_ptr<void>& instance) {
  for (const auto& offered : registration.services)
    if (offered.type == service) return offered.cast(instance);
  RAGDUEL_ASSERT(false, "a registration was looked up under a class it does not offer");
  return nullptr;
}

}  // namespace

Container::Container(Container* parent, std::vector<std::unique_ptr<Registration>> registrations)
    : _parent(parent), _registrations(std::move(registrations)) {
  for (const auto& registration : _registrations)
    for (const auto& service : registration->services) _byService[service.type].push_back(registration.get());
}

Container::~Container() {
  // Destroys nothing yet, as _created still shares these instances; it makes _created the
  // container's last reference, so the loop below decides the order.
  _instances.clear();
  // Later instances may use earlier ones while they go (their collaborators were made first).
  while (!_created.empty()) _created.pop_back();
}

Result<std::unique_ptr<Container>> Container::CreateScope(const std::function<void(ContainerBuilder&)>& configure) {
  ContainerBuilder builder;
  builder._parent = this;
  configure(builder);
  return builder.Build();
}

const Registration* Container::Find(std::type_index service, Container** holder) {
  if (auto found = _byService.find(service); found != _byService.end()) {
    *holder = this;
    // The last registration wins, and one in this scope hides those of its parents for single
    // lookups.
    return found->second.back();
  }
  return _parent ? _parent->Find(service, holder) : nullptr;
}

std::shared_ptr<void> Container::FindService(std::type_index service) {
  Container* holder = nullptr;
  const Registration* registration = Find(service, &holder);
  if (!registration) return nullptr;
  return AsService(*registration, service, InstanceOf(*registration, *holder));
}

std::vector<std::shared_ptr<void>> Container::FindServices(std::type_index service) {
  std::vector<std::shared_ptr<void>> all;
  CollectAll(service, all, *this);
  return all;
}

void Container::CollectAll(std::type_index service, std::vector<std::shared_ptr<void>>& all, Container& requester) {
  // Parents go first, so results run from the root scope inwards, in registration order within
  // each. The requester is passed along unchanged so that scoped services come from the scope that
  // asked.
  if (_parent) _parent->CollectAll(service, all, requester);
  auto found = _byService.find(service);
  if (found == _byService.end()) return;
  for (const Registration* registration : found->second)
    all.push_back(AsService(*registration, service, requester.InstanceOf(*registration, *this)));
}

std::shared_ptr<void> Container::InstanceOf(const Registration& registration, Container& holder) {
  switch (registration.lifetime) {
    case Lifetime::Instance:
      return registration.instance;
    case Lifetime::Scoped:
      // Cached in the asking scope even when a parent holds the registration, so two child scopes
      // get two instances.
      return GetOrCreate(registration);
    case Lifetime::Singleton:
    case Lifetime::EntryPoint:
      break;
  }
  // The holder makes it and passes itself as resolver, so a parent's singleton is not built from a
  // child's registrations.
  return holder.GetOrCreate(registration);
}

std::shared_ptr<void> Container::GetOrCreate(const Registration& registration) {
  if (auto found = _instances.find(&registration); found != _instances.end()) return found->second;
  // Build rejects cycles among registrations; this catches one closed by a Resolve call made
  // inside a constructor or Construct.
  if (std::find(_creating.begin(), _creating.end(), &registration) != _creating.end()) {
    std::string cycle = "di: dependency cycle: ";
    auto first = std::find(_creating.begin(), _creating.end(), &registration);
    for (auto it = first; it != _creating.end(); ++it) cycle += (*it)->name + " -> ";
    cycle += registration.name;
    RAGDUEL_ASSERT(false, cycle.c_str());
  }
  _creating.push_back(&registration);
  auto instance = registration.create(*this);
  _creating.pop_back();
  _instances.emplace(&registration, instance);
  // Recorded only after create returns, so collaborators made during the call already stand
  // earlier in the list.
  _created.push_back(instance);
  return instance;
}

void Container::StartEntryPoints() {
  // Every entry point is made (its collaborators first) before the first Initialize, so an
  // Initialize may use any entry point; the calls themselves follow registration order.
  std::vector<std::pair<const Registration*, std::shared_ptr<void>>> entryPoints;
  // Covers this container's own registrations only, so opening a child scope does not initialize
  // the parent's entry points again.
  for (const auto& registration : _registrations)
    if (registration->lifetime == Lifetime::EntryPoint)
      entryPoints.emplace_back(registration.get(), GetOrCreate(*registration));
  for (const auto& [registration, instance] : entryPoints) registration->initialize(instance);
}

}  // namespace ragduel::engine::di
