#pragma once
// DirectionProviderSlot: where an input handler keeps one of its direction sources. The source is
// set directly, from any object (which must implement IDirectionProvider), or found in the data
// registry under IDirectionProvider and the slot's identifier, following later announcements.
#include <string>
#include <string_view>

#include "combat/IDirectionProvider.h"
#include "combat/InterfaceRef.h"
#include "engine/core/Result.h"
#include "persistence/DataManager.h"

namespace ragduel::combat {

class DirectionProviderSlot {
 public:
  explicit DirectionProviderSlot(std::string id) : _id(std::move(id)) {}
  // Pinned in place: the registry's callback refers to this slot.
  DirectionProviderSlot(const DirectionProviderSlot&) = delete;
  DirectionProviderSlot& operator=(const DirectionProviderSlot&) = delete;

  const std::string& Id() const { return _id; }
  IDirectionProvider* Get() const { return _provider.Get(); }

  // A component provider is held weakly; any other must outlive the slot. Null clears it.
  void Set(IDirectionProvider* provider) { _provider = InterfaceRef<IDirectionProvider>(provider); }
  // Null clears the slot; an object that is no IDirectionProvider is refused and the slot keeps
  // what it held.
  engine::Status SetObject(engine::Object* object);
  // Takes what the registry holds under the identifier now (if anything) and whatever it
  // announces later; an announcement of a wrong object is logged and ignored.
  void Bind(persistence::DataManager& dataManager);

 private:
  std::string _id;
  InterfaceRef<IDirectionProvider> _provider;
  persistence::DataSubscription _subscription;
};

}  // namespace ragduel::combat
