#pragma once
// NameAttributeHandler: a StringAttributeHandler for the first NameAttribute that finds its
// container through the shared data registry, announced under IAttributable and _attributableId.
//   Construct:  unless a container is set, ask the registry (with a callback for every later
//               announcement) and keep what it holds; then the handler counts as constructed.
//   announced:  the announced object becomes the container (none when it is not one), then
//               initialize.
//   enabled:    wait, one frame at a time, while not constructed and the object is active; then
//               initialize. Initializing without a container does nothing.
#include <string>

#include "attributes/CustomizationAttributes.h"
#include "attributes/handlers/StringAttributeHandler.h"
#include "engine/core/Task.h"
#include "engine/di/Injectable.h"
#include "persistence/DataManager.h"

namespace ragduel::attributes::handlers {

class NameAttributeHandler : public StringAttributeHandler, public engine::di::Injectable<NameAttributeHandler> {
 public:
  void SetAttributableId(std::string id) { _attributableId = std::move(id); }
  bool IsConstructed() const { return _isConstructed; }

  void Construct(persistence::DataManager& dataManager);

 protected:
  void OnEnable() override { WaitAndInitialize().Forget(); }
  std::shared_ptr<StringAttribute> Lookup() const override;

 private:
  engine::Task<> WaitAndInitialize();
  void OnAttributableAnnounced(engine::Object* object);

  std::string _attributableId;  // authored
  bool _isConstructed = false;
  persistence::DataSubscription _subscription;  // withdraws the registry callback when the handler goes
};

}  // namespace ragduel::attributes::handlers
