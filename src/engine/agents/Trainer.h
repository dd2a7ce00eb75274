#pragma once
// Trainer: PPO for one behaviour with multi-discrete actions.
//
// Networks: the policy is an Mlp<float> (tanh trunk, a linear head per branch) run by the very
// forward pass the game uses, with the observation normaliser frozen into it; the value
// estimate is a separate Mlp<float> of the same trunk widths with one output, kept out of the
// model file (the game never needs it) and saved in checkpoints.
//
// Train runs K environments, each on a thread of its own, at most `threads` of them stepping at
// once (see DecisionExchange's turns: fewer threads than environments share the rollout's tail
// out; the results depend on K alone, never on the thread count). Between updates the
// policy is fixed, and each decision is answered on its environment's own thread as it comes,
// the actions drawn from a generator of the environment's own. A rollout is `rolloutSteps` decisions shared evenly between the
// environments: one whose share is full waits at its next decision until the others' are, then
// the update runs `epochs` passes of minibatch Adam on the clipped objective and folds the
// rollout's observations (and, with `normaliseRewards`, its discounted returns) into the
// normalisers. The normalisers are constant within a rollout, so the ratio is exactly what it
// claims to be, and a seed repeats bit for bit for a given K.
//
// Budget: Train returns once the physics steps of every run so far, summed over environments,
// reach `physicsStepBudget` (a total, so a resumed run given the same budget finishes the same
// job); each environment runs its even share of what is left. The rollout in progress at the end
// is dropped. The learning rate decays linearly over that total.
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/agents/AdamOptimiser.h"
#include "engine/agents/BehaviourDescription.h"
#include "engine/agents/Mlp.h"
#include "engine/agents/PolicyModel.h"
#include "engine/agents/PpoLoss.h"
#include "engine/agents/PpoSettings.h"
#include "engine/agents/RunningNormaliser.h"
#include "engine/agents/TrainingEnvironment.h"
#include "engine/agents/TrainingRandom.h"
#include "engine/core/Result.h"

namespace ragduel::engine::agents {

namespace detail {
struct Rollout;
}

// One point of the reward curve: the state after an update.
struct UpdateRecord {
  std::int64_t physicsSteps = 0;  // every run so far
  int episodes = 0;               // completed during the update's rollout
  double meanEpisodeReward = 0.0; // of those episodes (NaN when none ended)
  double meanEpisodeLength = 0.0; // decisions, same episodes
};

struct TrainingProgress {
  std::int64_t physicsSteps = 0;  // every run so far
  std::int64_t decisions = 0;
  std::int64_t updates = 0;
  double physicsStepsPerSecond = 0.0;  // this run, wall clock
  double meanEpisodeReward = 0.0;      // over the last EpisodeWindow completed episodes
  double meanEpisodeLength = 0.0;      // decisions, same window
  int episodes = 0;                    // completed episodes in that window
  float learningRate = 0.0f;           // of the last update
  PpoLossTerms<float> loss;            // the last update's minibatch mean
};

class Trainer {
 public:
  using EnvironmentFunction = std::function<void(TrainingEnvironment& environment)>;
  // Called on the trainer's thread after every update.
  using ProgressCallback = std::function<void(const TrainingProgress& progress)>;

  static constexpr int EpisodeWindow = 100;

  // The CPUs this process may run on (taskset narrows them): more threads than that only take
  // turns on the same cores, unordered.
  static int UsableCpus();

  // `settings` must be valid (PpoSettings::Validate; asserted), `behaviour` to have at least
  // one observation and one branch.
  Trainer(BehaviourDescription behaviour, PpoSettings settings, std::uint64_t seed);
  ~Trainer();

  // Runs `environmentCount` environments until the budget is reached, `threads` of them at a time
  // (0: all at once; with fewer, every environment must decide now and then, or it keeps its
  // thread). Fails, with what it threw, when an environment function throws, and when every
  // environment returned first.
  Status Train(const EnvironmentFunction& environment, int environmentCount, std::int64_t physicsStepBudget,
               const ProgressCallback& progress = {}, int threads = 0);

