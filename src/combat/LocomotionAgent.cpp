/*
 * Turns the gap between two fighters into a policy's inputs, and the policy's choice into a step.
 * Both agent callbacks measure through MeasureDistance, which leaves its result in
 * _currentDistance for the ratios and for outside readers. The step itself is delegated, so
 * nothing here waits for it or learns whether it was accepted.
 */
#include "combat/LocomotionAgent.h"

#include <algorithm>
#include <cmath>

namespace ragduel::combat {

namespace {
// numerator / denominator, both non-negative, within [0, MaxDistanceRatio]; NaN (0 / 0) reads 0.
float Ratio(float numerator, float denominator) {
  // With the default bounds, a distance of 2 m is 4 steps: the observations are 4 / 6 = 0.67 and 2
  // / 4 = 0.5.
  const float ratio = numerator / denominator;
  // Must precede the clamp, whose comparisons are all false for NaN and would let it through; an
  // infinity is capped there.
  if (std::isnan(ratio)) return 0.0f;
  return std::clamp(ratio, 0.0f, LocomotionAgent::MaxDistanceRatio);
}
}  // namespace

LocomotionAgent::LocomotionAgent(LocomotionAgentDef def)
    : _locomotionHandler(def.locomotionHandler),
      _agentTransform(def.agent),
      _targetTransform(def.target),
      _minDistance(def.minDistance),
      _maxDistance(def.maxDistance),
      _stepSize(def.stepSize) {}

engine::agents::BehaviourDescription LocomotionAgent::Behaviour() {
  return {.name = "Locomotion", .observationSize = ObservationSize, .branchSizes = {3}};
}

void LocomotionAgent::CollectObservations(engine::agents::VectorSensor& sensor) {
  if (!MeasureDistance()) {
    sensor.AddObservation(0.0f);
    sensor.AddObservation(0.0f);
    return;
  }
  const float distance = InSteps(_currentDistance);
  sensor.AddObservation(Ratio(distance, InSteps(_maxDistance)));
  sensor.AddObservation(Ratio(InSteps(_minDistance), distance));
}

void LocomotionAgent::OnActionReceived(const engine::agents::ActionBuffers& actions) {
  // Measured before the early return, so CurrentDistance is refreshed even when no step can
  // follow.
  MeasureDistance();
  const auto branches = actions.DiscreteActions();
  ILocomotionSteps* locomotion = _locomotionHandler.Get();
  if (branches.empty() || !locomotion) return;
  if (branches[0] == FrontAction)
    locomotion->MoveFront();
  else if (branches[0] == BackAction)
    locomotion->MoveBack();
}

bool LocomotionAgent::MeasureDistance() {
  const engine::GameObject* agent = _agentTransform.Get();
  const engine::GameObject* target = _targetTransform.Get();
  if (!agent || !target) return false;
  _currentDistance = glm::distance(agent->GetTransform().Position(), target->GetTransform().Position());
  return true;
}

float LocomotionAgent::InSteps(float metres) const { return _stepSize > 0.0f ? metres / _stepSize : metres; }

}  // namespace ragduel::combat
