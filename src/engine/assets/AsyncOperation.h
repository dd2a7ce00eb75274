#pragma once
// AsyncOperation: one load or instantiation of the asset system, shared by whoever holds its handle.
// It is started by AssetSystem and finished there at a frame (PreFrame, before any Update), so a
// task that polls IsDone() at its frame updates sees the result in the frame it arrives. It always
// finishes: a missing address or an unreadable file fails it with an error naming the address and
// the file. Main thread only, except the progress value the worker thread writes.
#include <atomic>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"

namespace ragduel::engine::assets {

enum class AsyncOperationStatus { None, Succeeded, Failed };

class AsyncOperation {
 public:
  explicit AsyncOperation(std::string address) : _address(std::move(address)) {}

  const std::string& Address() const { return _address; }
  bool IsDone() const { return _status != AsyncOperationStatus::None; }
  AsyncOperationStatus Status() const { return _status; }
  bool Succeeded() const { return _status == AsyncOperationStatus::Succeeded; }
  // 0 to 1; exactly 1 once done.
  float PercentComplete() const { return IsDone() ? 1.0f : _progress->load(std::memory_order_relaxed); }
  // Empty unless failed.
  const std::string& ErrorText() const { return _error; }

  // A load's asset seen as T (a registered base of a content type counts), or null: still
  // running, failed, released, of another type, or an instantiation.
  template <class T>
  std::shared_ptr<T> AssetAs() const {
    auto cast = Cast(typeid(T));
    return std::static_pointer_cast<T>(std::move(cast));
  }
  const std::shared_ptr<void>& Asset() const { return _asset; }
  std::type_index AssetType() const { return _type; }

  // An instantiation's new root object; none while running, on failure, or once destroyed.
  GameObject* Instance() const { return _instance.Get(); }

  // True once the handle was given back (a load) or its instance released.
  bool IsReleased() const { return _released; }

 private:
  friend class AssetSystem;
  std::shared_ptr<void> Cast(std::type_index type) const;

  std::string _address;
  AsyncOperationStatus _status = AsyncOperationStatus::None;
  std::shared_ptr<std::atomic<float>> _progress = std::make_shared<std::atomic<float>>(0.0f);
  std::string _error;
  std::shared_ptr<void> _asset;
  std::type_index _type = typeid(void);
  Ref<GameObject> _instance;
  bool _instantiate = false;
  bool _released = false;
};

using AsyncOperationHandle = std::shared_ptr<AsyncOperation>;

// Completes at the frame update the operation finishes in (at once when it already has).
Task<> WaitFor(AsyncOperationHandle handle);

}  // namespace ragduel::engine::assets
