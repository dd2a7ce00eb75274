#pragma once
// EffectAttributeHandler<TEffect>: base of the handlers that act when an effect attribute of class
// TEffect (or one derived from it) is added to or removed from their fighter under EffectsTag.
// While enabled it listens to the fighter's OnAttributeAdded and OnAttributeRemoved; a deactivated
// handler, another tag or another attribute class is ignored.
#include <memory>

#include "attributes/Tags.h"
#include "attributes/handlers/AttributeHandler.h"

namespace ragduel::combat {

template <class TEffect>
class EffectAttributeHandler : public attributes::handlers::AttributeHandler {
 protected:
  virtual void OnEffectAdded() = 0;
  virtual void OnEffectRemoved() = 0;

  void OnEnable() override {
    attributes::IAttributable* attributable = Attributable();
    if (!attributable || _subscribedTo) return;
    _subscribedTo = attributable;
    _added = attributable->OnAttributeAdded().Subscribe(
        [this](const std::shared_ptr<attributes::ITag>& tag, const std::shared_ptr<attributes::IAttribute>& attribute) {
          if (Matches(tag, attribute)) OnEffectAdded();
        });
    _removed = attributable->OnAttributeRemoved().Subscribe(
        [this](const std::shared_ptr<attributes::ITag>& tag, const std::shared_ptr<attributes::IAttribute>& attribute) {
          if (Matches(tag, attribute)) OnEffectRemoved();
        });
  }

  void OnDisable() override {
    // A fighter destroyed meanwhile took its events, and these subscriptions, with it.
    if (attributes::IAttributable* attributable = Attributable(); attributable && attributable == _subscribedTo) {
      attributable->OnAttributeAdded().Unsubscribe(_added);
      attributable->OnAttributeRemoved().Unsubscribe(_removed);
    }
    _subscribedTo = nullptr;
  }

 private:
  bool Matches(const std::shared_ptr<attributes::ITag>& tag,
               const std::shared_ptr<attributes::IAttribute>& attribute) const {
    return IsActive() && dynamic_cast<const attributes::EffectsTag*>(tag.get()) &&
           dynamic_cast<const TEffect*>(attribute.get());
  }

  attributes::IAttributable* _subscribedTo = nullptr;  // identity only; see OnDisable
  engine::SubscriptionId _added = 0;
  engine::SubscriptionId _removed = 0;
};

}  // namespace ragduel::combat
