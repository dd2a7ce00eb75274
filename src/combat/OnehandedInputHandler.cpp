/*
 * Copies a direction source into target fields once per frame and eases the animator's pair of
 * values toward them on the physics step. The targets are the only link between the two callbacks.
 */
#include "combat/OnehandedInputHandler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace ragduel::combat {

OnehandedInputHandler::OnehandedInputHandler(OnehandedInputHandlerDef def)
    : _animator(def.animator),
      _directionProvider(std::move(def.directionProviderId)),
      _horizontalKey(std::move(def.horizontalKey)),
      _verticalKey(std::move(def.verticalKey)),
      _damping{def.increaseDamping, def.decreaseDamping},
      _pointerSource(def.pointerSource) {
  _directionProvider.Set(def.directionProvider);
}

void OnehandedInputHandler::Construct(persistence::DataManager& dataManager) { _directionProvider.Bind(dataManager); }

void OnehandedInputHandler::LateUpdate() {
  if (!IsActive()) return;
  // Without a source the targets stay put, so FixedUpdate keeps easing toward the last direction
  // read.
  if (IDirectionProvider* provider = _directionProvider.Get()) {
    _targetHorizontal = provider->Horizontal();
    _targetVertical = provider->Vertical();
  }
}

void OnehandedInputHandler::FixedUpdate() {
  if (!IsActive()) return;
  // At rate 1 and a 0.02 s step, a value at 0 with target 1 goes to 0.02, then 0.0396.
  detail::SmoothArm(_currentHorizontal, _currentVertical, _targetHorizontal, _targetVertical, _damping.Choose(_pointerSource),
                    engine::Time::FixedDeltaTime(), _animator, _horizontalKey, _verticalKey);
}

}  // namespace ragduel::combat
