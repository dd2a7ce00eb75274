#pragma once
// One worker thread of an AssetSystem: runs file reading and decoding jobs in the order posted.
// The destructor finishes the job under way, drops the rest and joins.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ragduel::engine::assets::detail {

class AssetWorker {
 public:
  AssetWorker();
  ~AssetWorker();
  AssetWorker(const AssetWorker&) = delete;
  AssetWorker& operator=(const AssetWorker&) = delete;

  void Post(std::function<void()> job);
  // Returns once every job posted so far has run.
  void WaitIdle();

 private:
  void Run();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _jobs;
  bool _running = false;  // a job is being run
  bool _stopping = false;
  std::thread _thread;  // last: started once the members above exist
};

}  // namespace ragduel::engine::assets::detail
