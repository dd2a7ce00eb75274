#pragma once
// Button: raises OnClick when a pointer goes down and comes up over it while it is interactable.
#include "engine/core/Event.h"
#include "engine/uikit/Selectable.h"

namespace ragduel::engine::uikit {

class Button : public Selectable {
 public:
  Event<> OnClick;

 protected:
  void OnClicked() override { OnClick.Invoke(); }
};

}  // namespace ragduel::engine::uikit
