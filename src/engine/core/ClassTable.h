#pragma once
// ClassKey<Base> and ClassTable<Base, Value>: values keyed by a class derived from Base and found by
// an object's run-time class, the way a service picks the handler for a kind of price or reward.
//
// Lookup order (Find):
//   1. the object's exact class, if it is a key (or was cached);
//   2. otherwise the first key, in the order keys were added, that is a proper base class of the
//      object's class; the answer is cached under the exact class, so the next lookup is step 1;
//   3. otherwise none (not cached: a key added later may still serve it).
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"

namespace ragduel::engine {

// A readable class name for messages ("ragduel::economy::ItemPrice").
inline std::string ClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// One class derived from Base, with the instance-of test that C++ cannot ask a type_index for.
template <class Base>
class ClassKey {
 public:
  template <class T>
  requires std::is_base_of_v<Base, T>
  static ClassKey Of() {
    return ClassKey(typeid(T), [](const Base& object) { return dynamic_cast<const T*>(&object) != nullptr; });
  }

  std::type_index Type() const { return _type; }
  // True when `object` is of this class or of a class derived from it.
  bool IsInstance(const Base& object) const { return _isInstance(object); }
  std::string Name() const { return ClassName(*_info); }
  bool operator==(const ClassKey& other) const { return _type == other._type; }

 private:
  ClassKey(const std::type_info& info, bool (*isInstance)(const Base&))
      : _type(info), _info(&info), _isInstance(isInstance) {}
  std::type_index _type;
  const std::type_info* _info;
  bool (*_isInstance)(const Base&);
};

template <class Base, class Value>
class ClassTable {
 public:
  // False (and nothing changes) when the class is already a key. A class that a lookup had cached
  // under a base class's value now gets its own; other cached answers stay right, since a new key
  // comes last in the base-class walk.
  bool Add(const ClassKey<Base>& key, Value value) {
    for (const auto& entry : _keys)
      if (entry.key == key) return false;
    _byType.insert_or_assign(key.Type(), value);
    _keys.push_back({key, std::move(value)});
    return true;
  }

  // The value serving `object`'s run-time class, or nullptr. Caches a base-class answer.
  const Value* Find(const Base& object) {
    const std::type_index exact(typeid(object));
    if (auto hit = _byType.find(exact); hit != _byType.end()) return &hit->second;
    for (const auto& entry : _keys) {
      // The exact class is not a key (step 1 missed), so any match here is a proper base class.
      if (entry.key.IsInstance(object)) return &_byType.emplace(exact, entry.value).first->second;
    }
    return nullptr;
  }

  std::size_t KeyCount() const { return _keys.size(); }
  // Keys added plus exact classes cached by lookups.
  std::size_t EntryCount() const { return _byType.size(); }

 private:
  struct Entry {
    ClassKey<Base> key;
    Value value;
  };
  std::vector<Entry> _keys;  // insertion order: the base-class walk follows it
  std::unordered_map<std::type_index, Value> _byType;
};

// The handlers of a dispatching service, each serving the class its key names (and subclasses
// without a handler of their own). Built once: every handler is added under `(handler.*keyOf)()`
// and then initialized, in list order. Handler lists are composed in code, so a null handler or
// two for one class are programmer errors.
template <class Base, class Handler>
class ClassHandlers {
 public:
  ClassHandlers(std::vector<std::shared_ptr<Handler>> handlers, ClassKey<Base> (Handler::*keyOf)() const,
                std::string_view what)
      : _handlers(std::move(handlers)) {
    for (const auto& handler : _handlers) {
      RAGDUEL_ASSERT(handler, ("null " + std::string(what) + " handler").c_str());
      const auto key = (handler.get()->*keyOf)();
      const bool added = _table.Add(key, handler.get());
      RAGDUEL_ASSERT(added, ("two " + std::string(what) + " handlers for " + key.Name()).c_str());
      handler->Initialize();
    }
  }

  // The handler serving `object`'s run-time class, or nullptr (also for a null object).
  Handler* Find(const Base* object) {
    if (!object) return nullptr;
    auto* found = _table.Find(*object);
    return found ? *found : nullptr;
  }

 private:
  std::vector<std::shared_ptr<Handler>> _handlers;  // keeps them alive; the table borrows
  ClassTable<Base, Handler*> _table;
};

}  // namespace ragduel::engine
