#pragma once
// Shared pieces of the agent toolkit tests: a tiny hand-checkable network and an agent that
// records what the toolkit asks of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/agents/Agents.h"

namespace ragduel::testing {

namespace agents = engine::agents;

// A scratch file of this process and test: ctest runs the cases of one program side by side,
// and a shared name would let one case delete or rewrite another's file.
inline std::filesystem::path ScratchPath(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = std::to_string(::getpid());
  if (test) unique += std::string("-") + test->test_suite_name() + "-" + test->name();
  for (char& c : unique)
    if (c == '/') c = '_';
  return std::filesystem::temp_directory_path() / ("ragduel-agents-" + unique + "-" + name);
}

// 2 observations (normalised by mean (1, -1), std (2, 0.5)) -> 2 hidden -> heads of 3 and 2.
inline agents::Mlp<float> TinyNetwork(agents::Activation activation = agents::Activation::Tanh) {
  agents::Mlp<float> net;
  net.activation = activation;
  net.normalise = true;
  // Built as dynamic-size objects: GCC 12 warns falsely (-Warray-bounds) on copying fixed-size
  // 2-vectors into them.
  auto vector = [](std::initializer_list<float> values) {
    return Eigen::VectorXf(Eigen::Map<const Eigen::VectorXf>(values.begin(), static_cast<Eigen::Index>(values.size())));
  };
  net.mean = vector({1.0f, -1.0f});
  net.std = vector({2.0f, 0.5f});
  net.trunkWeights = {(Eigen::MatrixXf(2, 2) << 0.5f, -0.25f, 1.0f, 1.0f).finished()};
  net.trunkBiases = {vector({0.0f, -0.5f})};
  Eigen::MatrixXf head0(3, 2);
  head0 << 1.0f, 0.0f, 0.0f, 1.0f, -1.0f, 1.0f;
  net.headWeights = {head0, (Eigen::MatrixXf(2, 2) << 2.0f, -1.0f, 0.0f, 0.0f).finished()};
  net.headBiases = {vector({0.0f, 0.0f, 0.2f}), vector({0.0f, 0.9f})};
  return net;
}

inline agents::BehaviourDescription TinyDescription(agents::BehaviourType type = agents::BehaviourType::Default) {
  // Greedy, so a test knows which value the tiny model picks.
  return {.name = "Fight", .observationSize = 2, .branchSizes = {3, 2}, .type = type, .deterministicInference = true};
}

// Observes (3, -1.5) unless told otherwise; "D" for each decision and "A" for each repeated
// action go to `trace`.
class RecordingAgent : public agents::Agent {
 public:
  std::vector<float> observations{3.0f, -1.5f};
  std::vector<int> heuristicActions{0, 0};
  std::vector<agents::ActionBuffers> received;
  std::function<void(agents::ActionMask&)> mask;
  std::string trace;
  int episodesBegun = 0;
  int heuristicCalls = 0;

 protected:
  void OnEpisodeBegin() override {
    ++episodesBegun;
    _decisionsSeen = 0;
  }
  void CollectObservations(agents::VectorSensor& sensor) override {
    sensor.AddObservation(std::span<const float>(observations));
  }
  void Heuristic(agents::ActionBuffers& actions) override {
    ++heuristicCalls;
    std::copy(heuristicActions.begin(), heuristicActions.end(), actions.DiscreteActions().begin());
  }
  void WriteDiscreteActionMask(agents::ActionMask& m) override {
    if (mask) mask(m);
  }
  void OnActionReceived(const agents::ActionBuffers& actions) override {
    // A decision counts itself before acting; a repeat leaves the count alone.
    trace += DecisionsThisEpisode() != _decisionsSeen ? 'D' : 'A';
    _decisionsSeen = DecisionsThisEpisode();
    received.push_back(actions);
  }

 private:
  int _decisionsSeen = 0;
};

}  // namespace ragduel::testing
