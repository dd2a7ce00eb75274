#pragma once
// Task<T>: an eagerly started C++20 coroutine, resumed on the main thread by the frame loop.
//
// - A task runs synchronously until its first wait; awaiting a finished task does not suspend.
// - Flows are never cancelled. A member coroutine of an Object (a component's `Task<> Run()`)
//   keeps that object's memory alive while it is suspended: if the object is destroyed meanwhile,
//   the task resumes, sees it destroyed through IsDestroyed()/Ref, and finishes. A coroutine
//   lambda does not keep what it captures alive: use member coroutines for flows of components.
// - An exception nobody observes (a forgotten task, or one whose handle was dropped without being
//   awaited) is logged at error level, never lost.
// - Waits: NextFrame() resumes at the next frame update; Delay(s) counts scaled time at frame
//   updates (frozen at time scale 0); WaitUntil/WaitWhile test their predicate at each frame
//   update (and once at the call, which does not suspend when it already holds).
// - When the application goes away, frames still suspended are destroyed (their locals run their
//   destructors); nothing resumes into freed memory.
// - GCC 12 destroys a lambda written inside a co_await expression twice: a capture that owns
//   something (a shared_ptr) is then released twice. Name the lambda first:
//     auto ready = [state] { return state->done; };
//     co_await WaitUntil(ready);
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace ragduel::engine {

template <class T = void>
class Task;
template <class T = void>
class CompletionSource;

namespace detail {

struct TaskStateBase {
  bool done = false;
  std::exception_ptr error;
  bool observed = false;  // an awaiter has taken (or will take) the outcome
  int handles = 0;        // Task objects still referring to this state
  std::vector<std::coroutine_handle<>> continuations;

  void Finish();  // marks done and resumes the awaiters in order
  void ReportIfLost() const;
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Every live coroutine frame of one application, so teardown can destroy those still suspended.
struct PromiseBase;
class FrameRegistry {
 public:
  ~FrameRegistry();  // destroys every frame still registered
  void Add(PromiseBase& promise);
  void Remove(PromiseBase& promise);
  std::size_t Count() const { return _count; }

 private:
  PromiseBase* _head = nullptr;
  std::size_t _count = 0;
};
FrameRegistry* CurrentFrameRegistry();
void SetCurrentFrameRegistry(FrameRegistry* registry);

struct PromiseBase {
  PromiseBase();
  ~PromiseBase();
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;

  std::suspend_never initial_suspend() noexcept { return {}; }

  std::shared_ptr<Object> keepAlive;  // the object whose member coroutine this is
  std::coroutine_handle<> frame;
  FrameRegistry* registry = nullptr;
  PromiseBase* prev = nullptr;
  PromiseBase* next = nullptr;
};

// Destroys the finished frame, then hands control to the first awaiter (symmetric transfer).
template <class T>
struct FinalAwaiter {
  std::shared_ptr<TaskState<T>> state;
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> finished) noexcept {
    auto keep = std::move(state);
    finished.destroy();  // `this` lives in the frame: nothing of it is touched past here
    keep->done = true;
    if (keep->continuations.empty()) {
      keep->ReportIfLost();
      return std::noop_coroutine();
    }
    if (keep->continuations.size() == 1) {
      auto next = keep->continuations.front();
      keep->continuations.clear();
      return next;
    }
    keep->Finish();
    return std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

template <class T>
struct Promise;

// Picks the Object overload for scene objects; anything else (a lambda's closure, which is still
// incomplete inside its own body) takes the void one.
inline std::shared_ptr<Object> KeepAliveOf(Object* object) { return object->KeepAlive(); }
inline std::shared_ptr<Object> KeepAliveOf(const volatile void*) { return nullptr; }

template <class T>
struct PromiseResult {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  template <class U>
  void return_value(U&& value) {
    state->value.emplace(std::forward<U>(value));
  }
};
template <>
struct PromiseResult<void> {
  std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
  void return_void() {}
};

template <class T>
struct Promise : PromiseBase, PromiseResult<T> {
  Promise() = default;
  // The first parameter of a member coroutine is its object; an Object's memory is kept alive.
  template <class Self, class... A>
  explicit Promise(Self& self, A&...) {
    keepAlive = KeepAliveOf(std::addressof(self));
  }
  Task<T> get_return_object();
  FinalAwaiter<T> final_suspend() noexcept { return {this->state}; }
  void unhandled_exception() { this->state->error = std::current_exception(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {
    if (_state) ++_state->handles;
  }
  Task(const Task& other) : Task(other._state) {}
  Task(Task&& other) noexcept : _state(std::move(other._state)) {}
  Task& operator=(Task other) noexcept {
    std::swap(_state, other._state);
    return *this;
  }
  ~Task() { Release(); }

  bool IsValid() const { return _state != nullptr; }
  bool IsDone() const { return _state && _state->done; }
  bool IsFaulted() const { return IsDone() && _state->error; }

  // Lets the task run on its own; an exception it ends with is logged.
  void Forget() { Release(); }

  // The outcome of a finished task (rethrows its exception).
  decltype(auto) Result() const {
    RAGDUEL_ASSERT(IsDone(), "Result() of an unfinished task");
    _state->observed = true;
    if (_state->error) std::rethrow_exception(_state->error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*_state->value);
  }

  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<detail::TaskState<T>> state;
      bool await_ready() const noexcept { return state->done; }
      void await_suspend(std::coroutine_handle<> awaiting) {
        state->observed = true;
        state->continuations.push_back(awaiting);
      }
      T await_resume() const {
        state->observed = true;
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return *state->value;
      }
    };
    RAGDUEL_ASSERT(_state, "awaiting an empty task");
    return Awaiter{_state};
  }

 private:
  void Release() {
    if (!_state) return;
    auto state = std::move(_state);
    if (--state->handles == 0 && state->done) state->ReportIfLost();
  }
  std::shared_ptr<detail::TaskState<T>> _state;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
  frame = std::coroutine_handle<Promise<T>>::from_promise(*this);
  return Task<T>(this->state);
}

// A task completed by hand: SetResult resumes its awaiters at once, in the order they awaited.
template <class T>
class CompletionSource {
 public:
  CompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}
  Task<T> GetTask() const { return Task<T>(_state); }
  bool IsDone() const { return _state->done; }

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool TrySetResult(U value) {
    if (_state->done) return false;
    _state->value.emplace(std::move(value));
    _state->Finish();
    return true;
  }
  bool TrySetResult()
    requires std::is_void_v<T>
  {
    if (_state->done) return false;
    _state->Finish();
    return true;
  }
  bool TrySetException(std::exception_ptr error) {
    if (_state->done) return false;
    _state->error = std::move(error);
    _state->Finish();
    return true;
  }

 private:
  std::shared_ptr<detail::TaskState<T>> _state;
};

Task<> CompletedTask();
template <class T>
Task<T> FromResult(T value) {
  CompletionSource<T> source;
  source.TrySetResult(std::move(value));
  return source.GetTask();
}

// Awaitables resumed by the current application's scheduler at frame updates.
namespace detail {
class FrameWait {
 public:
  virtual ~FrameWait() = default;
  // Called once per frame update with that frame's scaled delta; true when the wait is over.
  virtual bool Poll(float deltaTime) = 0;
  bool await_ready();
  void await_suspend(std::coroutine_handle<> awaiting);
  void await_resume() const {
    if (error) std::rethrow_exception(error);
  }
  std::exception_ptr error;

 protected:
  virtual bool ReadyAtOnce() { return false; }
};
}  // namespace detail

struct NextFrameAwaiter final : detail::FrameWait {
  bool Poll(float) override { return true; }
};
struct DelayAwaiter final : detail::FrameWait {
  explicit DelayAwaiter(float s) : seconds(s) {}
  bool Poll(float deltaTime) override {
    elapsed += deltaTime;
    return elapsed >= seconds;
  }
  double seconds;
  double elapsed = 0.0;  // summed in double so 30 frames of 1/60 s do reach 0.5 s
};
struct PredicateAwaiter final : detail::FrameWait {
  PredicateAwaiter(std::function<bool()> p, bool until) : predicate(std::move(p)), waitUntil(until) {}
  bool Poll(float) override { return predicate() == waitUntil; }
  bool ReadyAtOnce() override { return predicate() == waitUntil; }
  std::function<bool()> predicate;
  bool waitUntil;
};

inline NextFrameAwaiter NextFrame() { return {}; }
// Scaled game time, counted at frame updates from the next one on.
inline DelayAwaiter Delay(float seconds) { return DelayAwaiter(seconds); }
inline PredicateAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate), true}; }
inline PredicateAwaiter WaitWhile(std::function<bool()> predicate) { return {std::move(predicate), false}; }

// Resumes suspended waits of one application at its frame updates, in the order they began.
class TaskScheduler {
 public:
  TaskScheduler() = default;
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  void Add(detail::FrameWait& wait, std::coroutine_handle<> handle);
  // One frame update: polls every wait registered before this call.
  void ResumeFrame(float deltaTime);
  std::size_t PendingCount() const { return _waits.size(); }
  // Forgets every wait (teardown: the frames themselves are destroyed by their registry).
  void Clear() { _waits.clear(); }

 private:
  struct Entry {
    detail::FrameWait* wait;  // lives in the suspended frame
    std::coroutine_handle<> handle;
  };
  std::vector<Entry> _waits;
};

}  // namespace ragduel::engine
