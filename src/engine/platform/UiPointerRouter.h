#pragma once
// UiPointerRouter: feeds a pointer source into the UI toolkit's EventSystem — a finger coming down
// is a pointer down at its position, lifting it a pointer up (the EventSystem turns a matching
// down and up into a click). Hover and moves change nothing in the toolkit.
#include "engine/core/Event.h"
#include "engine/platform/IPointerSource.h"

namespace ragduel::engine::uikit {
class EventSystem;
}

namespace ragduel::engine::platform {

class UiPointerRouter {
 public:
  // Neither is owned; both must outlive the router (it unsubscribes when it goes).
  UiPointerRouter(IPointerSource& source, uikit::EventSystem& events);
  ~UiPointerRouter();
  UiPointerRouter(const UiPointerRouter&) = delete;
  UiPointerRouter& operator=(const UiPointerRouter&) = delete;

  // Off: samples are ignored (the game routes its fingers to the toolkit itself).
  void SetEnabled(bool enabled) { _enabled = enabled; }

 private:
  void OnPointerSampleHandler(const PointerSample& sample);

  IPointerSource* _source;
  uikit::EventSystem* _events;
  bool _enabled = true;
};

}  // namespace ragduel::engine::platform
