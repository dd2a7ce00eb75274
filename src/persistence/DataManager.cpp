/*
 * Keeps the current object for each class and identifier, and calls the registered callbacks when
 * a new one is announced. The manager owns the callback lists and their entries, while
 * subscriptions and entries point back weakly, so either side may be destroyed first. Withdrawing
 * marks the entry and also takes it off its list, which covers an announcement already in
 * progress.
 */
#include "persistence/DataManager.h"

#include <algorithm>

namespace ragduel::persistence {

struct DataSubscription::Entry {
  DataManager::Callback callback;
  std::weak_ptr<DataManager::Callbacks> list;  // expires with the DataManager
  bool removed = false;                        // set on withdrawal, so a SetData under way skips it
};

// The ordered callbacks of one (class, identifier). Owns the entries; subscriptions observe them.
struct DataManager::Callbacks {
  std::vector<std::shared_ptr<DataSubscription::Entry>> entries;
};

DataSubscription& DataSubscription::operator=(DataSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    _entry = std::move(other._entry);
  }
  return *this;
}

void DataSubscription::Reset() {
  auto entry = _entry.lock();
  _entry.reset();
  if (!entry) return;
  // A running Set works on a copy of the list, so erasing alone would not stop the call.
  entry->removed = true;
  if (auto list = entry->list.lock()) std::erase(list->entries, entry);
}

bool DataSubscription::Active() const {
  auto entry = _entry.lock();
  return entry && !entry->removed && !entry->list.expired();
}

DataManager::DataManager() = default;
DataManager::~DataManager() = default;

void DataManager::Set(std::type_index type, std::string_view id, engine::Ref<engine::Object> value) {
  Key key{type, std::string(id)};
  // Stored before the callbacks run, so one that calls GetData sees the new object.
  _datas[key] = value;
  auto it = _actions.find(key);
  if (it == _actions.end() || it->second->entries.empty()) return;
  // A snapshot: callbacks may subscribe, withdraw or announce again while being called.
  const auto list = it->second;
  // The copied pointers also keep a callback alive while it withdraws itself.
  const auto snapshot = list->entries;
  for (const auto& entry : snapshot)
    if (!entry->removed) entry->callback(value.Get());
}

engine::Object* DataManager::Get(std::type_index type, std::string_view id) const {
  auto it = _datas.find(Key{type, std::string(id)});
  return it == _datas.end() ? nullptr : it->second.Get();
}

void DataManager::Subscribe(std::type_index type, std::string_view id, DataSubscription& subscription,
                            Callback callback) {
  // Comes before the empty check: passing an empty callback just withdraws the old one.
  subscription.Reset();
  if (!callback) return;
  auto& list = _actions[Key{type, std::string(id)}];
  if (!list) list = std::make_shared<Callbacks>();
  auto entry = std::make_shared<DataSubscription::Entry>(DataSubscription::Entry{std::move(callback), list});
  list->entries.push_back(entry);
  subscription._entry = entry;
}

std::size_t DataManager::Count(std::type_index type, std::string_view id) const {
  auto it = _actions.find(Key{type, std::string(id)});
  return it == _actions.end() ? 0 : it->second->entries.size();
}

}  // namespace ragduel::persistence
