#pragma once
// InterfaceRef<I>: a collaborator seen through one of its interfaces (an IDirectionProvider, an
// IBody). When the target is a scene component it is held weakly and reads as none once that
// component is destroyed; any other target is the caller's to keep alive while it is referenced.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ragduel::combat {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(I* target)
      : _target(target), _component(dynamic_cast<engine::Component*>(target)), _isComponent(_component.Get()) {}

  I* Get() const {
    if (_isComponent && !_component) return nullptr;
    return _target;
  }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  I* _target = nullptr;
  engine::Ref<engine::Component> _component;  // the same object as _target, when it is one
  bool _isComponent = false;
};

}  // namespace ragduel::combat
