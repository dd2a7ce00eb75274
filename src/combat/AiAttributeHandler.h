#pragma once
// AiAttributeHandler<A>: copies an opponent's integer difficulty attribute A (the first one under
// its tag) into the decision period of a decision requester. Enabling binds A once and
// subscribes; each later change of the value v sets the period to v (the requester counts a
// period below 1 as 1). The value held when enabled is not applied: the fight copies the
// level's values in afterwards, and those changes are what count. Deactivating the handler does
// not stop it: the opponent's values may be copied while its handlers are still switched off.
#include <cstdint>
#include <memory>

#include "attributes/Tags.h"
#include "attributes/handlers/AttributeHandler.h"
#include "engine/agents/DecisionRequester.h"

namespace ragduel::combat {

struct AiAttributeHandlerDef {
  engine::agents::DecisionRequester* decisionRequester = nullptr;  // held weakly; may be none
  std::shared_ptr<attributes::ITag> tag = std::make_shared<attributes::CharacteristicsTag>();
};

template <class A>
class AiAttributeHandler : public attributes::handlers::AttributeHandler {
 public:
  explicit AiAttributeHandler(AiAttributeHandlerDef def = {})
      : _decisionRequester(def.decisionRequester), _tag(std::move(def.tag)) {}

  // None until bound.
  const std::shared_ptr<A>& BoundAttribute() const { return _attribute.Attribute(); }

 protected:
  void OnEnable() override {
    if (!_attribute) _attribute.Bind(Find<A>(_tag));
    _attribute.Subscribe([this](std::int32_t value) { OnValueChangedHandler(value); });
  }
  void OnDisable() override { _attribute.Unsubscribe(); }

 private:
  void OnValueChangedHandler(std::int32_t value) {
    if (engine::agents::DecisionRequester* requester = _decisionRequester.Get()) requester->SetDecisionPeriod(value);
  }

  engine::Ref<engine::agents::DecisionRequester> _decisionRequester;
  std::shared_ptr<attributes::ITag> _tag;  // authored
  attributes::handlers::ValueBinding<A> _attribute;
};

}  // namespace ragduel::combat
