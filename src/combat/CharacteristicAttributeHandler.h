#pragma once
// CharacteristicAttributeHandler<A>: base of the handlers that follow one of their fighter's
// characteristics (the first A under CharacteristicsTag). The attribute is bound when the handler
// is created, or at its first enabling if its fighter was handed over later, and kept; while
// enabled, each announced value reaches OnValueChangedHandler (whether to react while deactivated
// is the subclass's rule).
#include <memory>

#include "attributes/Tags.h"
#include "attributes/handlers/AttributeHandler.h"

namespace ragduel::combat {

template <class A>
class CharacteristicAttributeHandler : public attributes::handlers::AttributeHandler {
 protected:
  // None until bound.
  const std::shared_ptr<A>& BoundAttribute() const { return _attribute.Attribute(); }
  // Once, when the attribute is found.
  virtual void OnBound(A&) {}
  virtual void OnValueChangedHandler(float value) = 0;

  void Awake() override { Bind(); }
  void OnEnable() override {
    Bind();
    _attribute.Subscribe([this](float value) { OnValueChangedHandler(value); });
  }
  void OnDisable() override { _attribute.Unsubscribe(); }

 private:
  void Bind() {
    if (_attribute) return;
    _attribute.Bind(Find<A>(std::make_shared<attributes::CharacteristicsTag>()));
    if (_attribute) OnBound(*_attribute.Attribute());
  }

  attributes::handlers::ValueBinding<A> _attribute;
};

}  // namespace ragduel::combat
