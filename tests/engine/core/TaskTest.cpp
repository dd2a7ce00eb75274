#include <gtest/gtest.h>

#include <stdexcept>

#include "support/Fixtures.h"

namespace ragduel::engine {
namespace {

using testing::AppFixture;
using TaskTest = AppFixture;

// A flow that outlives its owner: the typical "wait, then touch my own state" of a component.
class Waiter : public Component {
 public:
  int* finished = nullptr;
  bool sawDestroyed = false;
  std::vector<int> payload = std::vector<int>(64, 7);  // heap memory that must stay valid

  Task<> WaitThenTouch(float seconds) {
    co_await Delay(seconds);
    sawDestroyed = IsDestroyed();
    payload[0] += 1;  // touches the component's own memory after it was destroyed
    ++*finished;
  }
};

TEST_F(TaskTest, TaskOfDestroyedOwnerResumesSafelyAndSeesItAsNone) {
  int finished = 0;
  auto& object = Create();
  auto& waiter = object.AddComponent<Waiter>();
  waiter.finished = &finished;
  Ref<Waiter> ref(waiter);
  auto task = waiter.WaitThenTouch(0.1f);
  Destroy(object);
  Tick();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(task.IsDone());
  Tick(10);
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(finished, 1);
}

TEST_F(TaskTest, DelayCountsScaledTimeAndFreezesAtTimeScaleZero) {
  int finished = 0;
  auto flow = [](int* done) -> Task<> {
    co_await Delay(0.5f);
    ++*done;
  };
  auto task = flow(&finished);
  Tick(29);  // 0.483 s
  EXPECT_EQ(finished, 0);
  Time::SetTimeScale(0.0f);
  Tick(600);
  EXPECT_EQ(finished, 0);
  Time::SetTimeScale(1.0f);
  Tick(1);  // the 30th counted frame reaches 0.5 s
  EXPECT_EQ(finished, 1);
}

TEST_F(TaskTest, WaitUntilAndWhileTestAtFrameUpdatesAndNotWhenAlreadyTrue) {
  bool open = false;
  std::vector<std::string> journal;
  auto flow = [](bool* gate, std::vector<std::string>* j) -> Task<> {
    co_await WaitUntil([gate] { return *gate; });
    j->push_back("until");
    co_await WaitWhile([gate] { return !*gate; });  // already over: no frame passes
    j->push_back("while");
  };
  auto task = flow(&open, &journal);
  Tick(3);
  EXPECT_TRUE(journal.empty());
  open = true;
  EXPECT_TRUE(journal.empty());  // tested only at frame updates
  Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"until", "while"}));
  EXPECT_TRUE(task.IsDone());
}

Task<int> Doubled(CompletionSource<int>& source) { co_return 2 * co_await source.GetTask(); }

TEST_F(TaskTest, CompletionSourceResumesAwaitersInOrderWithTheValue) {
  CompletionSource<int> source;
  std::vector<int> seen;
  auto first = Doubled(source);
  auto second = [](CompletionSource<int>& s, std::vector<int>* out) -> Task<> { out->push_back(co_await s.GetTask()); }(
      source, &seen);
  auto chained = [](Task<int> inner, std::vector<int>* out) -> Task<> { out->push_back(co_await inner); }(
      std::move(first), &seen);
  EXPECT_TRUE(source.TrySetResult(21));
  EXPECT_FALSE(source.TrySetResult(5));
  EXPECT_EQ(seen, (std::vector<int>{42, 21}));  // "first" awaited before "second"
  EXPECT_TRUE(chained.IsDone());
}

TEST_F(TaskTest, ExceptionReachesAwaiterOrIsLoggedWhenNobodyObservesIt) {
  auto failing = []() -> Task<int> {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  // Awaited: the awaiter receives it, nothing is logged.
  std::string caught;
  [](Task<int> inner, std::string* out) -> Task<> {
    try {
      co_await inner;
    } catch (const std::exception& e) {
      *out = e.what();
    }
  }(failing(), &caught)
                                                .Forget();
  // Forgotten: logged once.
  failing().Forget();
  Tick();
  EXPECT_EQ(caught, "boom");
  EXPECT_EQ(log.Count(LogLevel::Error, "Unobserved task exception: boom"), 1);
  // Dropped without awaiting after it failed: logged when the handle goes.
  {
    auto kept = failing();
    Tick();
  }
  EXPECT_EQ(log.Count(LogLevel::Error, "Unobserved task exception: boom"), 2);
}

TEST_F(TaskTest, SuspendedFramesAreDestroyedWithTheApplication) {
  struct Flag {
    bool* destroyed;
    ~Flag() { *destroyed = true; }
  };
  bool destroyed = false;
  [](bool* d) -> Task<> {
    Flag flag{d};
    co_await WaitUntil([] { return false; });
  }(&destroyed)
                     .Forget();
  Tick(2);
  EXPECT_FALSE(destroyed);
  app.reset();
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace ragduel::engine
