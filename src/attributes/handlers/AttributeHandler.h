#pragma once
// AttributeHandler: a handler that reads one container, usually the fighter's Body. A container
// that is a component (a Body) is held weakly and reads as none once destroyed; any other
// container is shared.
//
// ValueBinding<A>: one found attribute and this handler's subscription to its OnValueChanged.
// Subscribing twice keeps one subscription; the binding unsubscribes when it goes, since the
// attribute (shared data) may outlive the handler.
#include <memory>

#include "attributes/IAttributable.h"
#include "attributes/handlers/AbstractHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace ragduel::attributes::handlers {

class AttributeHandler : public AbstractHandler {
 public:
  // `attributable` must be a component (or null).
  void SetAttributable(IAttributable* attributable);
  void SetAttributable(std::shared_ptr<IAttributable> attributable);
  // None when unset or destroyed.
  IAttributable* Attributable() const;

 protected:
  // The first instance of T under `tag`; none without a container or a tag.
  template <class T>
  std::shared_ptr<T> Find(const std::shared_ptr<ITag>& tag) const {
    IAttributable* attributable = Attributable();
    if (!attributable || !tag) return nullptr;
    return attributable->GetAttribute<ITag, T>(tag);
  }

 private:
  engine::Ref<engine::Component> _component;
  IAttributable* _componentAttributable = nullptr;  // the same object as _component
  std::shared_ptr<IAttributable> _shared;
};

template <class A>
class ValueBinding {
 public:
  ValueBinding() = default;
  ValueBinding(const ValueBinding&) = delete;
  ValueBinding& operator=(const ValueBinding&) = delete;
  ~ValueBinding() { Unsubscribe(); }

  const std::shared_ptr<A>& Attribute() const { return _attribute; }
  explicit operator bool() const { return _attribute != nullptr; }
  // Binds once: a found attribute stays bound.
  void Bind(std::shared_ptr<A> attribute) {
    if (!_attribute) _attribute = std::move(attribute);
  }

  template <class Callback>
  void Subscribe(Callback callback) {
    if (_attribute && !_subscription) _subscription = _attribute->OnValueChanged.Subscribe(std::move(callback));
  }
  void Unsubscribe() {
    if (_attribute && _subscription) _attribute->OnValueChanged.Unsubscribe(_subscription);
    _subscription = 0;
  }

 private:
  std::shared_ptr<A> _attribute;
  engine::SubscriptionId _subscription = 0;
};

}  // namespace ragduel::attributes::handlers
