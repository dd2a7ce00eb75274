#pragma once
// DecisionAgentHandler: switches one decision agent with the fight's handler lists. Active, its
// decision requester runs (the agent observes and acts at its period); inactive, the requester is
// disabled, so the agent takes no decisions at all. Starts active, as a fighter armed for training
// decides from its first step.
#include "attributes/handlers/AbstractHandler.h"
#include "engine/agents/DecisionRequester.h"

namespace ragduel::combat {

class DecisionAgentHandler final : public attributes::handlers::AbstractHandler {
 public:
  // Held weakly; may be none.
  explicit DecisionAgentHandler(engine::agents::DecisionRequester* decisionRequester = nullptr)
      : _decisionRequester(decisionRequester) {}

  void Activate() override {
    AbstractHandler::Activate();
    if (auto* requester = _decisionRequester.Get()) requester->SetEnabled(true);
  }
  void Deactivate() override {
    AbstractHandler::Deactivate();
    if (auto* requester = _decisionRequester.Get()) requester->SetEnabled(false);
  }

 private:
  engine::Ref<engine::agents::DecisionRequester> _decisionRequester;
};

}  // namespace ragduel::combat
