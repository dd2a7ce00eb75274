#pragma once
// DecisionRequester: asks the Agent on its object for a decision every `period` physics steps:
// at step s (counted from 0 at its first physics step), a decision when (s + offset) % period
// == 0; on the other steps the last actions are applied again if `takeActionsBetweenDecisions`.
// The period is a difficulty setting copied from attributes at run time; an attribute that was
// never set reads 0, so a period below 1 counts as 1 (a decision every step).
#include <cstdint>

#include "engine/core/Component.h"

namespace ragduel::engine::agents {

struct DecisionRequesterDef {
  int period = 5;  // physics steps between decisions
  int offset = 0;  // shifts which steps decide, to spread agents over steps
  bool takeActionsBetweenDecisions = true;
};

class DecisionRequester : public Component {
 public:
  explicit DecisionRequester(DecisionRequesterDef def = {});

  int DecisionPeriod() const { return _period; }
  void SetDecisionPeriod(int period);
  int DecisionOffset() const { return _offset; }
  void SetDecisionOffset(int offset) { _offset = offset; }
  bool TakeActionsBetweenDecisions() const { return _takeActionsBetweenDecisions; }
  void SetTakeActionsBetweenDecisions(bool take) { _takeActionsBetweenDecisions = take; }

  // Whether step `step` decides under the current period and offset.
  bool IsDecisionStep(std::int64_t step) const;

 protected:
  void FixedUpdate() override;

 private:
  int _period;  // >= 1
  int _offset;
  bool _takeActionsBetweenDecisions;
  std::int64_t _step = 0;  // physics steps seen
};

}  // namespace ragduel::engine::agents
