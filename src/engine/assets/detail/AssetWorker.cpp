/*
 * Runs posted jobs one at a time, oldest first, on a single thread. One mutex guards the queue and
 * both flags.
 */
#include "engine/assets/detail/AssetWorker.h"

namespace ragduel::engine::assets::detail {

AssetWorker::AssetWorker() : _thread([this] { Run(); }) {}

AssetWorker::~AssetWorker() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _jobs.clear();
  }
  _wake.notify_one();
  _thread.join();
}

void AssetWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
}

void AssetWorker::WaitIdle() {
  std::unique_lock lock(_mutex);
  // _running covers the job already taken off the queue, which an empty queue alone would miss.
  _idle.wait(lock, [this] { return _stopping || (_jobs.empty() && !_running); });
}

void AssetWorker::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      if (_stopping) break;
      job = std::move(_jobs.front());
      _jobs.pop_front();
      _running = true;
    }
    // Runs without the lock, so Post does not block behind a slow job.
    job();
    {
      std::lock_guard lock(_mutex);
      _running = false;
    }
    _idle.notify_all();
  }
  _idle.notify_all();
}

}  // namespace ragduel::engine::assets::detail
