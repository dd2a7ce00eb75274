/*
 * Trains a policy and a value network with PPO on decisions gathered from environments that each
 * run on a thread of their own. An environment's decision reaches the trainer through the
 * exchange, whose callback first settles the previous decision's reward (Collect) and then samples
 * new actions (Act). An environment that has delivered its share is held back, and once every
 * environment is full or gone, Update turns the rollouts into one batch, fits both networks and
 * empties the rollouts. The held environments are then answered by the updated policy. Episode
 * results travel separately, through FoldEpisodes, into a sliding window and a curve.
 */
#include "engine/agents/Trainer.h"

#include <Eigen/QR>
#ifdef __linux__
#include <sched.h>
#endif
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <numeric>
#include <string>
#include <thread>

#include "engine/agents/Gae.h"
#include "engine/agents/PolicyModelFile.h"
#include "engine/agents/detail/DecisionExchange.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace ragduel::engine::agents {

namespace detail {

// One environment's decisions since the last update, in the order they were taken.
struct EnvironmentRollout {
  std::vector<float> observations;  // observationSize per decision
  // One flag per value of every branch, the branches laid end to end; `actions` holds one number
  // per branch instead.
  std::vector<std::uint8_t> enabled;
  std::vector<int> actions;
  // One number per decision: the sum over its branches.
  std::vector<float> logProbs;
  std::vector<GaeStep> steps;
  std::vector<std::pair<std::size_t, std::vector<float>>> truncations;  // step, final observations
  std::vector<std::pair<double, int>> episodes;  // completed since the last fold: reward, length
  bool open = false;            // the last decision awaits its reward
  bool full = false;            // its share is in: held back at its next decision until the update
  bool gone = false;            // its environment finished and was accounted for
  double episodeReward = 0.0;   // the running episode's, across rollouts
  int episodeLength = 0;
  double discountedReturn = 0.0;  // raw rewards, for reward normalisation; across rollouts
  TrainingRandom random;          // draws this environment's actions

  // Drops only what belongs to one rollout. The running episode's reward and length, the
  // discounted return and the random state carry on, since an episode may span several updates;
  // completed episodes stay until FoldEpisodes takes them.
  void Clear() {
    observations.clear();
    enabled.clear();
    actions.clear();
    logProbs.clear();
    steps.clear();
    truncations.clear();
    full = false;
  }
  void Record(double reward, int length) { episodes.emplace_back(reward, length); }
};

struct Rollout {
  DecisionExchange* exchange;  // set once made
  std::vector<EnvironmentRollout> environments;
  std::size_t share;  // decisions per environment and rollout
};

}  // namespace detail

