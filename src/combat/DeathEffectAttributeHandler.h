#pragma once
// DeathEffectAttributeHandler: the fighter goes limp when a DeathEffectAttribute is added: its
// listed handlers are deactivated (in list order), then its puppet is killed and collapses under
// physics. Removing the effect activates them again and resurrects the puppet.
#include <vector>

#include "attributes/MarkerAttributes.h"
#include "combat/EffectAttributeHandler.h"
#include "engine/puppet/Puppet.h"

namespace ragduel::combat {

class DeathEffectAttributeHandler : public EffectAttributeHandler<attributes::DeathEffectAttribute> {
 public:
  // The fighter's handlers to switch off at death; each is held weakly.
  void SetAbstractHandlers(const std::vector<attributes::handlers::AbstractHandler*>& handlers);
  void SetPuppet(engine::puppet::Puppet* puppet) { _puppet = puppet; }

 protected:
  void OnEffectAdded() override;
  void OnEffectRemoved() override;

  void DeactivateHandlers();
  engine::puppet::Puppet* GetPuppet() const { return _puppet.Get(); }

 private:
  std::vector<engine::Ref<attributes::handlers::AbstractHandler>> _abstractHandlers;
  engine::Ref<engine::puppet::Puppet> _puppet;
};

}  // namespace ragduel::combat
