#pragma once
// AbstractHandler: base of every component that reflects attributes into the scene. Activate and
// Deactivate switch a handler without disabling the component; derived handlers consult IsActive
// to decide whether to react. Active unless authored otherwise.
#include "engine/core/Component.h"

namespace ragduel::attributes::handlers {

class AbstractHandler : public engine::Component {
 public:
  bool IsActive() const { return _isActive; }
  virtual void Activate() { _isActive = true; }
  virtual void Deactivate() { _isActive = false; }

 private:
  bool _isActive = true;
};

}  // namespace ragduel::attributes::handlers
