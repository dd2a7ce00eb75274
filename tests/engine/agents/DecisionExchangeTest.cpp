// The hand-off between environment threads and the trainer's thread, in scripted orders: after
// each step of a script the trainer's wake condition is checked against what it should be, so
// a wake the trainer would miss (it then sleeps for ever while an environment waits for it) fails
// here instead of hanging a training run now and then.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/agents/Agents.h"
#include "engine/agents/detail/DecisionExchange.h"

namespace ragduel::testing {
namespace {

using namespace engine::agents;
using detail::DecisionExchange;

constexpr int Environments = 3;
constexpr std::int64_t Budget = 30;  // 10 physics steps each
const std::vector<int> Branches{3, 2};

enum class Event {
  Held,      // decides and is held back: the answer declines
  Answered,  // decides and is answered at once
  Finished,  // runs its whole allowance and returns
  Early,     // returns after 4 of its 10 steps
  Failed,    // throws
};

struct Step {
  int environment;
  Event event;
  bool due;  // the trainer has work once this step is done
};

struct Script {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::int64_t> allowances;  // afterwards
};

std::vector<int> Chosen(const ActionBuffers& actions) {
  return {actions.DiscreteActions().begin(), actions.DiscreteActions().end()};
}

void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

// One environment's decision on a thread of its own: held back, it waits in Decide until the
// trainer releases it.
struct Decider {
  ActionBuffers actions{Branches.size()};
  std::thread thread;
};

class ScriptedExchange : public ::testing::TestWithParam<Script> {
 protected:
  ScriptedExchange()
      : _exchange(Environments, 2, Branches, Budget, [this](int index) {
          ++_asked[index];
          if (!_answerAtOnce[index]) return false;
          _exchange.Slot(index).actions = {2, 1};
          return true;
        }) {}

  ~ScriptedExchange() override {
    _exchange.RequestStop();
    for (auto& decider : _deciders)
      if (decider && decider->thread.joinable()) decider->thread.join();
  }

  // Returns once the decision is answered, or is held back and waiting.
  void Decide(int index, bool answerAtOnce) {
    _answerAtOnce[index] = answerAtOnce;
    const int asked = _asked[index].load();
    auto decider = std::make_unique<Decider>();
    Decider* raw = decider.get();
    raw->thread = std::thread([this, raw, index] {
      const ActionMask mask(Branches);
      const float observations[2] = {0.5f, -0.5f};
      _exchange.Decide(index, {_agent, observations, mask, 0.0f, false}, raw->actions);
    });
    while (_asked[index].load() == asked) std::this_thread::yield();
    if (answerAtOnce) {
      raw->thread.join();
      EXPECT_EQ(Chosen(raw->actions), (std::vector<int>{2, 1}));
    }
    // A held-back decider keeps the lock from its answer until it waits: the trainer's side
    // sees it only then.
    _deciders[index] = std::move(decider);
  }

  void Apply(const Step& step) {
    switch (step.event) {
      case Event::Held:
        Decide(step.environment, false);
        break;
      case Event::Answered:
        Decide(step.environment, true);
        break;
      case Event::Finished:
        _exchange.AddPhysicsSteps(step.environment, _exchange.Slot(step.environment).allowance.load());
        ASSERT_TRUE(_exchange.StopRequested(step.environment));
        _exchange.Finish(step.environment, "");
        break;
      case Event::Early:
        _exchange.AddPhysicsSteps(step.environment, 4);
        _exchange.Finish(step.environment, "");
        break;
      case Event::Failed:
        _exchange.Finish(step.environment, "arena failed to load");
        break;
    }
  }

  DecisionExchange _exchange;
  Agent _agent;
  std::atomic<int> _asked[Environments]{};
  std::atomic<bool> _answerAtOnce[Environments]{};
  std::unique_ptr<Decider> _deciders[Environments];
};

TEST_P(ScriptedExchange, WakesTheTrainerExactlyWhenItHasWork) {
  const Script& script = GetParam();
  for (std::size_t k = 0; k < script.steps.size(); ++k) {
    const Step& step = script.steps[k];
    Apply(step);
    // No waiting: the condition is looked at once, as a wake-up would.
    const auto lock = _exchange.Wait(std::chrono::milliseconds(0));
    EXPECT_EQ(_exchange.Due(), step.due) << "after step " << k + 1;
  }
  for (int i = 0; i < Environments; ++i)
    EXPECT_EQ(_exchange.Slot(i).allowance.load(), script.allowances[static_cast<std::size_t>(i)])
        << "environment " << i;

  // The trainer answers whoever is held back; each leaves Decide with its own answer.
  {
    const auto lock = _exchange.Wait(std::chrono::milliseconds(0));
    for (int i = 0; i < Environments; ++i)
      if (_exchange.Slot(i).pending) {
        _exchange.Slot(i).actions = {1, i % 2};
        _exchange.Release(i);
      }
  }
  for (int i = 0; i < Environments; ++i) {
    Decider* decider = _deciders[i].get();
    if (!decider || !decider->thread.joinable()) continue;
    decider->thread.join();
    EXPECT_EQ(Chosen(decider->actions), (std::vector<int>{1, i % 2})) << "environment " << i;
  }
}

const Script Scripts[] = {
    // The others stop at their shares, one after the other, while the first waits: the last
    // to stop completes the rollout.
    {"HeldBackWhileTheOthersStopAtTheirShares",
     {{0, Event::Held, false}, {1, Event::Finished, false}, {2, Event::Finished, true}},
     {10, 10, 10}},
    {"TheOthersStopBeforeTheLastIsHeldBack",
     {{1, Event::Finished, false}, {2, Event::Finished, false}, {0, Event::Held, true}},
     {10, 10, 10}},
    {"EveryOneHeldBack", {{0, Event::Held, false}, {2, Event::Held, false}, {1, Event::Held, true}}, {10, 10, 10}},
    {"HeldBackAndStoppedMixed",
     {{2, Event::Held, false}, {0, Event::Finished, false}, {1, Event::Held, true}},
     {10, 10, 10}},
    // Answered decisions are none of the trainer's business.
    {"AnsweredDecisionsLeaveTheTrainerAsleep",
     {{0, Event::Answered, false}, {1, Event::Answered, false}, {2, Event::Answered, false}, {0, Event::Held, false}},
     {10, 10, 10}},
    // What an early return leaves goes to the others, the held-back one included.
    {"ReturnsEarlyWhileAnotherIsHeldBack",
     {{0, Event::Held, false}, {1, Event::Early, false}, {2, Event::Finished, true}},
     {13, 4, 13}},
    // A failed one leaves its steps too (the run ends anyway).
    {"AFailureWakesTheTrainerWhileAnotherIsHeldBack", {{0, Event::Held, false}, {1, Event::Failed, true}}, {15, 0, 15}},
    {"EveryOneStops",
     {{0, Event::Finished, false}, {1, Event::Finished, false}, {2, Event::Finished, true}},
     {10, 10, 10}},
};

INSTANTIATE_TEST_SUITE_P(Orders, ScriptedExchange, ::testing::ValuesIn(Scripts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::testing
