#pragma once
// AttributablePairs: a manager's own attributes paired with a connected fighter's attributes of
// the same exact classes under one tag. Connecting walks the own list in order: the fighter's
// attribute of that class takes the own value (before it is listened to, so the value is not
// echoed back), is listened to, and is paired unless its class already is (one pair per class).
// Releasing stops listening. The fighter is held as a scene object: once destroyed it reads none
// and is no longer touched (its scene may go without a new announcement).
// Used by the customization and the equipment managers.
#include <functional>
#include <memory>
#include <vector>

#include "attributes/Contracts.h"
#include "attributes/IAttributable.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace ragduel::customization {

class AttributablePairs {
 public:
  using AttributeList = std::vector<std::shared_ptr<attributes::IAttribute>>;
  // Argument: the fighter's attribute that changed.
  using ChangedHandler = std::function<void(attributes::IAttribute&)>;

  AttributablePairs() = default;
  AttributablePairs(const AttributablePairs&) = delete;
  AttributablePairs& operator=(const AttributablePairs&) = delete;
  ~AttributablePairs() { Release(); }

  // Keeps `fighter` (none, or a scene object that is an attributable) as the connected fighter;
  // does not pair yet.
  void SetFighter(engine::Object* fighter);
  // The connected fighter, or none when there is none or it was destroyed.
  attributes::IAttributable* Fighter() const;

  void Connect(const std::shared_ptr<attributes::ITag>& tag, const AttributeList& own, const ChangedHandler& onChanged);
  void Release();

  // The own attribute paired with the fighter's `fighterAttribute`, or none.
  std::shared_ptr<attributes::IAttribute> PairedWith(const attributes::IAttribute& fighterAttribute) const;

 private:
  struct Pair {
    std::shared_ptr<attributes::IAttribute> fighterAttribute;  // kept: unsubscribing needs it
    std::shared_ptr<attributes::IAttribute> own;
    engine::SubscriptionId subscription;
  };

  attributes::IAttributable* _fighter = nullptr;  // only used while _fighterObject is alive
  engine::Ref<engine::Object> _fighterObject;
  std::vector<Pair> _pairs;
};

}  // namespace ragduel::customization
