#pragma once
// Agents on a fighter's object, fed by a scripted policy that records each observation vector
// and answers with the actions it is given; a locomotion that records the steps asked of it.
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/ILocomotionSteps.h"
#include "engine/agents/Agents.h"

namespace ragduel::testing {

class ScriptedPolicy : public engine::agents::IPolicy {
 public:
  std::vector<int> actions;  // the answer to every decision
  std::vector<std::vector<float>> observed;

  void Decide(const engine::agents::DecisionStep& step, engine::agents::ActionBuffers& out) override {
    observed.emplace_back(step.observations.begin(), step.observations.end());
    std::copy(actions.begin(), actions.end(), out.DiscreteActions().begin());
  }
  void OnEpisodeEnd(const engine::agents::EpisodeEnd&) override {}
};

// Records the steps asked of it, 'B' back and 'F' front, in a string that outlives it.
class RecordingSteps : public engine::Component, public combat::ILocomotionSteps {
 public:
  explicit RecordingSteps(std::string& steps) : _steps(steps) {}
  void MoveBack() override { _steps += 'B'; }
  void MoveFront() override { _steps += 'F'; }

 private:
  std::string& _steps;
};

class DecisionFixture : public CombatFixture {
 protected:
  // An agent A built from `def` with its behaviour on `host`, driven by `policy`.
  template <class A, class Def>
  A& AddAgent(engine::GameObject& host, engine::agents::BehaviourDescription behaviour, Def def) {
    host.AddComponent<engine::agents::BehaviourParameters>(std::move(behaviour));
    A& agent = host.AddComponent<A>(std::move(def));
    agent.SetPolicy(policy);
    return agent;
  }

  // The four attack parameters of FightAgent's default keys.
  engine::animation::Animator& AttackAnimator() {
    using engine::animation::AnimatorParameterType;
    return MakeAnimator({{"LeftwardAttack", AnimatorParameterType::Trigger},
                         {"LeftwardAttackType", AnimatorParameterType::Int},
                         {"RightwardAttack", AnimatorParameterType::Trigger},
                         {"RightwardAttackType", AnimatorParameterType::Int}});
  }

  static void Place(engine::GameObject& object, engine::Vec3 position) { object.GetTransform().SetPosition(position); }

  std::shared_ptr<ScriptedPolicy> policy = std::make_shared<ScriptedPolicy>();
};

}  // namespace ragduel::testing
