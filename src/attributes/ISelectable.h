#pragma once
// ISelectable: something a selection group chooses one of (the menu buttons). Implementations are
// components, so a group can tell when one has been destroyed.
#include "engine/core/Event.h"

namespace ragduel::attributes {

class ISelectable {
 public:
  virtual ~ISelectable() = default;
  // Argument: the selectable itself.
  virtual engine::Event<ISelectable&>& OnSelected() = 0;
  virtual engine::Event<ISelectable&>& OnDeselected() = 0;
  virtual bool IsSelected() const = 0;
  virtual void Select() = 0;
  virtual void Deselect() = 0;
};

}  // namespace ragduel::attributes
