#pragma once
// Object: the base of everything that lives in a scene (game objects and components).
// Lifetime: scene objects are owned by std::shared_ptr (a Scene owns its GameObjects, a GameObject
// its Components). Destroying one marks it destroyed at the end of the frame: from then on every
// Ref to it reads as empty and it gets no more hooks, but its memory stays alive while a suspended
// task of it still needs it (see Task.h).
#include <cstdint>
#include <memory>
#include <string>

namespace ragduel::engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // True once destruction has run; a destroyed object counts as none.
  bool IsDestroyed() const { return _destroyed; }
  // True from the Destroy request until the end of the frame, and after.
  bool IsDestroyPending() const { return _destroyPending || _destroyed; }

  std::uint64_t InstanceId() const { return _instanceId; }

  // A strong reference that keeps this object's memory alive (empty when not shared-owned).
  std::shared_ptr<Object> KeepAlive() { return weak_from_this().lock(); }

 protected:
  void MarkDestroyed() { _destroyed = true; }
  void MarkDestroyPending() { _destroyPending = true; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneRuntime;
  std::string _name;
  std::uint64_t _instanceId;
  bool _destroyPending = false;
  bool _destroyed = false;
};

// Deferred destruction of a game object (with its children) or of one component.
void Destroy(Object& object);
inline void Destroy(Object* object) {
  if (object) Destroy(*object);
}

// A weak reference to a scene object; reads as empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) _target = std::static_pointer_cast<T>(object->KeepAlive());
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    auto locked = _target.lock();
    return (locked && !locked->IsDestroyed()) ? locked.get() : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { _target.reset(); }

  // Same target, whether or not it is still alive.
  bool operator==(const Ref& other) const {
    return !_target.owner_before(other._target) && !other._target.owner_before(_target);
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  std::weak_ptr<T> _target;
};

}  // namespace ragduel::engine
