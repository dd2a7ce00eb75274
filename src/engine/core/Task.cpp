/*
 * Drives coroutine tasks: a finished state resumes its awaiters, and a scheduler polls frame waits
 * until they are ready. A suspended wait joins the current application's scheduler, and
 * ResumeFrame() polls it once per call. Promises also join the thread's current registry, so that
 * frames still unfinished when the registry ends are destroyed with it.
 */
#include "engine/core/Task.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace ragduel::engine {
namespace detail {
namespace {
thread_local FrameRegistry* currentRegistry = nullptr;

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

void TaskStateBase::Finish() {
  done = true;
  // Awaiters resumed here may await this state again; take the list first.
  auto waiting = std::move(continuations);
  continuations.clear();
  for (auto handle : waiting) handle.resume();
  // `waiting` still holds the resumed handles, so it is empty only if nobody awaited. After
  // resuming awaiters the state is not touched again.
  if (waiting.empty()) ReportIfLost();
}

void TaskStateBase::ReportIfLost() const {
  // Logged only when the error was never observed and no handle remains through which it still
  // could be.
  if (error && !observed && handles == 0) Log::Error("tasks", "Unobserved task exception: " + Describe(error));
}

FrameRegistry* CurrentFrameRegistry() { return currentRegistry; }
void SetCurrentFrameRegistry(FrameRegistry* registry) { currentRegistry = registry; }

void FrameRegistry::Add(PromiseBase& promise) {
  promise.registry = this;
  // The links live in the promises, so joining at the head needs no allocation and leaving needs
  // no search.
  promise.next = _head;
  if (_head) _head->prev = &promise;
  _head = &promise;
  ++_count;
}

void FrameRegistry::Remove(PromiseBase& promise) {
  if (promise.prev) promise.prev->next = promise.next;
  else _head = promise.next;
  if (promise.next) promise.next->prev = promise.prev;
  promise.prev = promise.next = nullptr;
  promise.registry = nullptr;
  --_count;
}

FrameRegistry::~FrameRegistry() {
  // Destroying a frame runs its locals' destructors, which may end other frames: restart each time.
  while (_head) {
    PromiseBase* promise = _head;
    // Unlinked before the frame is destroyed, so the promise's destructor finds no registry and
    // does not unlink twice.
    Remove(*promise);
    promise->frame.destroy();
  }
}

PromiseBase::PromiseBase() {
  // Without a current registry the frame goes untracked, and the destructor skips removal.
  if (FrameRegistry* registry = currentRegistry) registry->Add(*this);
}

PromiseBase::~PromiseBase() {
  if (registry) registry->Remove(*this);
}

bool FrameWait::await_ready() { return ReadyAtOnce(); }

// The scheduler stores a pointer to this wait, which must stay in place until the coroutine
// resumes.
void FrameWait::await_suspend(std::coroutine_handle<> awaiting) { Application::Current().Tasks().Add(*this, awaiting); }

}  // namespace detail

Task<> CompletedTask() {
  CompletionSource<void> source;
  source.TrySetResult();
  return source.GetTask();
}

void TaskScheduler::Add(detail::FrameWait& wait, std::coroutine_handle<> handle) { _waits.push_back(Entry{&wait, handle}); }

void TaskScheduler::ResumeFrame(float deltaTime) {
  // Waits begun by the tasks resumed here are first polled at the next frame update.
  auto waits = std::move(_waits);
  _waits.clear();
  std::vector<Entry> kept;
  for (auto& entry : waits) {
    bool ready = false;
    try {
      ready = entry.wait->Poll(deltaTime);
    } catch (...) {
      // A throwing poll counts as ready: the error is kept on its own wait, and the remaining
      // waits are still polled.
      entry.wait->error = std::current_exception();
      ready = true;
    }
    if (ready) entry.handle.resume();
    else kept.push_back(entry);
  }
  // Older waits stay ahead of those begun during this pass, which keeps the polling order stable.
  kept.insert(kept.end(), _waits.begin(), _waits.end());
  _waits = std::move(kept);
}

}  // namespace ragduel::engine
