// The PPO loss gradient against central finite differences (in double: float's rounding hides
// real errors), over clipped and unclipped ratios, both advantage signs, masks, and one and three
// branches; value loss and entropy are part of every total. GAE against hand-computed tables.
#include <gtest/gtest.h>

#include "engine/agents/Gae.h"
#include "engine/agents/PpoLoss.h"
#include "engine/agents/TrainingRandom.h"

namespace ragduel::testing {
namespace {

using namespace engine::agents;
using Net = Mlp<double>;

Net RandomNetwork(int observations, const std::vector<int>& hidden, const std::vector<int>& heads,
                  Activation activation, TrainingRandom& random) {
  Net net;
  net.activation = activation;
  net.normalise = true;
  net.mean = Eigen::VectorXd::NullaryExpr(observations, [&] { return random.Normal(); });
  net.std = Eigen::VectorXd::NullaryExpr(observations, [&] { return 0.5 + random.Uniform(); });
  auto matrix = [&](int rows, int cols) {
    return Net::Matrix(Net::Matrix::NullaryExpr(rows, cols, [&] { return 0.7 * random.Normal(); }));
  };
  int width = observations;
  for (int h : hidden) {
    net.trunkWeights.push_back(matrix(h, width));
    net.trunkBiases.push_back(matrix(h, 1));
    width = h;
  }
  for (int size : heads) {
    net.headWeights.push_back(matrix(size, width));
    net.headBiases.push_back(matrix(size, 1));
  }
  return net;
}

struct GradientCase {
  const char* name;
  std::vector<int> branches;
  bool masked;        // some values disabled; with three branches one sample has a branch all off
  double logRatio;    // log of every sample's probability ratio
  double advantage;   // every sample's sign; magnitudes vary
  bool outsideRange;  // every ratio outside [0.8, 1.2]: flat (clipped) or still pushing, by the sign
  Activation activation = Activation::Tanh;
};

class PpoGradient : public ::testing::TestWithParam<GradientCase> {};

TEST_P(PpoGradient, MatchesCentralFiniteDifferences) {
  const GradientCase& c = GetParam();
  TrainingRandom random(11);
  constexpr int Observations = 3;
  constexpr int Samples = 6;
  Net policy = RandomNetwork(Observations, {4, 3}, c.branches, c.activation, random);
  Net value = RandomNetwork(Observations, {4, 3}, {1}, c.activation, random);
  int values = 0;
  for (int size : c.branches) values += size;

  PpoBatch<double> batch;
  batch.observations = Net::Matrix::NullaryExpr(Observations, Samples, [&] { return 2.0 * random.Normal(); });
  batch.actions.resize(static_cast<Eigen::Index>(c.branches.size()), Samples);
  batch.enabled = PpoBatch<double>::MaskMatrix::Ones(values, Samples);
  for (int i = 0; i < Samples; ++i) {
    int offset = 0;
    for (std::size_t b = 0; b < c.branches.size(); ++b) {
      const int size = c.branches[b];
      const int chosen = static_cast<int>(random.Below(static_cast<std::uint64_t>(size)));
      batch.actions(static_cast<Eigen::Index>(b), i) = chosen;
      if (c.masked)
        for (int k = 0; k < size; ++k)
          if (k != chosen && random.Uniform() < 0.4) batch.enabled(offset + k, i) = 0;
      offset += size;
    }
  }
  if (c.masked && c.branches.size() == 3) {
    // A branch with nothing enabled: forced, it must add nothing.
    for (int k = 0; k < c.branches[0]; ++k) batch.enabled(k, 2) = 0;
  }
  batch.advantages = Eigen::VectorXd::NullaryExpr(Samples, [&] { return c.advantage * (0.5 + random.Uniform()); });
  batch.returns = Eigen::VectorXd::NullaryExpr(Samples, [&] { return random.Normal(); });

  // Old log-probabilities placed so that every ratio is exp(logRatio).
  PpoWorkspace<double> w;
  batch.oldLogProbs = Eigen::VectorXd::Zero(Samples);
  const PpoCoefficients coefficients{0.2, 0.5, 0.05};
  EvaluatePpoLoss(policy, value, batch, coefficients, w);  // fills w.logProbs
  for (int i = 0; i < Samples; ++i) {
    double joint = 0.0;
    for (std::size_t b = 0; b < c.branches.size(); ++b)
      if (w.available[b * Samples + i]) joint += w.logProbs[b](batch.actions(static_cast<Eigen::Index>(b), i), i);
    batch.oldLogProbs[i] = joint - c.logRatio;
  }

  auto policyGradient = MlpGradient<double>::ZerosLike(policy);
  auto valueGradient = MlpGradient<double>::ZerosLike(value);
  const auto terms = EvaluatePpoLoss(policy, value, batch, coefficients, w, &policyGradient, &valueGradient);
  EXPECT_NEAR(terms.clipFraction, c.outsideRange ? 1.0 : 0.0, 1e-12) << "the fixture misses its region";
  EXPECT_GT(terms.entropy, 0.0);
  EXPECT_GT(terms.value, 0.0);

  constexpr double H = 1e-6;
  int checked = 0;
  auto check = [&](Net& net, MlpGradient<double>& gradient, const char* which) {
    MlpGradient<double>::ForEachTensor(
        net, gradient, [&](double* parameters, const double* analytic, Eigen::Index count) {
          for (Eigen::Index k = 0; k < count; ++k) {
            const double saved = parameters[k];
            parameters[k] = saved + H;
            const double up = EvaluatePpoLoss(policy, value, batch, coefficients, w).total;
            parameters[k] = saved - H;
            const double down = EvaluatePpoLoss(policy, value, batch, coefficients, w).total;
            parameters[k] = saved;
            const double numeric = (up - down) / (2.0 * H);
            EXPECT_NEAR(analytic[k], numeric, 1e-7 + 1e-5 * std::abs(numeric)) << which << " parameter " << checked;
            ++checked;
          }
        });
  };
  check(policy, policyGradient, "policy");
  check(value, valueGradient, "value");
  EXPECT_GT(checked, 60);
}

const GradientCase GradientCases[] = {
    {"UnclippedPositive", {3}, false, 0.05, 1.0, false},
    {"UnclippedNegative", {3}, false, -0.05, -1.0, false},
    {"AboveRangePositiveIsClipped", {3}, false, 0.5, 1.0, true},
    {"AboveRangeNegativeStillPushes", {3}, false, 0.5, -1.0, true},
    {"BelowRangeNegativeIsClipped", {3}, false, -0.5, -1.0, true},
    {"BelowRangePositiveStillPushes", {3}, false, -0.5, 1.0, true},
    {"MaskedOneBranch", {4}, true, 0.05, 1.0, false},
    {"ThreeBranches", {3, 2, 4}, false, -0.05, -1.0, false},
    {"ThreeBranchesMaskedClipped", {3, 2, 4}, true, 0.5, 1.0, true},
    {"ThreeBranchesMaskedRelu", {3, 2, 4}, true, 0.05, 1.0, false, Activation::Relu},
};

INSTANTIATE_TEST_SUITE_P(Cases, PpoGradient, ::testing::ValuesIn(GradientCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The trainer skips disabled values; the game gives them a logit of -1e8. Both must give the
// same distribution, and the entropy must be that of the enabled values alone.
TEST(MaskedLogSoftmaxTest, AgreesWithTheGamesMaskedLogitAndIgnoresDisabledValues) {
  const float logits[4] = {0.3f, 2.0f, -1.0f, 1.5f};
  const std::uint8_t enabled[4] = {1, 0, 1, 1};
  float logProbs[4];
  float entropy = 0.0f;
  ASSERT_TRUE(MaskedLogSoftmax(logits, enabled, 4, logProbs, entropy));

  const float game[4] = {0.3f, -1e8f, -1.0f, 1.5f};
  float gameLogProbs[4];
  float unused = 0.0f;
  ASSERT_TRUE(MaskedLogSoftmax(game, nullptr, 4, gameLogProbs, unused));
  float expectedEntropy = 0.0f;
  for (int k : {0, 2, 3}) {
    EXPECT_NEAR(logProbs[k], gameLogProbs[k], 1e-6f);
    expectedEntropy -= std::exp(gameLogProbs[k]) * gameLogProbs[k];
  }
  EXPECT_EQ(std::exp(logProbs[1]), 0.0f);
  EXPECT_NEAR(entropy, expectedEntropy, 1e-6f);

  const std::uint8_t none[4] = {0, 0, 0, 0};
  EXPECT_FALSE(MaskedLogSoftmax(logits, none, 4, logProbs, entropy));
  EXPECT_EQ(entropy, 0.0f);
}

struct GaeCase {
  const char* name;
  std::vector<GaeStep> steps;
  float nextValue;
  std::vector<float> advantages;
};

class GaeTable : public ::testing::TestWithParam<GaeCase> {};

// gamma 0.9, lambda 0.8 (gamma * lambda = 0.72); rewards (1, 0, 2), values (0.5, 0.4, 0.3).
TEST_P(GaeTable, MatchesHandComputedAdvantagesAndReturns) {
  const GaeCase& c = GetParam();
  std::vector<float> advantages(c.steps.size());
  std::vector<float> returns(c.steps.size());
  ComputeGae(c.steps, c.nextValue, 0.9f, 0.8f, advantages, returns);
  for (std::size_t t = 0; t < c.steps.size(); ++t) {
    EXPECT_NEAR(advantages[t], c.advantages[t], 1e-5f) << "step " << t;
    EXPECT_NEAR(returns[t], c.advantages[t] + c.steps[t].value, 1e-5f) << "step " << t;
  }
}

constexpr StepEnd None = StepEnd::None;
constexpr StepEnd Terminated = StepEnd::Terminated;
constexpr StepEnd Truncated = StepEnd::Truncated;

const GaeCase GaeCases[] = {
    // d2 = 2 - 0.3; d1 = 0.9 * 0.3 - 0.4; d0 = 1 + 0.9 * 0.4 - 0.5. The next value 9 is beyond a terminal.
    {"TerminatedAtTheEnd", {{1, 0.5f, None}, {0, 0.4f, None}, {2, 0.3f, Terminated}}, 9.0f, {1.64768f, 1.094f, 1.7f}},
    // d2 = 2 + 0.9 * 2 - 0.3 (the final observation's value, not the next one).
    {"TruncatedBootstrapsFromTheFinalObservation",
     {{1, 0.5f, None}, {0, 0.4f, None}, {2, 0.3f, Truncated, 2.0f}},
     9.0f,
     {2.5808f, 2.39f, 3.5f}},
    // The rollout stops in mid-episode: d2 = 2 + 0.9 * 1 - 0.3.
    {"RolloutEndsInMidEpisode", {{1, 0.5f, None}, {0, 0.4f, None}, {2, 0.3f, None}}, 1.0f, {2.11424f, 1.742f, 2.6f}},
    // Step 0 ends its episode: nothing of steps 1 and 2 flows back into it.
    {"TerminalInTheMiddle", {{1, 0.5f, Terminated}, {0, 0.4f, None}, {2, 0.3f, None}}, 1.0f, {0.5f, 1.742f, 2.6f}},
    {"TruncationInTheMiddle",
     {{1, 0.5f, Truncated, 2.0f}, {0, 0.4f, None}, {2, 0.3f, None}},
     1.0f,
     {2.3f, 1.742f, 2.6f}},
};

INSTANTIATE_TEST_SUITE_P(Cases, GaeTable, ::testing::ValuesIn(GaeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::testing
