#pragma once
// LocomotionHandler: a fighter steps, it does not walk. One step moves `locomotionTransform` the
// distance `stepSize` straight back or forward along its facing over `stepDuration` seconds of
// scaled time, eased by `animationCurve` (progress 0..1 over normalised time 0..1), while the
// animator plays the step's trigger. The player steps by double-tapping the back or front stick;
// the opponent's LocomotionAgent calls MoveBack/MoveFront.
//
// States: idle --MoveBack/MoveFront, path clear, active--> stepping --move completes--> idle.
// A request while stepping or deactivated is ignored. Refused (no trigger, no movement) when a
// ray from `directionTransform` in the step's direction hits the opponent within
// `enemyRayLength` or a border within the back/front border ray length.
// During a step, every frame: a ray from where `directionTransform` stood at the start, along the
// step, hits the opponent within `enemyRayLength` -> the step breaks off where it is; otherwise
// the fighter is placed at start + (target − start) × clamp(curve(t), 0, 1). Deactivation (weakness,
// death) ends a step at its next frame without the final placement. Time scale 0 freezes a step.
#include <string>

#include "attributes/handlers/AbstractHandler.h"
#include "combat/ILocomotionSteps.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/di/Injectable.h"
#include "input/CustomJoystick.h"
#include "persistence/DataManager.h"

namespace ragduel::combat {

struct LocomotionHandlerDef {
  engine::Transform* locomotionTransform = nullptr;  // moved: the fighter's root
  engine::Transform* directionTransform = nullptr;   // origin and facing of the obstacle rays
  engine::animation::Animator* animator = nullptr;
  std::string backJoystickId = "BackJoystick";    // registry identifiers of the sticks
  input::CustomJoystick* backJoystick = nullptr;  // its double tap steps back; optional
  std::string frontJoystickId = "FrontJoystick";
  input::CustomJoystick* frontJoystick = nullptr;  // its double tap steps forward; optional
  engine::LayerMask borderLayerMask{};
  float backBorderRayLength = 0.5f;   // metres of border clearance needed behind
  float frontBorderRayLength = 1.0f;  // metres of border clearance needed in front
  engine::LayerMask enemyLayerMask{};
  float enemyRayLength = 0.3f;      // metres of opponent clearance in the step's direction
  std::string backLocomotionKey{};  // animator triggers
  std::string frontLocomotionKey{};
  float stepSize = 0.0f;      // metres
  float stepDuration = 0.0f;  // seconds of scaled time
  engine::animation::AnimationCurve animationCurve{};
};

class LocomotionHandler : public attributes::handlers::AbstractHandler,
                          public ILocomotionSteps,
                          public engine::di::Injectable<LocomotionHandler> {
 public:
  explicit LocomotionHandler(LocomotionHandlerDef def = {});

  // Finds the sticks in the registry under CustomJoystick and their identifiers (an identifier
  // with nothing announced yet keeps the stick set so far) and follows later announcements.
  void Construct(persistence::DataManager& dataManager);

  // Start a step and return at once.
  void MoveBack() override;
  void MoveFront() override;
  // Moves the locomotion transform to `point` (see the header comment); completes with true.
  // A duration of 0 or less places it at once.
  engine::Task<bool> MoveToPoint(engine::Vec3 point, float duration, engine::animation::AnimationCurve curve);

  // Leave the stick held so far, take the new one (none allowed) and follow its double tap
  // while enabled.
  void SetBackJoystick(input::CustomJoystick* joystick);
  void SetFrontJoystick(input::CustomJoystick* joystick);

  bool IsMoving() const { return _isMoving; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct JoystickLink {
    engine::Ref<input::CustomJoystick> joystick;
    engine::SubscriptionId subscription = 0;  // 0: not subscribed
    persistence::DataSubscription registry;
  };

  // `sign` -1 steps back, +1 forward.
  engine::Task<> Step(float sign);
  bool IsBlocked(engine::Vec3 origin, engine::Vec3 direction, float length, engine::LayerMask mask) const;
  void Link(JoystickLink& link, input::CustomJoystick* joystick, void (LocomotionHandler::*step)());
  void Subscribe(JoystickLink& link, void (LocomotionHandler::*step)());
  static void Unsubscribe(JoystickLink& link);
  void BindJoystick(persistence::DataManager& dataManager, const std::string& id, JoystickLink& link,
                    void (LocomotionHandler::*step)());

  engine::Ref<engine::Transform> _locomotionTransform;
  engine::Ref<engine::Transform> _directionTransform;
  engine::Ref<engine::animation::Animator> _animator;
  std::string _backJoystickId;
  JoystickLink _backJoystick;
  std::string _frontJoystickId;
  JoystickLink _frontJoystick;
  engine::LayerMask _borderLayerMask;
  float _backBorderRayLength;
  float _frontBorderRayLength;
  engine::LayerMask _enemyLayerMask;
  float _enemyRayLength;
  std::string _backLocomotionKey;
  std::string _frontLocomotionKey;
  float _stepSize;
  float _stepDuration;
  engine::animation::AnimationCurve _animationCurve;
  bool _isMoving = false;
};

}  // namespace ragduel::combat
