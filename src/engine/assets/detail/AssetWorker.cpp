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

void AssetWorker::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      if (_stopping) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    job();
  }
}

}  // namespace ragduel::engine::assets::detail
