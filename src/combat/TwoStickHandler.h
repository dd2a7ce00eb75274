#pragma once
// TwoStickHandler: the base of the handlers that read both sticks (the two-handed input handler
// and the motion handler): the two direction sources with their registry identifiers, the
// animator they write to, the smoothing rates and the pointer source that picks between them.
#include <string>

#include "attributes/handlers/AbstractHandler.h"
#include "combat/DirectionProviderSlot.h"
#include "combat/detail/Smoothing.h"
#include "engine/animation/Animator.h"
#include "engine/platform/IPointerSource.h"

namespace ragduel::combat {

class TwoStickHandler : public attributes::handlers::AbstractHandler {
 public:
  // Finds both sources in the registry under IDirectionProvider and their identifiers.
  void Construct(persistence::DataManager& dataManager);

  void SetLeftwardDirectionProvider(IDirectionProvider* provider) { _leftwardDirectionProvider.Set(provider); }
  void SetRightwardDirectionProvider(IDirectionProvider* provider) { _rightwardDirectionProvider.Set(provider); }
  // Null clears the slot; an object that is no IDirectionProvider is refused.
  engine::Status SetLeftwardDirectionProviderObject(engine::Object* object) {
    return _leftwardDirectionProvider.SetObject(object);
  }
  engine::Status SetRightwardDirectionProviderObject(engine::Object* object) {
    return _rightwardDirectionProvider.SetObject(object);
  }
  void SetPointerSource(const engine::platform::IPointerSource* source) { _pointerSource = source; }

 protected:
  // Takes the shared fields of a handler's definition (animator, both sources and identifiers,
  // damping rates, pointer source).
  template <class Def>
  explicit TwoStickHandler(Def& def)
      : _animator(def.animator),
        _leftwardDirectionProvider(std::move(def.leftDirectionProviderId)),
        _rightwardDirectionProvider(std::move(def.rightDirectionProviderId)),
        _damping{def.increaseDamping, def.decreaseDamping},
        _pointerSource(def.pointerSource) {
    _leftwardDirectionProvider.Set(def.leftwardDirectionProvider);
    _rightwardDirectionProvider.Set(def.rightwardDirectionProvider);
  }

  IDirectionProvider* Leftward() const { return _leftwardDirectionProvider.Get(); }
  IDirectionProvider* Rightward() const { return _rightwardDirectionProvider.Get(); }
  // The rate for this step: pressed or released.
  float Rate() const { return _damping.Choose(_pointerSource); }

  engine::Ref<engine::animation::Animator> _animator;

 private:
  DirectionProviderSlot _leftwardDirectionProvider;
  DirectionProviderSlot _rightwardDirectionProvider;
  detail::DampingRates _damping;
  const engine::platform::IPointerSource* _pointerSource;  // not owned; none: never held
};

}  // namespace ragduel::combat
