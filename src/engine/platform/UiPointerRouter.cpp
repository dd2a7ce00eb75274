/*
 * Turns the Began and Ended samples of a pointer source into pointer-down and pointer-up calls on
 * the toolkit, subscribed from construction to destruction.
 */
#include "engine/platform/UiPointerRouter.h"

#include "engine/uikit/EventSystem.h"

namespace ragduel::engine::platform {

UiPointerRouter::UiPointerRouter(IPointerSource& source, uikit::EventSystem& events)
    : _source(&source), _events(&events) {
  _source->OnPointerSample.Subscribe(this, &UiPointerRouter::OnPointerSampleHandler);
}

UiPointerRouter::~UiPointerRouter() {
  // The same object and method pair as in the constructor identifies the subscription to remove.
  _source->OnPointerSample.Unsubscribe(this, &UiPointerRouter::OnPointerSampleHandler);
}

void UiPointerRouter::OnPointerSampleHandler(const PointerSample& sample) {
  if (!_enabled) return;
  if (sample.phase == PointerPhase::Began) _events->PointerDown(sample.position, sample.fingerId);
  if (sample.phase == PointerPhase::Ended) _events->PointerUp(sample.position, sample.fingerId);
}

}  // namespace ragduel::engine::platform
