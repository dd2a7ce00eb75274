// The shared forward pass against logits worked out by hand on the tiny network, and greedy
// actions under masks.
#include <cmath>
#include <gtest/gtest.h>

#include "AgentsTestKit.h"

namespace ragduel::testing {
namespace {

using agents::ActionBuffers;
using agents::ActionMask;
using agents::Activation;
using agents::PolicyModel;

// Observation (3, -1.5) normalises to (1, -1); the trunk's pre-activation is (0.75, -0.5).
struct ForwardCase {
  const char* name;
  Activation activation;
  // ReLU turns the pre-activation -0.5 into 0 where tanh gives -0.4621172; the second logit of
  // head 0 shows just that difference.
  std::vector<float> head0, head1;  // expected logits
};

class ForwardGolden : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(ForwardGolden, MatchesHandComputedLogits) {
  const ForwardCase& c = GetParam();
  const agents::Mlp<float> net = TinyNetwork(c.activation);
  agents::Mlp<float>::Pass pass;
  Eigen::VectorXf observation(2);
  observation << 3.0f, -1.5f;
  net.Forward(observation, pass);
  // A wrong number of heads must stop the test here, since the loop indexes two.
  ASSERT_EQ(pass.logits.size(), 2u);
  for (std::size_t b = 0; b < 2; ++b) {
    const auto& expected = b == 0 ? c.head0 : c.head1;
    // Logits have one row for each action value and one column for each observation, so a single
    // pass is read from column 0.
    ASSERT_EQ(pass.logits[b].rows(), static_cast<Eigen::Index>(expected.size()));
    for (std::size_t a = 0; a < expected.size(); ++a)
      EXPECT_NEAR(pass.logits[b](a, 0), expected[a], 1e-5f) << "branch " << b << " value " << a;
  }
}

// tanh(0.75) = 0.6351490, tanh(-0.5) = -0.4621172.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForwardGolden,
    ::testing::Values(ForwardCase{"Tanh", Activation::Tanh, {0.6351490f, -0.4621172f, -0.8972662f}, {1.7324152f, 0.9f}},
                      ForwardCase{"Relu", Activation::Relu, {0.75f, 0.0f, -0.55f}, {1.5f, 0.9f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForwardBatch, EachColumnMatchesItsOwnSinglePass) {
  const agents::Mlp<float> net = TinyNetwork();
  Eigen::Matrix<float, 2, 3> batch;
  // Eigen fills row by row, so the columns are the observations (3, -1.5), (0, 4) and (-2, 0.25).
  batch << 3.0f, 0.0f, -2.0f, -1.5f, 4.0f, 0.25f;
  agents::Mlp<float>::Pass batched, single;
  net.Forward(batch, batched);
  for (int column = 0; column < 3; ++column) {
    // `single` is reused, so each pass must overwrite what the last one left. isApprox allows a
    // small relative error, as a batched product may round differently.
    net.Forward(batch.col(column), single);
    for (int b = 0; b < 2; ++b)
      EXPECT_TRUE(batched.logits[b].col(column).isApprox(single.logits[b].col(0)))
          << "column " << column << " branch " << b;
  }
}

struct MaskCase {
  const char* name;
  Activation activation;
  std::vector<std::pair<int, int>> disabled;  // (branch, value)
  std::vector<int> actions;
};

class GreedyActions : public ::testing::TestWithParam<MaskCase> {};

TEST_P(GreedyActions, PickTheBestEnabledValue) {
  const MaskCase& c = GetParam();
  const PolicyModel model(TinyNetwork(c.activation));
  const std::vector<int> sizes{3, 2};
  // Starts with all values enabled, which the NoMask case relies on; the sizes must match the
  // network's 3 and 2 logits.
  ActionMask mask(sizes);
  for (auto [branch, value] : c.disabled) mask.SetActionEnabled(branch, value, false);
  ActionBuffers actions(2);
  agents::Mlp<float>::Pass scratch;
  const std::vector<float> observation{3.0f, -1.5f};
  model.Act(observation, &mask, scratch, actions);
  EXPECT_EQ(std::vector<int>(actions.DiscreteActions().begin(), actions.DiscreteActions().end()), c.actions);
}

// With tanh the logits are about (0.64, -0.46, -0.90) and (1.73, 0.90), so value 0 wins both
// branches. With 0 masked in each, -0.46 beats -0.90 and 0.90 stands alone, giving {1, 1}.
INSTANTIATE_TEST_SUITE_P(
    Cases, GreedyActions,
    ::testing::Values(MaskCase{"NoMask", Activation::Tanh, {}, {0, 0}},
                      // The masked best loses even though its logit is the largest.
                      MaskCase{"BestMasked", Activation::Tanh, {{0, 0}, {1, 0}}, {1, 1}},
                      MaskCase{"ReluBestMasked", Activation::Relu, {{0, 0}}, {1, 0}},
                      MaskCase{"OnlyWorstLeft", Activation::Tanh, {{0, 0}, {0, 1}}, {2, 0}},
                      MaskCase{"WholeBranchMaskedFallsBackTo0", Activation::Tanh, {{1, 0}, {1, 1}}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sampling follows each branch's softmax, never draws a masked value, and a fully masked branch
// falls back to 0 as the greedy choice does. A linear one-branch model makes the odds exact.
TEST(SampledActions, FollowTheSoftmaxAndTheMask) {
  agents::Mlp<float> net;
  // Zero weights make the logits equal the biases whatever the observation is. Their exponentials
  // are 1, 3 and an underflow to 0, so the probabilities are 1/4, 3/4 and 0.
  net.headWeights = {Eigen::MatrixXf::Zero(3, 1)};
  net.headBiases = {(Eigen::VectorXf(3) << 0.0f, std::log(3.0f), -1e9f).finished()};  // odds 1 : 3 : 0
  const PolicyModel model(net);
  const std::vector<int> sizes{3};
  engine::Random random(11);
  agents::Mlp<float>::Pass scratch;
  ActionBuffers actions(1);
  const std::vector<float> observation{0.5f};
  auto frequencies = [&](const ActionMask* mask) {
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 4000; ++i) {
      model.Sample(observation, mask, scratch, random, actions);
      // at() throws if Sample gives a value outside 0 to 2.
      ++counts.at(actions.DiscreteActions()[0]);
    }
    return counts;
  };
  const auto free = frequencies(nullptr);
  // The standard deviation of this frequency is sqrt(0.25 * 0.75 / 4000), about 0.007, so 0.03
  // leaves room for more than four of them; the fixed seed keeps the draws repeatable.
  EXPECT_NEAR(free[0] / 4000.0, 0.25, 0.03);
  EXPECT_NEAR(free[1] / 4000.0, 0.75, 0.03);
  EXPECT_EQ(free[2], 0);
  ActionMask mask(sizes);
  mask.SetActionEnabled(0, 1, false);
  // Of the two values left, 2 still has odds of 0, so all 4000 draws must give 0.
  EXPECT_EQ(frequencies(&mask), (std::vector<int>{4000, 0, 0}));
  // Value 1 is still disabled from above, so these two calls leave nothing enabled, and the 0
  // expected next is the fallback, although value 0 is itself masked.
  mask.SetActionEnabled(0, 0, false);
  mask.SetActionEnabled(0, 2, false);
  EXPECT_EQ(frequencies(&mask), (std::vector<int>{4000, 0, 0}));
}

}  // namespace
}  // namespace ragduel::testing
