// The background trainer: a run trains on its own threads while frames go on, hands its policy to
// the agent only when it has ended, and can be cancelled with nothing swapped in. The hand-off is
// checked by the trainer's own protocol: while an environment is held inside its run, frames still
// tick and poll (a poll that waited for the trainer would never return).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/agents/CorridorTask.h"
#include "support/Fixtures.h"
#include "workshop/BackgroundTrainer.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using workshop::BackgroundTrainer;
using workshop::TrainingState;

agents::PpoSettings SmallSettings() {
  agents::PpoSettings settings;
  settings.hiddenSizes = {8};
  settings.rolloutSteps = 64;
  settings.minibatchSize = 32;
  settings.epochs = 2;
  return settings;
}

class BackgroundTrainerTest : public AppFixture {
 protected:
  BackgroundTrainer& Make(agents::Trainer::EnvironmentFunction environment, std::int64_t budget) {
    parameters = &Create("Agent").AddComponent<agents::BehaviourParameters>(agents::CorridorBehaviour());
    return Create("Trainer").AddComponent<BackgroundTrainer>(
        workshop::BackgroundTrainerDef{.target = parameters,
                                       .environment = std::move(environment),
                                       .settings = SmallSettings(),
                                       .environmentCount = 2,
                                       .physicsStepBudget = budget,
                                       .seed = 7});
  }
  // Frames until the run has ended (the test program's time limit stops a run that never does).
  void TickUntilEnded(BackgroundTrainer& trainer) {
    while (trainer.State() == TrainingState::Running || trainer.State() == TrainingState::Cancelling) {
      Tick();
      std::this_thread::yield();
    }
  }
  agents::BehaviourParameters* parameters = nullptr;
};

TEST_F(BackgroundTrainerTest, AFinishedRunSwapsItsPolicyIntoTheAgent) {
  BackgroundTrainer& trainer = Make(agents::CorridorTask(), 1200);
  std::vector<TrainingState> states;
  trainer.OnStateChanged.Subscribe([&](TrainingState state) { states.push_back(state); });
  ASSERT_TRUE(trainer.Begin());
  EXPECT_FALSE(trainer.Begin());  // one run at a time
  TickUntilEnded(trainer);
  EXPECT_EQ(states, (std::vector<TrainingState>{TrainingState::Running, TrainingState::Finished}));
  ASSERT_TRUE(trainer.LastModel());
  EXPECT_EQ(parameters->Model(), trainer.LastModel());
  EXPECT_GE(trainer.PhysicsSteps(), 1200 - 200);  // the last update's count (the final rollout is dropped)
  EXPECT_FLOAT_EQ(trainer.Progress(), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Info,
                      "Trained policy swapped in after " + std::to_string(trainer.PhysicsSteps()) + " physics steps"),
            1);
  // A second run starts afresh.
  ASSERT_TRUE(trainer.Begin());
  TickUntilEnded(trainer);
  EXPECT_EQ(trainer.State(), TrainingState::Finished);
}

TEST_F(BackgroundTrainerTest, FramesGoOnWhileTheTrainerIsBusyAndACancelSwapsNothingIn) {
  // Each environment holds inside its run until the main thread lets it go; it stops when asked.
  std::atomic<bool> released{false};
  std::atomic<int> entered{0};
  BackgroundTrainer& trainer = Make(
      [&](agents::TrainingEnvironment& environment) {
        environment.AddPhysicsSteps(5);
        ++entered;
        while (!released && !environment.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      1000000);
  ASSERT_TRUE(trainer.Begin());
  while (entered < 2) std::this_thread::yield();
  // Both environments are held: every frame's poll returns at once and changes nothing.
  const std::int64_t frameBefore = Time::FrameCount();
  Tick(30);
  EXPECT_EQ(Time::FrameCount(), frameBefore + 30);
  EXPECT_EQ(trainer.State(), TrainingState::Running);
  EXPECT_EQ(parameters->Model(), nullptr);
  EXPECT_EQ(trainer.PhysicsSteps(), 10);  // counted live, long before the trainer's first update

  trainer.Cancel();
  EXPECT_EQ(trainer.State(), TrainingState::Cancelling);
  TickUntilEnded(trainer);
  EXPECT_EQ(trainer.State(), TrainingState::Cancelled);
  EXPECT_EQ(parameters->Model(), nullptr);
  EXPECT_EQ(trainer.LastModel(), nullptr);
  EXPECT_TRUE(log.Contains("Training cancelled"));
  released = true;
}

TEST_F(BackgroundTrainerTest, ARunThatFailsSaysWhyAndLeavesTheAgentAsItWas) {
  BackgroundTrainer& trainer =
      Make([](agents::TrainingEnvironment&) { throw std::runtime_error("the arena would not load"); }, 1000);
  ASSERT_TRUE(trainer.Begin());
  TickUntilEnded(trainer);
  EXPECT_EQ(trainer.State(), TrainingState::Failed);
  EXPECT_NE(trainer.ErrorText().find("the arena would not load"), std::string::npos) << trainer.ErrorText();
  EXPECT_EQ(parameters->Model(), nullptr);
  log.Clear();
}

TEST_F(BackgroundTrainerTest, DestroyingItMidRunStopsTheTrainer) {
  BackgroundTrainer& trainer = Make(
      [](agents::TrainingEnvironment& environment) {
        while (!environment.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      1000000);
  ASSERT_TRUE(trainer.Begin());
  Destroy(trainer.GetGameObject());
  Tick();  // destruction at the end of the frame joins the threads
  SUCCEED();
}

}  // namespace
}  // namespace ragduel::testing
