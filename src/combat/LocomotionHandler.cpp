#include "combat/LocomotionHandler.h"

#include <algorithm>
#include <cmath>

#include "combat/detail/Reactions.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace ragduel::combat {

namespace {

// Below this distance (metres) a move has no direction: its obstacle ray hits nothing.
constexpr float MinMoveDistance = 0.00001f;

// The curve's progress at normalised time t, within [0, 1] so a step never passes its target
// nor goes behind its start. A curve that yields NaN counts as no progress.
float Progress(const engine::animation::AnimationCurve& curve, float t) {
  const float value = curve.Evaluate(t);
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

LocomotionHandler::LocomotionHandler(LocomotionHandlerDef def)
    : _locomotionTransform(def.locomotionTransform),
      _directionTransform(def.directionTransform),
      _animator(def.animator),
      _backJoystickId(std::move(def.backJoystickId)),
      _frontJoystickId(std::move(def.frontJoystickId)),
      _borderLayerMask(def.borderLayerMask),
      _backBorderRayLength(def.backBorderRayLength),
      _frontBorderRayLength(def.frontBorderRayLength),
      _enemyLayerMask(def.enemyLayerMask),
      _enemyRayLength(def.enemyRayLength),
      _backLocomotionKey(std::move(def.backLocomotionKey)),
      _frontLocomotionKey(std::move(def.frontLocomotionKey)),
      _stepSize(def.stepSize),
      _stepDuration(def.stepDuration),
      _animationCurve(std::move(def.animationCurve)) {
  _backJoystick.joystick = def.backJoystick;
  _frontJoystick.joystick = def.frontJoystick;
}

void LocomotionHandler::Construct(persistence::DataManager& dataManager) {
  BindJoystick(dataManager, _backJoystickId, _backJoystick, &LocomotionHandler::MoveBack);
  BindJoystick(dataManager, _frontJoystickId, _frontJoystick, &LocomotionHandler::MoveFront);
}

void LocomotionHandler::BindJoystick(persistence::DataManager& dataManager, const std::string& id, JoystickLink& link,
                                     void (LocomotionHandler::*step)()) {
  auto take = [this, &link, step](engine::Object* object) {
    Link(link, dynamic_cast<input::CustomJoystick*>(object), step);
  };
  // Nothing announced yet leaves an authored stick in place; later announcements replace it.
  if (engine::Object* current = dataManager.GetData<input::CustomJoystick>(id, link.registry, take)) take(current);
}

void LocomotionHandler::MoveBack() { Step(-1.0f).Forget(); }
void LocomotionHandler::MoveFront() { Step(1.0f).Forget(); }

void LocomotionHandler::SetBackJoystick(input::CustomJoystick* joystick) {
  Link(_backJoystick, joystick, &LocomotionHandler::MoveBack);
}
void LocomotionHandler::SetFrontJoystick(input::CustomJoystick* joystick) {
  Link(_frontJoystick, joystick, &LocomotionHandler::MoveFront);
}

void LocomotionHandler::OnEnable() {
  Subscribe(_backJoystick, &LocomotionHandler::MoveBack);
  Subscribe(_frontJoystick, &LocomotionHandler::MoveFront);
}

void LocomotionHandler::OnDisable() {
  Unsubscribe(_backJoystick);
  Unsubscribe(_frontJoystick);
}

void LocomotionHandler::Link(JoystickLink& link, input::CustomJoystick* joystick, void (LocomotionHandler::*step)()) {
  Unsubscribe(link);
  link.joystick = joystick;
  // Only while enabled: OnEnable subscribes otherwise, and a second subscription would step twice.
  if (IsActiveAndEnabled()) Subscribe(link, step);
}

void LocomotionHandler::Subscribe(JoystickLink& link, void (LocomotionHandler::*step)()) {
  if (input::CustomJoystick* joystick = link.joystick.Get(); joystick && link.subscription == 0)
    link.subscription = joystick->OnDoubleTap().Subscribe(this, step);
}

void LocomotionHandler::Unsubscribe(JoystickLink& link) {
  if (input::CustomJoystick* joystick = link.joystick.Get(); joystick && link.subscription != 0)
    joystick->OnDoubleTap().Unsubscribe(link.subscription);
  link.subscription = 0;
}

bool LocomotionHandler::IsBlocked(engine::Vec3 origin, engine::Vec3 direction, float length,
                                  engine::LayerMask mask) const {
  engine::physics::PhysicsWorld* world = engine::physics::PhysicsWorld::TryCurrent();
  return world && world->Raycast(origin, direction, length, mask).has_value();
}

engine::Task<> LocomotionHandler::Step(float sign) {
  if (_isMoving || !IsActive() || IsDestroyed()) co_return;
  engine::Transform* direction = _directionTransform.Get();
  engine::Transform* locomotion = _locomotionTransform.Get();
  if (!direction || !locomotion) co_return;
  const engine::Vec3 origin = direction->Position();
  const engine::Vec3 facing = direction->Forward() * sign;
  if (IsBlocked(origin, facing, _enemyRayLength, _enemyLayerMask)) co_return;
  if (IsBlocked(origin, facing, sign < 0.0f ? _backBorderRayLength : _frontBorderRayLength, _borderLayerMask))
    co_return;
  _isMoving = true;
  detail::SetTrigger(_animator, sign < 0.0f ? _backLocomotionKey : _frontLocomotionKey);
  const engine::Vec3 target = locomotion->Position() + locomotion->Forward() * (sign * _stepSize);
  co_await MoveToPoint(target, _stepDuration, _animationCurve);
  _isMoving = false;
}

engine::Task<bool> LocomotionHandler::MoveToPoint(engine::Vec3 point, float duration,
                                                  engine::animation::AnimationCurve curve) {
  engine::Transform* locomotion = _locomotionTransform.Get();
  if (!locomotion) co_return true;
  const engine::Vec3 start = locomotion->Position();
  // The ray keeps the origin the step started from: the direction transform moves with the fighter.
  engine::Transform* direction = _directionTransform.Get();
  const engine::Vec3 rayOrigin = direction ? direction->Position() : start;
  const float distance = glm::length(point - start);
  const engine::Vec3 heading = distance < MinMoveDistance ? engine::Vec3(0.0f) : (point - start) / distance;
  bool broken = false;
  // A duration of 0 or less would make t infinite or NaN (0 / 0 while paused, which never reaches
  // 1 and would loop for good): such a move is placed at its end at once.
  float t = duration > 0.0f ? 0.0f : 1.0f;
  while (t < 1.0f && IsActive() && !IsDestroyed()) {
    if (IsBlocked(rayOrigin, heading, _enemyRayLength, _enemyLayerMask)) {
      broken = true;
      break;
    }
    locomotion = _locomotionTransform.Get();
    if (!locomotion) co_return true;
    locomotion->SetPosition(start + (point - start) * Progress(curve, t));
    t += engine::Time::DeltaTime() / duration;
    co_await engine::NextFrame();
  }
  locomotion = _locomotionTransform.Get();
  if (locomotion && IsActive() && !IsDestroyed() && !broken)
    locomotion->SetPosition(start + (point - start) * Progress(curve, 1.0f));
  co_return true;
}

}  // namespace ragduel::combat
