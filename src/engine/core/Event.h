#pragma once
// Event<Args...>: an ordered multicast list of callbacks.
// - Raised synchronously, in subscription order; raising with no subscribers does nothing.
// - A raise works on the list as it was when the raise began: a callback added during the raise is
//   first called by the next raise; a callback removed during the raise is not called afterwards
//   (so an object that unsubscribes while being torn down is never reached).
// - The same callback may be added twice and is then called twice; removing a bound pair removes
//   its most recent subscription only.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace ragduel::engine {

// Identifies one subscription; 0 is never issued.
using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  SubscriptionId Subscribe(Callback callback) { return Add(std::move(callback), nullptr, {}); }

  // Binds (object, member function) so that the same pair can be removed later.
  template <class T>
  SubscriptionId Subscribe(T* object, void (T::*method)(Args...)) {
    return Add([object, method](Args... args) { (object->*method)(args...); }, object,
               MethodKey(method));
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->removed = true;
        _entries.erase(it);
        return;
      }
    }
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    const auto key = MethodKey(method);
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
      if ((*it)->object == object && (*it)->method == key) {
        (*it)->removed = true;
        _entries.erase(std::next(it).base());
        return;
      }
    }
  }

  void Clear() {
    for (auto& entry : _entries) entry->removed = true;
    _entries.clear();
  }

  bool HasSubscribers() const { return !_entries.empty(); }
  std::size_t Count() const { return _entries.size(); }

  void Invoke(Args... args) const {
    if (_entries.empty()) return;
    if (_entries.size() == 1) {
      auto entry = _entries.front();  // keep alive if it removes itself
      entry->callback(args...);
      return;
    }
    auto snapshot = _entries;
    for (auto& entry : snapshot)
      if (!entry->removed) entry->callback(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    SubscriptionId id;
    Callback callback;
    const void* object;
    std::vector<unsigned char> method;
    bool removed = false;
  };

  template <class M>
  static std::vector<unsigned char> MethodKey(M method) {
    std::vector<unsigned char> key(sizeof(M));
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  SubscriptionId Add(Callback callback, const void* object, std::vector<unsigned char> method) {
    auto entry = std::make_shared<Entry>(Entry{++_nextId, std::move(callback), object, std::move(method)});
    _entries.push_back(entry);
    return entry->id;
  }

  std::vector<std::shared_ptr<Entry>> _entries;
  SubscriptionId _nextId = 0;
};

}  // namespace ragduel::engine
