#include "combat/MotionHandler.h"

#include "engine/core/Time.h"

namespace ragduel::combat {

MotionHandler::MotionHandler(MotionHandlerDef def)
    : _animator(def.animator),
      _leftwardDirectionProvider(std::move(def.leftDirectionProviderId)),
      _rightwardDirectionProvider(std::move(def.rightDirectionProviderId)),
      _motionKey(std::move(def.motionKey)),
      _damping{def.increaseDamping, def.decreaseDamping},
      _pointerSource(def.pointerSource) {
  _leftwardDirectionProvider.Set(def.leftwardDirectionProvider);
  _rightwardDirectionProvider.Set(def.rightwardDirectionProvider);
}

void MotionHandler::Construct(persistence::DataManager& dataManager) {
  _leftwardDirectionProvider.Bind(dataManager);
  _rightwardDirectionProvider.Bind(dataManager);
}

void MotionHandler::LateUpdate() {
  if (!IsActive()) return;
  IDirectionProvider* left = _leftwardDirectionProvider.Get();
  IDirectionProvider* right = _rightwardDirectionProvider.Get();
  if (!left || !right) return;
  _targetDirection = glm::length(right->Direction()) - glm::length(left->Direction());
}

void MotionHandler::FixedUpdate() {
  if (!IsActive()) return;
  _currentDirection = detail::Smooth(_currentDirection, _targetDirection, _damping.Choose(_pointerSource),
                                     engine::Time::FixedDeltaTime());
  detail::SetFloat(_animator, _motionKey, _currentDirection);
}

}  // namespace ragduel::combat