  // Ends the running Train at the trainer's next wake, keeping what was learnt (any thread, also from
  // the progress callback or a signal-watching thread); Train then succeeds short of its budget,
  // and a later Train carries on. A request made while no Train runs ends the next one at once.
  void RequestStop() { _stopRequested.store(true, std::memory_order_release); }

  // The policy as the game runs it, with a training summary.
  PolicyModel Model() const;
  Status SaveModel(const std::filesystem::path& path) const;

  // The whole state: both networks, Adam's moments, normaliser, counters, the generator and the
  // episode window. A checkpoint is refused when its behaviour sizes or network shape differ
  // from this trainer's; the settings in force are this trainer's own.
  Status SaveCheckpoint(const std::filesystem::path& path) const;
  Status LoadCheckpoint(const std::filesystem::path& path);

  const BehaviourDescription& Behaviour() const { return _behaviour; }
  const PpoSettings& Settings() const { return _settings; }
  const Mlp<float>& PolicyNetwork() const { return _policy; }
  const Mlp<float>& ValueNetwork() const { return _value; }
  TrainingProgress Progress() const;
  // One record per update, over every run.
  const std::vector<UpdateRecord>& RewardCurve() const { return _curve; }

 private:
  void InitialiseNetworks();
  // Takes in what an environment reported (with the lock held): credits rewards and episode
  // ends to the decisions they complete (`arrived`: its decision waits in the slot, and is held
  // back when its share is full), and accounts for a finished environment.
  void Collect(detail::Rollout& rollout, int index, bool arrived);
  // Every running environment's share is full (or it finished), with something to learn from.
  bool RolloutComplete(const detail::Rollout& rollout) const;
  // Chooses the actions of the decision in the environment's slot.
  void Act(detail::Rollout& rollout, int index);
  void Update(detail::Rollout& rollout, std::int64_t physicsStepBudget);
  // The rollout as one batch, with advantages and value targets.
  PpoBatch<float> BuildBatch(detail::Rollout& rollout);
  void FitMinibatch(PpoBatch<float>& batch, float learningRate);
  // The episodes the environments completed, into the window, in environment order.
  void FoldEpisodes(detail::Rollout& rollout, UpdateRecord* record);
  // Rewards are divided by this (1 without reward normalisation).
  float RewardScale() const;
  void AddReturns(detail::Rollout& rollout);
  std::vector<AdamOptimiser::Tensor> Tensors();

  BehaviourDescription _behaviour;
  PpoSettings _settings;
  std::uint64_t _seed;
  Mlp<float> _policy;
  Mlp<float> _value;  // one head of one output
  MlpGradient<float> _policyGradient;
  MlpGradient<float> _valueGradient;
  PpoWorkspace<float> _workspace;
  Eigen::MatrixXf _actObservations;  // Act's scratch, used under the exchange's lock
  Mlp<float>::Pass _actPolicy;
  Mlp<float>::Pass _actValue;
  std::vector<float> _actLogProbs;
  AdamOptimiser _optimiser;
  RunningNormaliser _normaliser;
  RunningNormaliser _returns;  // discounted returns, with normaliseRewards
  TrainingRandom _random;
  std::int64_t _physicsSteps = 0;
  std::int64_t _decisions = 0;
  std::int64_t _updates = 0;
  std::int64_t _runs = 0;                        // Train calls: environment seeds differ from one run to the next
  std::deque<std::pair<double, int>> _episodes;  // reward, length; the last EpisodeWindow
  std::vector<UpdateRecord> _curve;
  double _stepsPerSecond = 0.0;
  float _learningRate = 0.0f;
  PpoLossTerms<float> _loss;
  std::atomic<bool> _stopRequested{false};
};

}  // namespace ragduel::engine::agents
