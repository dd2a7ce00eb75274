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
  if (IDirectionProvider* provider = _directionProvider.Get()) {
    _targetHorizontal = provider->Horizontal();
    _targetVertical = provider->Vertical();
  }
}

void OnehandedInputHandler::FixedUpdate() {
  if (!IsActive()) return;
  const float rate = _damping.Choose(_pointerSource);
  const float step = engine::Time::FixedDeltaTime();
  _currentHorizontal = detail::Smooth(_currentHorizontal, _targetHorizontal, rate, step);
  _currentVertical = detail::Smooth(_currentVertical, _targetVertical, rate, step);
  detail::SetFloat(_animator, _horizontalKey, std::clamp(_currentHorizontal, -1.0f, 1.0f));
  detail::SetFloat(_animator, _verticalKey, std::clamp(_currentVertical, -1.0f, 1.0f));
}

}  // namespace ragduel::combat