namespace {

using detail::EnvironmentRollout;

// Draws a rows x cols matrix with orthonormal columns if it is tall, or orthonormal rows if it is
// wide, times `gain`. The factorisation needs at least as many rows as columns, so a wide matrix
// is drawn as its transpose and turned back at the end: 64 x 100 is drawn as 100 x 64.
Mlp<float>::Matrix Orthogonal(int rows, int cols, double gain, TrainingRandom& random) {
  const bool tall = rows >= cols;
  const int r = std::max(rows, cols);
  const int c = std::min(rows, cols);
  Eigen::MatrixXd draw(r, c);
  for (Eigen::Index j = 0; j < c; ++j)
    for (Eigen::Index i = 0; i < r; ++i) draw(i, j) = random.Normal();
  const Eigen::HouseholderQR<Eigen::MatrixXd> qr(draw);
  // Multiplying by an r x c identity keeps just the first c columns of Q, not the full r x r
  // matrix.
  Eigen::MatrixXd q = qr.householderQ() * Eigen::MatrixXd::Identity(r, c);
  // Signs fixed by R's diagonal, so the draw is uniform over orthogonal matrices.
  for (Eigen::Index j = 0; j < c; ++j)
    if (qr.matrixQR()(j, j) < 0.0) q.col(j) *= -1.0;
  const Eigen::MatrixXd result = tall ? q : Eigen::MatrixXd(q.transpose());
  return (result * gain).cast<float>();
}

// Builds the trunk layer by layer, each as wide at its input as the previous one at its output,
// then hangs every head on the last width. With no hidden sizes the heads read the observations
// directly. Biases start at zero, and mean 0 with std 1 leaves observations unchanged until the
// first update freezes real statistics.
Mlp<float> MakeNetwork(const PpoSettings& settings, int observationSize, const std::vector<int>& heads, double headGain,
                       TrainingRandom& random) {
  Mlp<float> network;
  network.activation = settings.activation;
  network.normalise = settings.normaliseObservations;
  network.mean = Eigen::VectorXf::Zero(observationSize);
  network.std = Eigen::VectorXf::Ones(observationSize);
  int width = observationSize;
  for (int hidden : settings.hiddenSizes) {
    network.trunkWeights.push_back(Orthogonal(hidden, width, std::sqrt(2.0), random));
    network.trunkBiases.push_back(Eigen::VectorXf::Zero(hidden));
    width = hidden;
  }
  for (int size : heads) {
    network.headWeights.push_back(Orthogonal(size, width, headGain, random));
    network.headBiases.push_back(Eigen::VectorXf::Zero(size));
  }
  return network;
}

// Mixes the run and the index into the seed, so each environment gets its own stream and a second
// Train call does not replay the first. The run sits above bit 20: run 1, index 0 gives 1048577
// before the multiplication, and runs cannot overlap while indices stay below about a million.
std::uint64_t EnvironmentSeed(std::uint64_t seed, std::int64_t run, int index) {
  TrainingRandom mix(seed ^ (0xD1B54A32D192ED03ull * ((static_cast<std::uint64_t>(run) << 20) + index + 1)));
  return mix.NextU64();
}

// The generator of an environment's actions: apart from the environment's own.
std::uint64_t ActionSeed(std::uint64_t seed, std::int64_t run, int index) {
  return EnvironmentSeed(~seed, run, index) ^ 0x5851F42D4C957F2Dull;
}

// Credits the open decision with the episode's last reward and ends the episode there. Nothing
// to credit when the episode ended before its first decision.
bool CloseEpisode(EnvironmentRollout& env, EpisodeEndKind kind, float reward,
                  const std::vector<float>* finalObservations) {
  if (!env.open) return false;
  GaeStep& step = env.steps.back();
  step.reward += reward;
  step.end = kind == EpisodeEndKind::Terminated ? StepEnd::Terminated : StepEnd::Truncated;
  // Without final observations (the episode was left unfinished) the decision's own value
  // stands in for the one beyond it.
  step.finalValue = step.value;
  // Only the step's position and the observations are kept here; BuildBatch runs the value network
  // on them later and overwrites `finalValue`. A terminated episode needs no such value, as
  // nothing follows it.
  if (step.end == StepEnd::Truncated && finalObservations != nullptr)
    env.truncations.emplace_back(env.steps.size() - 1, *finalObservations);
  env.open = false;
  return true;
}

}  // namespace

// The optimiser and the normaliser are built from the members, because the parameters have been
// moved from by then. Members initialise in declaration order, so `_settings` and `_behaviour`
// must be declared before them.
Trainer::Trainer(BehaviourDescription behaviour, PpoSettings settings, std::uint64_t seed)
    : _behaviour(std::move(behaviour)),
      _settings(std::move(settings)),
      _seed(seed),
      _optimiser(_settings.adam),
      _normaliser(_behaviour.observationSize),
      _returns(1),
      _random(seed) {
  const Status valid = _settings.Validate();
  RAGDUEL_ASSERT(valid.Ok(), "PpoSettings must be valid: check them with Validate() first");
  RAGDUEL_ASSERT(_behaviour.observationSize >= 1 && !_behaviour.branchSizes.empty(),
                 "a trained behaviour needs observations and at least one branch");
  InitialiseNetworks();
  _learningRate = _settings.learningRate;
}

Trainer::~Trainer() = default;

