#pragma once
// PpoSettings: every hyper-parameter of the trainer, with the usual defaults for small game
// policies. Counts of "steps" here are decisions (one per agent decision), not physics steps.
#include <cstdint>
#include <vector>

#include "engine/agents/AdamOptimiser.h"
#include "engine/agents/Mlp.h"
#include "engine/core/Result.h"

namespace ragduel::engine::agents {

struct PpoSettings {
  std::vector<int> hiddenSizes{64, 64};  // trunk widths, shared by the policy and the value network
  Activation activation = Activation::Tanh;
  float learningRate = 3e-4f;
  bool learningRateDecay = true;  // linear to 0 over the physics step budget
  float gamma = 0.99f;
  float lambda = 0.95f;
  float clipRange = 0.2f;
  int epochs = 4;
  int minibatchSize = 256;
  int rolloutSteps = 2048;  // decisions over all environments between two updates
  float entropyCoefficient = 5e-3f;
  float valueCoefficient = 0.5f;
  float maxGradientNorm = 0.5f;  // over the policy and value gradients together
  bool normaliseObservations = true;
  bool normaliseAdvantages = true;  // per minibatch
  // Rewards divided by the running spread of the discounted return, so the value loss stays near
  // unit scale whatever the task's reward scale (it would otherwise take the shared gradient norm).
  bool normaliseRewards = false;
  AdamSettings adam;

  // Settings from a command line or a file are data: the error names the setting.
  Status Validate() const;
};

}  // namespace ragduel::engine::agents
