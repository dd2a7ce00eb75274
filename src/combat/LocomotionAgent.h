#pragma once
// LocomotionAgent: the opponent's decision of when to step toward or away from the player.
// Each measurement stores the distance d (metres) in CurrentDistance.
//   observations (2): (d / stepSize) / (maxDistance / stepSize), d against the upper bound;
//                     (minDistance / stepSize) / (d / stepSize), the lower bound against d
//   actions (1 branch): 2 steps forward, 1 steps back, any other value does nothing; the
//                     distance is measured again first
// The ratios are capped at MaxDistanceRatio: a zero distance (fighters overlapping) or a zero
// bound would give an infinity or NaN, which poisons the policy's whole forward pass. A
// non-positive step size leaves the divisions by it out (they cancel anyway).
// Without an agent or a target object the distance is not measured (CurrentDistance keeps its
// last value) and the observations are zeros; steps still go to the locomotion, which refuses
// what it cannot do.
#include "combat/ILocomotionSteps.h"
#include "combat/InterfaceRef.h"
#include "engine/agents/Agents.h"
#include "engine/core/GameObject.h"

namespace ragduel::combat {

struct LocomotionAgentDef {
  ILocomotionSteps* locomotionHandler = nullptr;  // a component, held weakly; may be none
  engine::GameObject* agent = nullptr;            // the opponent
  engine::GameObject* target = nullptr;           // the player
  float minDistance = 1.0f;                       // metres
  float maxDistance = 3.0f;                       // metres
  float stepSize = 0.5f;                          // metres per step
};

class LocomotionAgent : public engine::agents::Agent {
 public:
  static constexpr int ObservationSize = 2;
  static constexpr int BackAction = 1;
  static constexpr int FrontAction = 2;
  static constexpr float MaxDistanceRatio = 100.0f;

  explicit LocomotionAgent(LocomotionAgentDef def = {});

  // "Locomotion": the observations above, one branch of none / back / front.
  static engine::agents::BehaviourDescription Behaviour();

  float CurrentDistance() const { return _currentDistance; }

 protected:
  void CollectObservations(engine::agents::VectorSensor& sensor) override;
  void OnActionReceived(const engine::agents::ActionBuffers& actions) override;

 private:
  // False when either object is missing.
  bool MeasureDistance();
  float InSteps(float metres) const;

  InterfaceRef<ILocomotionSteps> _locomotionHandler;
  engine::Ref<engine::GameObject> _agentTransform;
  engine::Ref<engine::GameObject> _targetTransform;
  float _minDistance;
  float _maxDistance;
  float _currentDistance = 0.0f;  // metres, as last measured
  float _stepSize;
};

}  // namespace ragduel::combat