int Trainer::UsableCpus() {
#ifdef __linux__
  // The affinity mask counts the CPUs this process may run on, which can be fewer than the machine
  // has. If the call fails, the portable count below is used; that one may be 0 when unknown,
  // hence the floor of 1.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The policy is drawn before the value network from the same generator that later shuffles the
// minibatches. Changing the order or number of draws changes the results of every seed.
void Trainer::InitialiseNetworks() {
  // Small policy heads start every branch near uniform; the value head starts at unit scale.
  _policy = MakeNetwork(_settings, _behaviour.observationSize, _behaviour.branchSizes, 0.01, _random);
  _value = MakeNetwork(_settings, _behaviour.observationSize, {1}, 1.0, _random);
  _policyGradient = MlpGradient<float>::ZerosLike(_policy);
  _valueGradient = MlpGradient<float>::ZerosLike(_value);
}

Status Trainer::Train(const EnvironmentFunction& environment, int environmentCount, std::int64_t physicsStepBudget,
                      const ProgressCallback& progress, int threads) {
  RAGDUEL_ASSERT(environmentCount >= 1, "training needs at least one environment");
  RAGDUEL_ASSERT(threads >= 0, "threads: a count, or 0 for one per environment");
  RAGDUEL_ASSERT(static_cast<bool>(environment), "training needs an environment function");
  // The budget is a total over all Train calls, not an allowance per call. With 600 steps done and
  // a budget of 1000, the exchange below gets 400; with 1000 done there is nothing left to do.
  if (_physicsSteps >= physicsStepBudget) return Success();
  ++_runs;
  const std::int64_t stepsBefore = _physicsSteps;
  // Each environment gets an equal part, rounded down but at least 1: 2048 steps over 100
  // environments make 20 decisions each, so 2000 per update. The exchange pointer is filled in
  // later because the exchange's callback itself refers to this rollout.
  detail::Rollout rollout{nullptr, std::vector<detail::EnvironmentRollout>(environmentCount),
                          static_cast<std::size_t>(std::max(1, _settings.rolloutSteps / environmentCount))};
  for (int i = 0; i < environmentCount; ++i) rollout.environments[i].random.SetState(ActionSeed(_seed, _runs, i));
  detail::DecisionExchange exchange(environmentCount, _behaviour.observationSize, _behaviour.branchSizes,
                                    physicsStepBudget - stepsBefore, [this, &rollout](int index) {
                                      // Settling the old decision comes first, as it decides
                                      // whether the share is complete. A full environment gets
                                      // false and no actions: its decision stays pending until the
                                      // loop below has updated the networks and answers it.
                                      Collect(rollout, index, true);
                                      if (rollout.environments[index].full) return false;
                                      Act(rollout, index);
                                      return true;
                                    },
                                    threads);
  rollout.exchange = &exchange;
  std::vector<std::unique_ptr<TrainingEnvironment>> environments;
  for (int i = 0; i < environmentCount; ++i)
    environments.push_back(std::make_unique<TrainingEnvironment>(exchange, i, EnvironmentSeed(_seed, _runs, i)));
  const auto started = std::chrono::steady_clock::now();

  // Declared after the environments and the exchange, so they are stopped and joined first.
  struct Workers {
    detail::DecisionExchange& exchange;
    std::vector<std::thread> threads;
    ~Workers() {
      // The stop request must precede the joins; otherwise a join could wait forever for an
      // environment that is itself waiting for an answer. Being in a destructor, this runs on
      // every way out of Train.
      exchange.RequestStop();
      for (std::thread& thread : threads) thread.join();
    }
  } workers{exchange, {}};
  for (int i = 0; i < environmentCount; ++i)
    workers.threads.emplace_back([&exchange, &environment, env = environments[i].get(), i] {
      std::string failure;
      exchange.Begin(i);
      // An exception leaving a thread function would end the whole process, so it is turned into
      // text and handed to the trainer through Finish.
      try {
        environment(*env);
      } catch (const std::exception& error) {
        // An empty message is replaced because an empty `failure` means that nothing failed.
        failure = error.what()[0] != '\0' ? error.what() : "an exception";
      } catch (...) {
        failure = "an exception of unknown type";
      }
      exchange.Finish(i, std::move(failure));
    });

  Status result = Success();
  while (true) {
    // A stop asked from a signal cannot wake the trainer: it looks now and then.
    auto lock = exchange.Wait(std::chrono::milliseconds(50));
    // Failures are looked at before anything else, so a failed run never goes on to another
    // update. If several environments failed, the lowest index is reported.
    if (exchange.AnyFailed()) {
      for (int i = 0; i < environmentCount; ++i)
        if (!exchange.Slot(i).failure.empty()) {
          result = Error{"training environment " + std::to_string(i) + " failed: " + exchange.Slot(i).failure};
          break;
        }
      break;
    }
    // Reading the request also clears it, so it stops this run and not the next one. A stop counts
    // as success; decisions gathered since the last update are not trained on.
    if (_stopRequested.exchange(false, std::memory_order_acq_rel)) break;
    _physicsSteps = stepsBefore + exchange.PhysicsSteps();
    if (exchange.AllFinished()) {
      // Running out of environments is an error only while budget is left. At or past the budget
      // it is the normal end, and the decisions still held do not lead to a further update.
      if (_physicsSteps < physicsStepBudget) {
        result = Error{"every training environment returned before the budget of " +
                       std::to_string(physicsStepBudget) + " physics steps was reached (at " +
                       std::to_string(_physicsSteps) + ")"};
      } else {
        for (int i = 0; i < environmentCount; ++i) Collect(rollout, i, false);  // the episodes ended in each share
      }
      break;
    }
    // A finished environment makes no more decisions, so no callback will settle its last one; the
    // trainer does it here. Repeating this on each pass does no harm, since Collect clears `ended`
    // and sets `gone`.
    for (int i = 0; i < environmentCount; ++i)
      if (exchange.Slot(i).finished) Collect(rollout, i, false);
    if (!RolloutComplete(rollout)) continue;
    Update(rollout, physicsStepBudget);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    _stepsPerSecond = seconds > 0.0 ? static_cast<double>(_physicsSteps - stepsBefore) / seconds : 0.0;
    if (progress) progress(Progress());
    // Only now, with the rollouts cleared and the networks updated, are the held decisions
    // answered. Each one becomes the first step of its environment's next rollout. Act must fill
    // in the actions before Release lets the environment go on.
    for (int i = 0; i < environmentCount; ++i)
      if (exchange.Slot(i).pending) {
        Act(rollout, i);
        exchange.Release(i);
      }
  }
  // Read once more because a failure or a stop leaves the loop before the count is refreshed.
  _physicsSteps = stepsBefore + exchange.PhysicsSteps();
  // Episodes of the dropped rollout still ended: they count in the window.
  FoldEpisodes(rollout, nullptr);
  return result;
}

// An episode end is applied before the waiting decision: the end closes the decision that the
// decision's reward would otherwise complete.
void Trainer::Collect(detail::Rollout& rollout, int index, bool arrived) {
  detail::EnvironmentSlot& slot = rollout.exchange->Slot(index);
  EnvironmentRollout& env = rollout.environments[index];
  // The end reported by the environment belongs to the decision still open, so it is applied
  // before `arrived` is handled. The total is taken before the running sums are reset. An episode
  // that ended without an open decision is not recorded.
  if (slot.ended && (arrived || slot.finished)) {
    const double reward = env.episodeReward + slot.endReward;
    if (CloseEpisode(env, slot.endKind, slot.endReward, &slot.finalObservations)) env.Record(reward, env.episodeLength);
    env.episodeReward = 0.0;
    env.episodeLength = 0;
    slot.ended = false;
  }
  if (arrived) {
    if (slot.episodeStart && env.open) {
      // A new episode without word of the old one's end: cut it off where it stood.
      CloseEpisode(env, EpisodeEndKind::Truncated, 0.0f, nullptr);
      env.Record(env.episodeReward, env.episodeLength);
    }
    // The first decision of an episode has no predecessor to reward, so `slot.reward` is not used.
    // Otherwise the reward that arrives with a decision was earned by the one before: decisions A,
    // B, C arriving with rewards 0, 1, 2 leave A with 1, B with 2 and C open.
    if (slot.episodeStart) {
      env.episodeReward = 0.0;
      env.episodeLength = 0;
    } else if (env.open) {
      env.steps.back().reward += slot.reward;
      env.episodeReward += slot.reward;
      env.open = false;
    }
    // Tested only after the previous decision is closed, so a full rollout has no step still
    // waiting for its reward. BuildBatch asserts this.
    env.full = env.steps.size() >= rollout.share;
  }
  // `gone` makes this run once per environment. CloseEpisode stands first in the condition because
  // it must close the open step even when the episode is not recorded.
  if (slot.finished && !env.gone) {
    // An episode the budget cut short is no episode of the window's.
    if (CloseEpisode(env, EpisodeEndKind::Truncated, 0.0f, nullptr) && slot.returnedEarly)
      env.Record(env.episodeReward, env.episodeLength);
    if (slot.returnedEarly && slot.failure.empty())
      Log::Warning("agents", "training environment " + std::to_string(index) +
                                 " returned before the budget was reached; training goes on without it");
    env.gone = true;
  }
}

// True when no environment still owes decisions and at least one step exists. The second part
// keeps Update from running on an empty batch, for instance when all environments that are left
// finished without deciding anything.
bool Trainer::RolloutComplete(const detail::Rollout& rollout) const {
  bool any = false;
  for (std::size_t i = 0; i < rollout.environments.size(); ++i) {
    const EnvironmentRollout& env = rollout.environments[i];
    if (!env.gone && !env.full) return false;
    any = any || !env.steps.empty();
  }
  return any;
}

// Samples one action per branch for the waiting decision, writes them to the slot and appends the
// decision to the rollout. Collect must have run before it, because the new step becomes the open
// one and the previous step could no longer receive its reward.
void Trainer::Act(detail::Rollout& rollout, int index) {
  detail::EnvironmentSlot& slot = rollout.exchange->Slot(index);
  EnvironmentRollout& env = rollout.environments[index];
  const int observationSize = _behaviour.observationSize;
  // One column at a time: a column's numbers must not depend on which others were asked with it.
  _actObservations = Eigen::Map<const Eigen::MatrixXf>(slot.observations.data(), observationSize, 1);
  _policy.Forward(_actObservations, _actPolicy);
  _value.Forward(_actObservations, _actValue);
  float joint = 0.0f;
  int offset = 0;
  for (std::size_t b = 0; b < _behaviour.branchSizes.size(); ++b) {
    const int size = _behaviour.branchSizes[b];
    _actLogProbs.resize(static_cast<std::size_t>(size));
    float entropy = 0.0f;
    int chosen = 0;  // a branch with nothing enabled is forced to 0, as in the game
    if (MaskedLogSoftmax(_actPolicy.logits[b].col(0).data(), slot.enabled.data() + offset, size, _actLogProbs.data(),
                         entropy)) {
      // Walks the enabled values, subtracting each probability from u until it falls below zero.
      // With probabilities 0.2, disabled, 0.8 and u = 0.5, the first leaves 0.3, the second is
      // skipped and the third gives -0.5, so 2 is chosen.
      double u = env.random.Uniform();
      chosen = -1;
      for (int k = 0; k < size; ++k) {
        if (!slot.enabled[offset + k]) continue;
        chosen = k;  // the last enabled value takes what rounding leaves over
        u -= std::exp(static_cast<double>(_actLogProbs[k]));
        if (u < 0.0) break;
      }
      // Branches are sampled independently, so their log probabilities add up to that of the whole
      // decision. A forced branch adds nothing.
      joint += _actLogProbs[chosen];
    }
    slot.actions[b] = chosen;
    offset += size;
  }
  env.observations.insert(env.observations.end(), slot.observations.begin(), slot.observations.end());
  env.enabled.insert(env.enabled.end(), slot.enabled.begin(), slot.enabled.end());
  env.actions.insert(env.actions.end(), slot.actions.begin(), slot.actions.end());
  env.logProbs.push_back(joint);
  // The reward is 0 until Collect adds what the decision earned. The value is that of the network
  // which took the decision, kept because later updates change it.
  env.steps.push_back({0.0f, _actValue.logits[0](0, 0), StepEnd::None, 0.0f});
  env.open = true;
  ++env.episodeLength;
  ++_decisions;
}

// Runs one PPO update: set the learning rate, build the batch, fit it for several epochs, then
// refresh the statistics and clear the rollouts. The batch must be built before anything it reads
// is changed or cleared.
void Trainer::Update(detail::Rollout& rollout, std::int64_t physicsStepBudget) {
  const double progress = static_cast<double>(_physicsSteps) / static_cast<double>(physicsStepBudget);
  // With decay, 250 of 1000 steps leave three quarters of the configured rate. The floor at 0
  // covers steps that overshoot the budget, which would otherwise give a negative rate.
  _learningRate =
      _settings.learningRate * (_settings.learningRateDecay ? static_cast<float>(std::max(0.0, 1.0 - progress)) : 1.0f);
  PpoBatch<float> all = BuildBatch(rollout);

  const auto total = all.observations.cols();
  const int branchCount = static_cast<int>(all.actions.rows());
  const int valueCount = static_cast<int>(all.enabled.rows());
  std::vector<Eigen::Index> order(static_cast<std::size_t>(total));
  std::iota(order.begin(), order.end(), Eigen::Index(0));
  PpoBatch<float> minibatch;
  PpoLossTerms<float> sum;
  int minibatches = 0;
  for (int epoch = 0; epoch < _settings.epochs; ++epoch) {
    // A Fisher-Yates shuffle, so every decision is used exactly once per epoch.
    for (std::size_t k = order.size(); k > 1; --k) std::swap(order[k - 1], order[_random.Below(k)]);
    for (Eigen::Index start = 0; start < total; start += _settings.minibatchSize) {
      // The last minibatch takes what is left: 2050 decisions at 256 make eight full ones and one
      // of 2.
      const Eigen::Index size = std::min<Eigen::Index>(_settings.minibatchSize, total - start);
      minibatch.Resize(_behaviour.observationSize, branchCount, valueCount, size);
      for (Eigen::Index j = 0; j < size; ++j) {
        const Eigen::Index source = order[static_cast<std::size_t>(start + j)];
        minibatch.observations.col(j) = all.observations.col(source);
        minibatch.actions.col(j) = all.actions.col(source);
        minibatch.enabled.col(j) = all.enabled.col(source);
        minibatch.oldLogProbs[j] = all.oldLogProbs[source];
        minibatch.advantages[j] = all.advantages[source];
        minibatch.returns[j] = all.returns[source];
      }
      FitMinibatch(minibatch, _learningRate);
      sum += _loss;
      ++minibatches;
    }
  }
  // A plain mean over minibatches, in which a short last one weighs as much as a full one. The
  // divisor is at least 1, since there is at least one decision and one epoch.
  _loss = sum * (1.0f / static_cast<float>(minibatches));

  // The statistics change only after fitting. The recorded log probabilities were computed with
  // the old ones, and changing them earlier would shift the policy's outputs without any learning.
  // Both networks get the same mean and std.
  if (_settings.normaliseObservations) {
    _normaliser.Add(all.observations);
    _normaliser.Freeze(_policy.mean, _policy.std);
    _value.mean = _policy.mean;
    _value.std = _policy.std;
  }
  // Needs the steps, so it comes before Clear. As the batch is already built, this rollout's
  // returns affect the reward scale from the next update on.
  if (_settings.normaliseRewards) AddReturns(rollout);
  for (EnvironmentRollout& env : rollout.environments) env.Clear();
  ++_updates;
  UpdateRecord record;
  record.physicsSteps = _physicsSteps;
  FoldEpisodes(rollout, &record);
  _curve.push_back(record);
}

// Moves completed episodes into the window, dropping the oldest beyond EpisodeWindow, and averages
// just the newly moved ones for `record`. A null record fills the window only.
void Trainer::FoldEpisodes(detail::Rollout& rollout, UpdateRecord* record) {
  double reward = 0.0;
  double length = 0.0;
  int count = 0;
  for (EnvironmentRollout& env : rollout.environments) {
    for (const auto& [episodeReward, episodeLength] : env.episodes) {
      _episodes.emplace_back(episodeReward, episodeLength);
      if (static_cast<int>(_episodes.size()) > EpisodeWindow) _episodes.pop_front();
      reward += episodeReward;
      length += episodeLength;
      ++count;
    }
    env.episodes.clear();
  }
  if (!record) return;
  record->episodes = count;
  // NaN marks an update in which no episode ended, which a mean of 0 could not be told from.
  record->meanEpisodeReward = count > 0 ? reward / count : std::numeric_limits<double>::quiet_NaN();
  record->meanEpisodeLength = count > 0 ? length / count : std::numeric_limits<double>::quiet_NaN();
}

// One over the standard deviation of the discounted returns: a variance of 4 gives about 0.5. The
// mean is not subtracted, so rewards keep their sign. It stays 1 until AddReturns has run once.
float Trainer::RewardScale() const {
  if (!_settings.normaliseRewards || _returns.Count() == 0.0) return 1.0f;
  const double variance = _returns.SquaredDeviations()[0] / _returns.Count();
  return static_cast<float>(1.0 / std::sqrt(variance + RunningNormaliser::VarianceFloor));
}

// The running discounted sum of raw rewards per environment, restarted at each episode's end,
// as the spread that rewards are scaled by.
void Trainer::AddReturns(detail::Rollout& rollout) {
  std::vector<float> returns;
  for (EnvironmentRollout& env : rollout.environments)
    for (const GaeStep& step : env.steps) {
      // With gamma 0.5 and rewards 1 and 2, the sums are 1 and 2.5; if the second step ends the
      // episode, the next starts from 0. Without an end the sum carries over into the next
      // rollout.
      env.discountedReturn = env.discountedReturn * _settings.gamma + step.reward;
      returns.push_back(static_cast<float>(env.discountedReturn));
      if (step.end != StepEnd::None) env.discountedReturn = 0.0;
    }
  _returns.Add(Eigen::Map<const Eigen::MatrixXf>(returns.data(), 1, static_cast<Eigen::Index>(returns.size())));
}

// Joins all environments' decisions into one batch and computes their advantages and returns. The
// values needed beyond the recorded steps are found first, in a single forward pass, and then
// handed out in the order they were queued.
PpoBatch<float> Trainer::BuildBatch(detail::Rollout& rollout) {
  detail::DecisionExchange& exchange = *rollout.exchange;
  const int observationSize = _behaviour.observationSize;
  const auto branchCount = static_cast<Eigen::Index>(_behaviour.branchSizes.size());
  const int valueCount = std::accumulate(_behaviour.branchSizes.begin(), _behaviour.branchSizes.end(), 0);

  // Values beyond each sequence: final observations of truncated episodes, and the waiting
  // decision of an environment whose last step did not end its episode.
  std::vector<const float*> beyond;
  std::size_t decisions = 0;
  for (int i = 0; i < exchange.Count(); ++i) {
    EnvironmentRollout& env = rollout.environments[i];
    RAGDUEL_ASSERT(!env.open, "an update sees only decisions whose reward is known");
    for (auto& truncation : env.truncations) beyond.push_back(truncation.second.data());
    // Every environment queues exactly one entry after its truncations, even with nothing pending;
    // a null entry stays a column of zeros that merely holds the place. With one truncation in
    // environment 0 and none in 1, columns 0 and 1 belong to 0 and column 2 to 1.
    beyond.push_back(exchange.Slot(i).pending ? exchange.Slot(i).observations.data() : nullptr);
    decisions += env.steps.size();
  }
  Eigen::MatrixXf beyondObservations = Eigen::MatrixXf::Zero(observationSize, static_cast<Eigen::Index>(beyond.size()));
  for (std::size_t j = 0; j < beyond.size(); ++j)
    if (beyond[j] != nullptr)
      beyondObservations.col(static_cast<Eigen::Index>(j)) =
          Eigen::Map<const Eigen::VectorXf>(beyond[j], observationSize);
  Mlp<float>::Pass valuePass;
  _value.Forward(beyondObservations, valuePass);

  const float scale = RewardScale();
  std::vector<GaeStep> scaled;
  const auto total = static_cast<Eigen::Index>(decisions);
  PpoBatch<float> all;
  all.Resize(observationSize, static_cast<int>(branchCount), valueCount, total);
  Eigen::Index at = 0;
  std::size_t next = 0;
  for (int i = 0; i < exchange.Count(); ++i) {
    EnvironmentRollout& env = rollout.environments[i];
    for (auto& truncation : env.truncations) env.steps[truncation.first].finalValue = valuePass.logits[0](0, next++);
    // Taken before the empty check below, so `next` also moves past the column of an environment
    // without steps.
    const float nextValue = valuePass.logits[0](0, next++);
    const auto n = static_cast<Eigen::Index>(env.steps.size());
    if (n == 0) continue;
    // Scaled in a copy, because AddReturns later needs the raw rewards from `env.steps`.
    scaled = env.steps;
    for (GaeStep& step : scaled) step.reward *= scale;
    ComputeGae(scaled, nextValue, _settings.gamma, _settings.lambda,
               std::span<float>(all.advantages.data() + at, static_cast<std::size_t>(n)),
               std::span<float>(all.returns.data() + at, static_cast<std::size_t>(n)));
    all.observations.middleCols(at, n) = Eigen::Map<const Eigen::MatrixXf>(env.observations.data(), observationSize, n);
    all.actions.middleCols(at, n) = Eigen::Map<const Eigen::MatrixXi>(env.actions.data(), branchCount, n);
    all.enabled.middleCols(at, n) = Eigen::Map<const PpoBatch<float>::MaskMatrix>(env.enabled.data(), valueCount, n);
    all.oldLogProbs.segment(at, n) = Eigen::Map<const Eigen::VectorXf>(env.logProbs.data(), n);
    at += n;
  }
  RAGDUEL_ASSERT(at == total, "every decision is in the batch");
  return all;
}

void Trainer::FitMinibatch(PpoBatch<float>& batch, float learningRate) {
  // Advantages 1 and 3 become about -1 and 1. A single one is left alone, since subtracting its
  // own mean would always give 0. The small addend avoids dividing by zero when all are equal.
  if (_settings.normaliseAdvantages && batch.advantages.size() > 1) {
    const float mean = batch.advantages.mean();
    const float spread = std::sqrt((batch.advantages.array() - mean).square().mean());
    batch.advantages = (batch.advantages.array() - mean) / (spread + 1e-8f);
  }
  _policyGradient.SetZero();
  _valueGradient.SetZero();
  const PpoCoefficients coefficients{_settings.clipRange, _settings.valueCoefficient, _settings.entropyCoefficient};
  _loss = EvaluatePpoLoss(_policy, _value, batch, coefficients, _workspace, &_policyGradient, &_valueGradient);
  // One norm over both networks, so clipping keeps the balance between them: norms 0.6 and 0.8
  // make 1.0, and with a limit of 0.5 both gradients are halved.
  const float norm = std::sqrt(_policyGradient.SquaredNorm() + _valueGradient.SquaredNorm());
  if (norm > _settings.maxGradientNorm) {
    _policyGradient.Scale(_settings.maxGradientNorm / norm);
    _valueGradient.Scale(_settings.maxGradientNorm / norm);
  }
  _optimiser.Step(Tensors(), learningRate);
}

// Pairs each parameter tensor with its gradient, the policy's before the value network's on every
// call. The pointers go straight into the networks, so the optimiser's step changes them in place.
std::vector<AdamOptimiser::Tensor> Trainer::Tensors() {
  std::vector<AdamOptimiser::Tensor> tensors;
  auto add = [&](float* parameters, const float* gradient, Eigen::Index count) {
    tensors.push_back({parameters, gradient, static_cast<std::int64_t>(count)});
  };
  MlpGradient<float>::ForEachTensor(_policy, _policyGradient, add);
  MlpGradient<float>::ForEachTensor(_value, _valueGradient, add);
  return tensors;
}

TrainingProgress Trainer::Progress() const {
  TrainingProgress progress;
  progress.physicsSteps = _physicsSteps;
  progress.decisions = _decisions;
  progress.updates = _updates;
  progress.physicsStepsPerSecond = _stepsPerSecond;
  progress.episodes = static_cast<int>(_episodes.size());
  // Averages over the window of recent episodes, not over all of them. Dividing inside the loop
  // means an empty window never divides by zero.
  for (const auto& [reward, length] : _episodes) {
    progress.meanEpisodeReward += reward / static_cast<double>(_episodes.size());
    progress.meanEpisodeLength += length / static_cast<double>(_episodes.size());
  }
  progress.learningRate = _learningRate;
  progress.loss = _loss;
  return progress;
}

// Holds the policy with its frozen mean and std but not the value network, which only training
// uses.
PolicyModel Trainer::Model() const {
  const TrainingProgress progress = Progress();
  return PolicyModel(_policy, TrainingSummary{_physicsSteps, _decisions, _seed, progress.meanEpisodeReward,
                                              progress.meanEpisodeLength});
}

Status Trainer::SaveModel(const std::filesystem::path& path) const { return PolicyModelFile::Write(path, Model()); }

}  // namespace ragduel::engine::agents
