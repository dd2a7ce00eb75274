#pragma once
// The first hand-set policies of the opponent's agents, written to content/policies by
// write_decision_policies and checked against those files by the tests. No hidden layer: each
// logit is a linear function of the two observations, so the rules read off the weights.
//   Fight (stamina fraction s, out of range o), per hand: swing when 10 s - 20 o - t > 0, that
//     is in range with more than t/10 of the stamina left (left hand t = 2, right hand t = 3,
//     so a tiring opponent swings one weapon before it stops).
//   Locomotion (r = d / max, q = min / d): none 0; back 10 q - 10; front 10 r - 10: step in
//     beyond the band, back off inside it, rest within it (ties pick "none").
#include <filesystem>

#include "engine/agents/Agents.h"

namespace ragduel::testing {

inline engine::agents::Mlp<float> LinearPolicy(std::vector<Eigen::MatrixXf> weights,
                                               std::vector<Eigen::VectorXf> biases) {
  engine::agents::Mlp<float> net;
  net.headWeights = std::move(weights);
  net.headBiases = std::move(biases);
  return net;
}

inline engine::agents::Mlp<float> FightPolicy() {
  const Eigen::MatrixXf swing = (Eigen::Matrix2f() << 0.0f, 0.0f, 10.0f, -20.0f).finished();
  return LinearPolicy({swing, swing}, {Eigen::Vector2f(0.0f, -2.0f), Eigen::Vector2f(0.0f, -3.0f)});
}

inline engine::agents::Mlp<float> LocomotionPolicy() {
  Eigen::MatrixXf steps(3, 2);
  steps << 0.0f, 0.0f,  // none
      0.0f, 10.0f,      // back
      10.0f, 0.0f;      // front
  return LinearPolicy({steps}, {Eigen::Vector3f(0.0f, -10.0f, -10.0f)});
}

inline std::filesystem::path PoliciesFolder() { return std::filesystem::path(RAGDUEL_SOURCE_DIR) / "content/policies"; }
inline const char* FightPolicyFile = "fight.policy";
inline const char* LocomotionPolicyFile = "locomotion.policy";

}  // namespace ragduel::testing
