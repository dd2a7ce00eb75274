// The trainer end to end on the built-in corridor task: the saved model runs in the game's
// forward pass exactly as in training, seeded runs repeat bit for bit, a checkpoint resumes as
// if never interrupted, learning reaches a set return, and failing environments are reported.
#include <gtest/gtest.h>

#include "AgentsTestKit.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/agents/Agents.h"
#include "engine/core/Core.h"

namespace ragduel::testing {
namespace {

using namespace engine::agents;
using engine::Status;
using engine::agents::BehaviourParameters;
namespace fs = std::filesystem;

// Small enough for a Debug build under the sanitizers: two updates per 256 decisions.
PpoSettings SmallSettings() {
  PpoSettings s;
  s.hiddenSizes = {16, 16};
  s.rolloutSteps = 128;
  s.minibatchSize = 32;
  s.epochs = 3;
  s.learningRate = 3e-3f;
  s.entropyCoefficient = 0.01f;
  return s;
}

// Every weight, bias and normaliser value of both networks, as bytes.
std::vector<std::uint8_t> StateBytes(const Trainer& trainer) {
  std::vector<std::uint8_t> bytes;
  auto add = [&](const auto& tensor) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(tensor.data());
    bytes.insert(bytes.end(), data, data + tensor.size() * sizeof(float));
  };
  for (const Mlp<float>* net : {&trainer.PolicyNetwork(), &trainer.ValueNetwork()}) {
    add(net->mean);
    add(net->std);
    for (const auto& t : net->trunkWeights) add(t);
    for (const auto& t : net->trunkBiases) add(t);
    for (const auto& t : net->headWeights) add(t);
    for (const auto& t : net->headBiases) add(t);
  }
  return bytes;
}

fs::path TempPath(const char* name) { return ScratchPath(name); }

TEST(TrainerTest, SavedModelRunsInTheGameForwardPassExactlyAsInTraining) {
  Trainer trainer(CorridorBehaviour(), SmallSettings(), 3);
  ASSERT_TRUE(trainer.Train(CorridorTask(), 1, 600).Ok());
  const fs::path path = TempPath("forward.policy");
  ASSERT_TRUE(trainer.SaveModel(path).Ok());
  const BehaviourDescription behaviour = CorridorBehaviour();
  auto loaded = PolicyModelFile::Load(path, &behaviour);
  fs::remove(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();

  const Mlp<float>& game = loaded.Value().Network();
  ASSERT_TRUE(game.normalise);
  // The normaliser has learnt the corridor's statistics: the goal side averages near 0 with
  // spread near 1, the time left is positive on average.
  EXPECT_GT(game.mean[2], 0.1f);
  EXPECT_GT(game.std[1], 0.5f);
  Eigen::MatrixXf inputs(3, 4);
  inputs << -1.0f, 0.0f, 0.5f, 1.0f,  //
      -1.0f, 1.0f, -1.0f, 1.0f,       //
      1.0f, 0.9f, 0.5f, 0.05f;
  Mlp<float>::Pass ours;
  Mlp<float>::Pass theirs;
  trainer.PolicyNetwork().Forward(inputs, ours);
  game.Forward(inputs, theirs);
  for (int b = 0; b < 2; ++b) {
    ASSERT_EQ(ours.logits[b].size(), theirs.logits[b].size());
    EXPECT_EQ(std::memcmp(ours.logits[b].data(), theirs.logits[b].data(), sizeof(float) * ours.logits[b].size()), 0)
        << "branch " << b;
  }
  const auto& training = loaded.Value().Training();
  ASSERT_TRUE(training.has_value());
  EXPECT_EQ(training->physicsSteps, 600);
  EXPECT_EQ(training->seed, 3u);
  EXPECT_EQ(training->decisions, trainer.Progress().decisions);
}

class SeededRuns : public ::testing::TestWithParam<int> {};

TEST_P(SeededRuns, RepeatBitForBitAndDependOnTheSeed) {
  const int environments = GetParam();
  auto run = [&](std::uint64_t seed) {
    auto trainer = std::make_unique<Trainer>(CorridorBehaviour(), SmallSettings(), seed);
    EXPECT_TRUE(trainer->Train(CorridorTask({.physicsStepsPerDecision = 2}), environments, 1200).Ok());
    return trainer;
  };
  const auto a = run(5);
  const auto b = run(5);
  EXPECT_GE(a->Progress().updates, 3);
  EXPECT_EQ(StateBytes(*a), StateBytes(*b));
  EXPECT_EQ(a->Progress().decisions, b->Progress().decisions);
  EXPECT_EQ(a->Progress().meanEpisodeReward, b->Progress().meanEpisodeReward);
  EXPECT_NE(StateBytes(*a), StateBytes(*run(6)));
}

INSTANTIATE_TEST_SUITE_P(Environments, SeededRuns, ::testing::Values(1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

// Fewer threads than environments: the environments take turns, never more of them stepping at
// once than there are threads (one whose share is full hands its thread on, or a single thread
// could never fill the other shares), and the run learns exactly what it learns with a thread
// per environment. The environments' speeds differ, so the turns fall differently every run.
class ThreadCounts : public ::testing::TestWithParam<int> {};

TEST_P(ThreadCounts, TakeTurnsAndLearnWhatAThreadPerEnvironmentLearns) {
  constexpr int Environments = 4;
  std::atomic<int> stepping{0};
  std::atomic<int> most{0};
  // Naming the side the goal is on earns 1; an episode is 8 decisions.
  const auto environment = [&](TrainingEnvironment& env) {
    const BehaviourDescription behaviour = CorridorBehaviour();
    ActionMask mask(behaviour.branchSizes);
    ActionBuffers actions(behaviour.branchSizes.size());
    Agent agent;
    TrainingRandom world(env.Seed());
    float reward = 0.0f;
    for (int t = 0; !env.StopRequested(); ++t) {
      const float observations[3] = {static_cast<float>(world.Uniform()), world.Below(2) == 0 ? -1.0f : 1.0f, 0.5f};
      env.Policy()->Decide({agent, observations, mask, reward, t % 8 == 0}, actions);
      const int now = ++stepping;
      for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
      }
      reward = actions.DiscreteActions()[0] == (observations[1] > 0.0f ? 2 : 1) ? 1.0f : 0.0f;
      std::this_thread::sleep_for(std::chrono::microseconds(40 * env.Index() + 20 * world.Below(3)));
      env.AddPhysicsSteps(1 + env.Index() % 2);
      --stepping;
    }
  };
  auto run = [&](int threads) {
    auto trainer = std::make_unique<Trainer>(CorridorBehaviour(), SmallSettings(), 9);
    EXPECT_TRUE(trainer->Train(environment, Environments, 1500, {}, threads).Ok());
    return trainer;
  };
  const auto everyone = run(0);
  most = 0;
  const auto shared = run(GetParam());
  EXPECT_LE(most.load(), GetParam());
  EXPECT_GE(shared->Progress().updates, 4);
  EXPECT_EQ(StateBytes(*shared), StateBytes(*everyone));
  EXPECT_EQ(shared->Progress().decisions, everyone->Progress().decisions);
  ASSERT_EQ(shared->RewardCurve().size(), everyone->RewardCurve().size());
  for (std::size_t i = 0; i < shared->RewardCurve().size(); ++i) {
    EXPECT_EQ(shared->RewardCurve()[i].physicsSteps, everyone->RewardCurve()[i].physicsSteps) << i;
    EXPECT_EQ(shared->RewardCurve()[i].meanEpisodeReward, everyone->RewardCurve()[i].meanEpisodeReward) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadCounts, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

TEST(TrainerTest, ResumedCheckpointContinuesAsTheUninterruptedRun) {
  const auto task = CorridorTask();
  Trainer straight(CorridorBehaviour(), SmallSettings(), 9);
  ASSERT_TRUE(straight.Train(task, 2, 700).Ok());
  ASSERT_TRUE(straight.Train(task, 2, 1500).Ok());

  const fs::path path = TempPath("resume.checkpoint");
  {
    Trainer first(CorridorBehaviour(), SmallSettings(), 9);
    ASSERT_TRUE(first.Train(task, 2, 700).Ok());
    ASSERT_TRUE(first.SaveCheckpoint(path).Ok());
  }
  // Another seed on purpose: the checkpoint carries the run's own.
  Trainer resumed(CorridorBehaviour(), SmallSettings(), 1234);
  const Status loaded = resumed.LoadCheckpoint(path);
  fs::remove(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_EQ(resumed.Progress().physicsSteps, 700);
  ASSERT_TRUE(resumed.Train(task, 2, 1500).Ok());

  EXPECT_GE(straight.Progress().updates, 8);
  EXPECT_EQ(resumed.Progress().updates, straight.Progress().updates);
  EXPECT_EQ(StateBytes(resumed), StateBytes(straight));
  EXPECT_EQ(resumed.Progress().meanEpisodeReward, straight.Progress().meanEpisodeReward);
  // The reward curve carries across the checkpoint, the first run's points included.
  ASSERT_EQ(resumed.RewardCurve().size(), straight.RewardCurve().size());
  for (std::size_t i = 0; i < straight.RewardCurve().size(); ++i) {
    EXPECT_EQ(resumed.RewardCurve()[i].physicsSteps, straight.RewardCurve()[i].physicsSteps) << i;
    EXPECT_EQ(resumed.RewardCurve()[i].episodes, straight.RewardCurve()[i].episodes) << i;
  }
}

// Environments meet the trainer only at their own decisions: one that keeps away from deciding
// until the other has been answered many times holds nobody up (in lockstep both would wait for
// ever). Its waits give up after a while so that a fault fails instead of hanging.
TEST(TrainerTest, AnEnvironmentIsAnsweredWhileAnotherRunsWithoutDeciding) {
  std::atomic<int> answered{0};
  std::atomic<bool> gaveUp{false};
  const auto task = CorridorTask();
  const auto environment = [&](TrainingEnvironment& env) {
    if (env.Index() == 0) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (answered.load() < 40 && !gaveUp.load()) {
        if (std::chrono::steady_clock::now() > deadline) gaveUp = true;
        std::this_thread::yield();
      }
      task(env);
      return;
    }
    ActionMask mask(CorridorBehaviour().branchSizes);
    ActionBuffers actions(2);
    const float observations[3] = {0.0f, 1.0f, 0.5f};
    static Agent agent;
    for (int t = 0; !env.StopRequested(); ++t) {
      env.AddPhysicsSteps(1);
      env.Policy()->Decide({agent, observations, mask, 0.0f, t == 0}, actions);
      ++answered;
    }
  };
  Trainer trainer(CorridorBehaviour(), SmallSettings(), 2);
  ASSERT_TRUE(trainer.Train(environment, 2, 1000).Ok());
  EXPECT_FALSE(gaveUp.load());
  EXPECT_GE(trainer.Progress().updates, 1);
  EXPECT_EQ(trainer.Progress().physicsSteps, 1000);
}

// The end of the budget in many shapes: three environments on short budgets, ending at every
// point of a rollout, with their decisions spaced unevenly and now and then delayed; in every
// third run two of them never decide, so the first is held back with a full share while the
// others stop at theirs (the trainer must then notice the last of them stopping). Every run
// ends, and at exactly its budget.
TEST(TrainerTest, ShortRunsEndAtTheirBudgetWhateverTheOrderOfTheEnvironments) {
  for (int run = 0; run < 200; ++run) {
    const bool othersSilent = run % 3 == 0;
    const auto environment = [othersSilent](TrainingEnvironment& env) {
      if (othersSilent && env.Index() > 0) {
        while (!env.StopRequested()) {
          env.AddPhysicsSteps(1);
          std::this_thread::yield();
        }
        return;
      }
      TrainingRandom jitter(env.Seed());
      if (jitter.Below(2) == 0) std::this_thread::sleep_for(std::chrono::microseconds(jitter.Below(300)));
      CorridorTask({.physicsStepsPerDecision = 1 + env.Index(), .workPerPhysicsStep = 1000 * env.Index()})(env);
    };
    Trainer trainer(CorridorBehaviour(), SmallSettings(), static_cast<std::uint64_t>(run));
    const std::int64_t budget = 250 + 13 * run;
    const Status result = trainer.Train(environment, 3, budget);
    ASSERT_TRUE(result.Ok()) << "run " << run << ": " << result.ErrorMessage();
    ASSERT_EQ(trainer.Progress().physicsSteps, budget) << "run " << run;
  }
}

// A run too short for any update still leaves a checkpoint (an empty reward curve) to resume.
TEST(TrainerTest, CheckpointBeforeTheFirstUpdateResumes) {
  const fs::path path = TempPath("early.checkpoint");
  Trainer early(CorridorBehaviour(), SmallSettings(), 3);
  ASSERT_TRUE(early.Train(CorridorTask(), 1, 50).Ok());
  ASSERT_EQ(early.Progress().updates, 0);
  ASSERT_TRUE(early.SaveCheckpoint(path).Ok());
  Trainer resumed(CorridorBehaviour(), SmallSettings(), 4);
  const Status loaded = resumed.LoadCheckpoint(path);
  fs::remove(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_TRUE(resumed.RewardCurve().empty());
  EXPECT_EQ(StateBytes(resumed), StateBytes(early));
  ASSERT_TRUE(resumed.Train(CorridorTask(), 1, 400).Ok());
  EXPECT_EQ(resumed.RewardCurve().size(), static_cast<std::size_t>(resumed.Progress().updates));
}

TEST(TrainerTest, StopRequestedFromTheProgressCallbackEndsTheRunAndTrainingCarriesOn) {
  Trainer trainer(CorridorBehaviour(), SmallSettings(), 4);
  ASSERT_TRUE(trainer.Train(CorridorTask(), 2, 5000, [&](const TrainingProgress&) { trainer.RequestStop(); }).Ok());
  EXPECT_EQ(trainer.Progress().updates, 1);
  EXPECT_LT(trainer.Progress().physicsSteps, 300);
  ASSERT_TRUE(trainer.Train(CorridorTask(), 2, 1000).Ok());
  EXPECT_EQ(trainer.Progress().physicsSteps, 1000);
  EXPECT_GE(trainer.Progress().updates, 3);
}

struct RefusedCheckpoint {
  const char* name;
  std::function<void(const fs::path&)> damage;
  PpoSettings settings;
  const char* message;  // found after "<file>: "
};

class RefusedCheckpoints : public ::testing::TestWithParam<RefusedCheckpoint> {};

TEST_P(RefusedCheckpoints, NameTheFileAndLeaveTheTrainerAsItWas) {
  const fs::path path = TempPath("refused.checkpoint");
  {
    Trainer source(CorridorBehaviour(), SmallSettings(), 2);
    ASSERT_TRUE(source.Train(CorridorTask(), 1, 300).Ok());
    ASSERT_TRUE(source.SaveCheckpoint(path).Ok());
  }
  GetParam().damage(path);
  Trainer target(CorridorBehaviour(), GetParam().settings, 4);
  const auto before = StateBytes(target);
  const Status result = target.LoadCheckpoint(path);
  fs::remove(path);
  ASSERT_FALSE(result.Ok());
  const std::string prefix = path.string() + ": ";
  EXPECT_EQ(result.ErrorMessage().substr(0, prefix.size()), prefix);
  EXPECT_NE(result.ErrorMessage().find(GetParam().message, prefix.size()), std::string::npos) << result.ErrorMessage();
  EXPECT_EQ(StateBytes(target), before);
  EXPECT_EQ(target.Progress().physicsSteps, 0);
}

PpoSettings WiderSettings() {
  PpoSettings s = SmallSettings();
  s.hiddenSizes = {32};
  return s;
}

void Truncate(const fs::path& path) { fs::resize_file(path, fs::file_size(path) - 4); }

// The last data are the episode window's lengths (F64): the final one becomes NaN.
void PoisonLastValue(const fs::path& path) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(-8, std::ios::end);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  file.write(reinterpret_cast<const char*>(&nan), 8);
}

const RefusedCheckpoint RefusedCheckpointCases[] = {
    {"OtherNetworkShape", [](const fs::path&) {}, WiderSettings(),
     "__metadata__.hiddenSizes: expected [32] as this trainer of \"Corridor\" has, got [16,16]"},
    {"Missing", [](const fs::path& p) { fs::remove(p); }, SmallSettings(), "cannot open: No such file or directory"},
    {"ADirectory",
     [](const fs::path& p) {
       fs::remove(p);
       fs::create_directory(p);
     },
     SmallSettings(), "expected a file, got a directory"},
    {"TruncatedData", Truncate, SmallSettings(), "episodes.length.data_offsets: expected a F64 tensor of "},
    {"NonFiniteValue", PoisonLastValue, SmallSettings(), "]: expected a finite number"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedCheckpoints, ::testing::ValuesIn(RefusedCheckpointCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The reward curve rises from an untrained policy's return to near the best within a set number of
// updates: a result, counted in updates. The duel-sized case gives every reward 20 times its
// size, as a duel's blows and outcomes are: with rewards normalised it learns in the same budget.
struct LearningCase {
  const char* name;
  CorridorTaskDef task;
  bool normaliseRewards;
};

class LearnsTheCorridor : public ::testing::TestWithParam<LearningCase> {};

TEST_P(LearnsTheCorridor, WithinABudgetOfUpdates) {
  constexpr int Updates = 40;
  PpoSettings settings = SmallSettings();
  settings.normaliseRewards = GetParam().normaliseRewards;
  Trainer trainer(CorridorBehaviour(), settings, 1);
  ASSERT_TRUE(trainer
                  .Train(CorridorTask(GetParam().task), 2, 1'000'000,
                         [&](const TrainingProgress& p) {
                           if (p.updates == Updates) trainer.RequestStop();
                         })
                  .Ok());
  const std::vector<UpdateRecord>& curve = trainer.RewardCurve();
  ASSERT_EQ(curve.size(), static_cast<std::size_t>(Updates));
  const double scale = GetParam().task.rewardScale;
  // A uniform policy returns about -0.5 here; the best return is 0.98 (two steps and a press).
  EXPECT_LT(curve.front().meanEpisodeReward, 0.3 * scale);
  double last = 0.0;
  int episodes = 0;
  for (std::size_t i = curve.size() - 5; i < curve.size(); ++i) {
    last += curve[i].meanEpisodeReward * curve[i].episodes;
    episodes += curve[i].episodes;
  }
  EXPECT_GT(last / episodes, 0.85 * scale);
  for (std::size_t i = 1; i < curve.size(); ++i) EXPECT_GT(curve[i].physicsSteps, curve[i - 1].physicsSteps);
  EXPECT_EQ(trainer.Progress().episodes, Trainer::EpisodeWindow);
  EXPECT_LT(trainer.Progress().meanEpisodeLength, 5.0);
}

const LearningCase LearningCases[] = {
    {"UnitRewards", {}, false},
    {"DuelSizedRewardsNormalised", {.rewardScale = 20.0f}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LearnsTheCorridor, ::testing::ValuesIn(LearningCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A coin shown to the agent at random; naming it earns 1. Episodes are cut after 4 decisions.
class CoinAgent : public Agent {
 protected:
  void OnEpisodeBegin() override {
    _decisions = 0;
    Flip();
  }
  void CollectObservations(VectorSensor& sensor) override { sensor.AddObservation(_coin == 0 ? -1.0f : 1.0f); }
  void OnActionReceived(const ActionBuffers& actions) override {
    AddReward(actions.DiscreteActions()[0] == _coin ? 1.0f : 0.0f);
    Flip();
    if (++_decisions == 4) EpisodeInterrupted();
  }

 private:
  void Flip() { _coin = engine::Application::Current().EngineRandom().Range(0, 2); }

  int _coin = 0;
  int _decisions = 0;
};

// Counts the world's physics steps towards the budget.
class StepCounter : public engine::IFrameSystem {
 public:
  explicit StepCounter(TrainingEnvironment& environment) : _environment(environment) {}
  void FixedStep(float) override { _environment.AddPhysicsSteps(1); }

 private:
  TrainingEnvironment& _environment;
};

// The game's own decision cycle in a headless world per thread: a requester asks at physics
// steps, the agent's decision blocks in the bridge until the trainer answers.
TEST(TrainerTest, TrainsAnAgentDrivenByItsWorldsDecisionRequester) {
  const BehaviourDescription coin{.name = "Coin", .observationSize = 1, .branchSizes = {2}};
  const auto environment = [&](TrainingEnvironment& env) {
    engine::Application app({.seed = env.Seed()});
    engine::GameObject& object = app.Scenes().CreateScene("Coin").CreateGameObject("Agent");
    object.AddComponent<BehaviourParameters>(coin);
    object.AddComponent<CoinAgent>().SetPolicy(env.Policy());
    object.AddComponent<DecisionRequester>(DecisionRequesterDef{.period = 2, .takeActionsBetweenDecisions = false});
    StepCounter counter(env);
    app.AddSystem(counter);
    while (!env.StopRequested()) app.Tick(1.0f / 60.0f);
    app.RemoveSystem(counter);
  };
  PpoSettings settings = SmallSettings();
  settings.rolloutSteps = 64;
  Trainer trainer(coin, settings, 8);
  ASSERT_TRUE(trainer.Train(environment, 2, 3000).Ok());
  const TrainingProgress progress = trainer.Progress();
  // One decision every second physics step in each world.
  EXPECT_NEAR(static_cast<double>(progress.decisions), 1500.0, 4.0);
  EXPECT_NEAR(progress.meanEpisodeLength, 4.0, 1e-9);
  // Guessing earns 2 per episode; the coin is in plain sight.
  EXPECT_GT(progress.meanEpisodeReward, 3.5);
}

// Scripted environments whose episodes have a known return and length: what the bridge is told
// must be credited to the right decisions and episodes.
struct EpisodeScript {
  const char* name;
  std::function<void(IPolicy& policy, ActionMask& mask)> episode;  // one episode, decisions and ends
  double reward;
  double length;
};

class EpisodeAccounting : public ::testing::TestWithParam<EpisodeScript> {};

TEST_P(EpisodeAccounting, CreditsRewardsToTheirDecisionsAndEpisodes) {
  Trainer trainer(CorridorBehaviour(), SmallSettings(), 1);
  const auto environment = [&](TrainingEnvironment& env) {
    ActionMask mask(CorridorBehaviour().branchSizes);
    while (!env.StopRequested()) {
      env.AddPhysicsSteps(1);
      GetParam().episode(*env.Policy(), mask);
    }
  };
  ASSERT_TRUE(trainer.Train(environment, 1, 400).Ok());
  const TrainingProgress progress = trainer.Progress();
  EXPECT_GE(progress.updates, 1);
  EXPECT_EQ(progress.episodes, Trainer::EpisodeWindow);
  EXPECT_NEAR(progress.meanEpisodeReward, GetParam().reward, 1e-6);
  EXPECT_NEAR(progress.meanEpisodeLength, GetParam().length, 1e-9);
}

const float ScriptObservations[3] = {0.0f, 1.0f, 0.5f};

Agent& ScriptAgent() {
  static Agent agent;  // the bridge never looks into it
  return agent;
}

void Decision(IPolicy& policy, const ActionMask& mask, float reward, bool start) {
  ActionBuffers actions(2);
  policy.Decide({ScriptAgent(), ScriptObservations, mask, reward, start}, actions);
}
void End(IPolicy& policy, float reward, EpisodeEndKind kind) {
  policy.OnEpisodeEnd({ScriptAgent(), ScriptObservations, reward, kind});
}

const EpisodeScript EpisodeScripts[] = {
    {"TerminatedAfterTwoDecisions",
     [](IPolicy& p, ActionMask& m) {
       Decision(p, m, 0.0f, true);
       Decision(p, m, 0.5f, false);
       End(p, 0.25f, EpisodeEndKind::Terminated);
     },
     0.75, 2.0},
    // What was added before the first decision belongs to no decision.
    {"RewardBeforeTheFirstDecisionIsDropped",
     [](IPolicy& p, ActionMask& m) {
       Decision(p, m, 5.0f, true);
       End(p, 1.0f, EpisodeEndKind::Truncated);
     },
     1.0, 1.0},
    // A new episode without an end: the old one stops at its last decision.
    {"NewEpisodeWithoutAnEnd",
     [](IPolicy& p, ActionMask& m) {
       Decision(p, m, 0.0f, true);
       Decision(p, m, 1.0f, false);
     },
     1.0, 2.0},
    // An end with no decision since the last one has nothing to credit.
    {"SecondEndIsIgnored",
     [](IPolicy& p, ActionMask& m) {
       Decision(p, m, 0.0f, true);
       End(p, 0.5f, EpisodeEndKind::Terminated);
       End(p, 7.0f, EpisodeEndKind::Terminated);
     },
     0.5, 1.0},
};

INSTANTIATE_TEST_SUITE_P(Cases, EpisodeAccounting, ::testing::ValuesIn(EpisodeScripts),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailingRun {
  const char* name;
  Trainer::EnvironmentFunction environment;
  int environments;
  const char* error;    // empty: training succeeds
  const char* warning;  // expected once, or empty
  int threads = 0;      // environments stepping at once (0: all)
};

class FailingRuns : public ::testing::TestWithParam<FailingRun> {};

TEST_P(FailingRuns, AreReportedAndNeverHang) {
  engine::LogCapture log;
  Trainer trainer(CorridorBehaviour(), SmallSettings(), 1);
  const Status result = trainer.Train(GetParam().environment, GetParam().environments, 400, {}, GetParam().threads);
  if (std::string(GetParam().error).empty()) {
    EXPECT_TRUE(result.Ok()) << result.ErrorMessage();
    EXPECT_EQ(trainer.Progress().physicsSteps, 400);
  } else {
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.ErrorMessage(), GetParam().error);
  }
  if (std::string(GetParam().warning).empty())
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
  else
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, GetParam().warning), 1);
}

const FailingRun FailingRunCases[] = {
    {"EnvironmentThrows",
     [](TrainingEnvironment& env) {
       if (env.Index() == 1) throw std::runtime_error("arena failed to load");
       CorridorTask()(env);
     },
     2, "training environment 1 failed: arena failed to load", ""},
    {"EveryEnvironmentReturnsEarly", [](TrainingEnvironment& env) { env.AddPhysicsSteps(10); }, 2,
     "every training environment returned before the budget of 400 physics steps was reached (at 20)", ""},
    // The other environment carries on alone to the budget.
    {"OneEnvironmentReturnsEarly",
     [](TrainingEnvironment& env) {
       if (env.Index() == 0) CorridorTask()(env);
     },
     2, "", "training environment 1 returned before the budget was reached; training goes on without it"},
    // Never decides: only the budget can end the run.
    {"EnvironmentNeverDecides",
     [](TrainingEnvironment& env) {
       while (!env.StopRequested()) env.AddPhysicsSteps(1);
     },
     1, "", ""},
    // One thread for three: the others wait for their turns while the first fails or leaves.
    {"FirstOfThreeThrowsWhileTheOthersWaitForATurn",
     [](TrainingEnvironment& env) {
       if (env.Index() == 0) throw std::runtime_error("arena failed to load");
       CorridorTask()(env);
     },
     3, "training environment 0 failed: arena failed to load", "", 1},
    {"LastOfThreeThrowsOnceTheOthersHandItATurn",
     [](TrainingEnvironment& env) {
       if (env.Index() == 2) throw std::runtime_error("arena failed to load");
       CorridorTask()(env);
     },
     3, "training environment 2 failed: arena failed to load", "", 1},
    {"OneOfThreeReturnsEarlyAndHandsOnItsTurn",
     [](TrainingEnvironment& env) {
       if (env.Index() != 1) CorridorTask()(env);
     },
     3, "", "training environment 1 returned before the budget was reached; training goes on without it", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, FailingRuns, ::testing::ValuesIn(FailingRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PpoSettingsTest, RefusesSettingsThatCannotTrain) {
  struct Case {
    std::function<void(PpoSettings&)> edit;
    const char* message;
  };
  const Case cases[] = {
      {[](PpoSettings& s) { s.minibatchSize = 0; },
       "ppo settings: minibatchSize: expected an integer of at least 1, got 0"},
      {[](PpoSettings& s) { s.clipRange = 1.5f; }, "ppo settings: clipRange: expected a number in (0, 1), got 1.5"},
      {[](PpoSettings& s) {
         s.hiddenSizes = {64, 0};
       },
       "ppo settings: hiddenSizes: expected widths from 1 to 65536, got 0"},
      {[](PpoSettings& s) { s.gamma = -0.1f; }, "ppo settings: gamma: expected a number from 0 to 1, got -0.1"},
  };
  EXPECT_TRUE(PpoSettings{}.Validate().Ok());
  for (const Case& c : cases) {
    PpoSettings settings;
    c.edit(settings);
    const Status result = settings.Validate();
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.ErrorMessage(), c.message);
  }
}

}  // namespace
}  // namespace ragduel::testing
