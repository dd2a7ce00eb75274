#pragma once
// What the lobby hands control to: a flow with Execute() (synchronous or a task it starts) and an
// OnTerminate event raised when the flow ends; the customization flow also takes IsNeedToDisplay
// (a first start). SubControllerOf<C> adapts any scene component of that shape, held weakly: a
// destroyed controller executes nothing and has no event.
#include <concepts>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace ragduel::lobby {

class ISubController {
 public:
  virtual ~ISubController() = default;
  virtual void Execute() = 0;
  virtual engine::Event<>* OnTerminate() = 0;  // none once the controller is gone
  virtual void SetIsNeedToDisplay(bool) {}
};

template <class C>
class SubControllerOf final : public ISubController {
 public:
  explicit SubControllerOf(C& controller) : _controller(controller) {}

  void Execute() override {
    C* controller = _controller.Get();
    if (!controller) return;
    if constexpr (std::same_as<decltype(controller->Execute()), engine::Task<>>)
      controller->Execute().Forget();
    else
      controller->Execute();
  }
  engine::Event<>* OnTerminate() override {
    C* controller = _controller.Get();
    return controller ? &controller->OnTerminate : nullptr;
  }
  void SetIsNeedToDisplay(bool value) override {
    if constexpr (requires(C& c) { c.SetIsNeedToDisplay(value); })
      if (C* controller = _controller.Get()) controller->SetIsNeedToDisplay(value);
  }

 private:
  engine::Ref<C> _controller;
};

template <class C>
std::unique_ptr<ISubController> SubController(C* controller) {
  return controller ? std::make_unique<SubControllerOf<C>>(*controller) : nullptr;
}

}  // namespace ragduel::lobby
