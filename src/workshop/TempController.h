#pragma once
// TempController: a placeholder of the workshop that keeps a subscription to the input manager's
// drags from its construction until it goes, so a drag always has a listener.
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "input/InputManager.h"

namespace ragduel::workshop {

class TempController : public engine::Component, public engine::di::Injectable<TempController> {
 public:
  ~TempController() override { Unsubscribe(); }

  void Construct(input::InputManager& inputManager) {
    Unsubscribe();
    _inputManager = &inputManager;
    _subscription = inputManager.OnPointerDrag.Subscribe([](const input::InputData&) {});
  }
  bool IsSubscribed() const { return _subscription != 0; }

 protected:
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Unsubscribe() {
    if (_inputManager && _subscription) _inputManager->OnPointerDrag.Unsubscribe(_subscription);
    _subscription = 0;
    _inputManager = nullptr;
  }

  input::InputManager* _inputManager = nullptr;  // injected; a manager outlives the scene's objects
  engine::SubscriptionId _subscription = 0;
};

}  // namespace ragduel::workshop
