#pragma once
// DataManager: where scene objects that come and go (the main camera, the player's fighter, the
// world effects' parent) meet the run-long managers that need them. An object is announced under
// a class T and an identifier; whoever asks under the same (T, identifier) gets the current one
// at once and is called back on every later announcement.
//
// The key's class is the call's class parameter (an interface such as IAttributable when asking
// by interface), not the class of the stored object. Objects are held as Ref<Object>: an object
// whose scene has gone reads as none (nullptr) until something new is announced.
// Callbacks are owned by a DataSubscription the consumer keeps (usually a member): destroying or
// resetting it withdraws the callback, so a callback never reaches a destroyed consumer. Callbacks
// run synchronously inside SetData, in registration order; one added during a SetData is first
// called by the next SetData, one withdrawn during it is not called any more.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace ragduel::persistence {

class DataManager;

// One registered callback. Move-only; withdraws the callback when destroyed or reset. Safe to
// outlive its DataManager (it then has nothing to withdraw).
class DataSubscription {
 public:
  DataSubscription() = default;
  DataSubscription(DataSubscription&& other) noexcept = default;
  DataSubscription& operator=(DataSubscription&& other) noexcept;
  ~DataSubscription() { Reset(); }

  void Reset();
  // True while its callback is registered with a living DataManager.
  bool Active() const;

 private:
  friend class DataManager;
  struct Entry;
  std::weak_ptr<Entry> _entry;
};

class DataManager {
 public:
  using Callback = std::function<void(engine::Object*)>;

  DataManager();
  ~DataManager();
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // Stores value under (T, id), replacing the earlier one, then calls each callback of (T, id).
  template <class T>
  void SetData(std::string_view id, engine::Ref<engine::Object> value) {
    Set(std::type_index(typeid(T)), id, std::move(value));
  }

  // The object stored under (T, id), or nullptr; only reads.
  template <class T>
  engine::Object* GetData(std::string_view id) const {
    return Get(std::type_index(typeid(T)), id);
  }
  // Also registers callback for every later SetData under (T, id), held by `subscription` (which
  // first withdraws whatever it held). The callback is not called for the returned object.
  template <class T>
  engine::Object* GetData(std::string_view id, DataSubscription& subscription, Callback callback) {
    Subscribe(std::type_index(typeid(T)), id, subscription, std::move(callback));
    return Get(std::type_index(typeid(T)), id);
  }

  // Number of callbacks registered under (T, id).
  template <class T>
  std::size_t CallbackCount(std::string_view id) const {
    return Count(std::type_index(typeid(T)), id);
  }

 private:
  friend class DataSubscription;
  using Key = std::pair<std::type_index, std::string>;
  struct Callbacks;

  void Set(std::type_index type, std::string_view id, engine::Ref<engine::Object> value);
  engine::Object* Get(std::type_index type, std::string_view id) const;
  void Subscribe(std::type_index type, std::string_view id, DataSubscription& subscription, Callback callback);
  std::size_t Count(std::type_index type, std::string_view id) const;

  std::map<Key, engine::Ref<engine::Object>> _datas;
  // Shared with the subscriptions' entries, which remove themselves from their list.
  std::map<Key, std::shared_ptr<Callbacks>> _actions;
};

}  // namespace ragduel::persistence
