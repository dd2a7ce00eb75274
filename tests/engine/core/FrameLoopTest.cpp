/*
 * Drives the app frame by frame with chosen frame lengths and checks how time turns into fixed
 * steps, how the clocks advance and in which order the phases of a frame run. Small components and
 * a frame system count or journal their calls, and the tests compare the result with the time fed
 * in.
 */
#include <gtest/gtest.h>

#include "support/Fixtures.h"

namespace ragduel::engine {
namespace {

using testing::AppFixture;

class StepCounter : public Component {
 public:
  int fixedSteps = 0;
  int updates = 0;
  float lastFixedDelta = 0.0f;

 protected:
  void FixedUpdate() override {
    ++fixedSteps;
    // Read inside the hook because DeltaTime gives the fixed step there, 0.02, and not the length
    // of the frame.
    lastFixedDelta = Time::DeltaTime();
  }
  void Update() override { ++updates; }
};

struct AccumulatorCase {
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedStepTest : public AppFixture, public ::testing::WithParamInterface<AccumulatorCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
  const auto& c = GetParam();
  auto& counter = Create().AddComponent<StepCounter>();
  Time::SetTimeScale(c.timeScale);
  Tick(c.frames);  // 1/60 s each
  EXPECT_EQ(counter.fixedSteps, c.expectedSteps);
  EXPECT_EQ(counter.updates, c.frames);
  // At time scale 0 no step runs, so the recorded delta is still its initial zero.
  if (c.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.02f);
  }
  EXPECT_NEAR(Time::GameTime(), c.frames / 60.0 * c.timeScale, 1e-4);
  EXPECT_NEAR(Time::UnscaledTime(), c.frames / 60.0, 1e-4);
}

// 60 frames of 1/60 s: 1 s of scaled time gives 50 steps; 0.25 s gives 12 (0.24 s stepped, the
// rest carried); none at time scale 0.
INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepTest,
                         ::testing::Values(AccumulatorCase{1.0f, 60, 50}, AccumulatorCase{0.25f, 60, 12},
                                           AccumulatorCase{0.0f, 60, 0}, AccumulatorCase{1.0f, 3, 2}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // scale is written as a whole percentage: 0.25 becomes "scale25".
                           return "scale" + std::to_string(static_cast<int>(info.param.timeScale * 100)) + "_frames" +
                                  std::to_string(info.param.frames);
                         });

TEST_F(AppFixture, LongFrameIsCappedAndDeltaFollowsScale) {
  Time::SetTimeScale(0.5f);
  // The 10 s frame is cut to 1/3 s before scaling, so half speed gives 1/6 s. A negative scale,
  // tried below, is raised to zero.
  Tick(1, 10.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 6.0f);
  Time::SetTimeScale(-1.0f);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(AppFixture, HeadlessRealtimeClockAdvancesByUnscaledDelta) {
  Time::SetTimeScale(0.0f);
  HeadlessRunOptions options;
  options.frames = 30;
  EXPECT_EQ(RunHeadless(*app, options), 30);
  // 30 frames of 1/60 s make 0.5 s. The realtime clock moves although the scale is 0, while game
  // time stands still.
  EXPECT_NEAR(Time::Now(), 0.5, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 30);
  EXPECT_EQ(Time::GameTime(), 0.0);
}

class OrderProbe : public IFrameSystem {
 public:
  std::vector<std::string>* journal;
  void PreFrame() override { journal->push_back("input"); }
  void FixedStep(float) override { journal->push_back("physics"); }
  void AfterFixedStep() override { journal->push_back("contacts"); }
  void Render() override { journal->push_back("render"); }
};

class OrderComponent : public Component {
 public:
  std::vector<std::string>* journal;

 protected:
  void FixedUpdate() override { journal->push_back("FixedUpdate"); }
  void Update() override {
    journal->push_back("Update");
    // The journal is passed as a parameter, not captured: parameters are copied into the
    // coroutine, whereas the lambda object with its captures is gone when the task resumes.
    [](std::vector<std::string>* j) -> Task<> {
      co_await NextFrame();
      j->push_back("task");
    }(journal).Forget();
  }
  void LateUpdate() override { journal->push_back("LateUpdate"); }
};

TEST_F(AppFixture, FramePhasesRunInOrder) {
  std::vector<std::string> journal;
  OrderProbe system;
  system.journal = &journal;
  app->AddSystem(system);
  Create().AddComponent<OrderComponent>().journal = &journal;
  // This frame gets the start of the component over and leaves a task waiting. That task is the
  // "task" entry of the next frame, resumed between Update and LateUpdate.
  Tick(1, 0.02f);
  journal.clear();
  Tick(1, 0.02f);
  // The probe is a local that ends before the app does, so it must be unregistered here.
  app->RemoveSystem(system);
  EXPECT_EQ(journal, (std::vector<std::string>{"input", "FixedUpdate", "physics", "contacts", "Update", "task",
                                               "LateUpdate", "render"}));
}

}  // namespace
}  // namespace ragduel::engine
