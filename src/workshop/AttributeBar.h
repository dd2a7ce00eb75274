#pragma once
// AttributeBar<A>: base of the workshop's bars, which show one characteristic (the first A under
// CharacteristicsTag) of a fighter's attributable on UI images.
//
//   Awake       fetch the attribute from the attributable (if any), then count as awake
//   OnEnable    subscribe to the attribute's OnValueChanged and show its current value
//   OnDisable   unsubscribe
//   Construct   when no attributable was handed over and an id is authored: ask the shared data
//               registry for the IAttributable announced under that id, and take every later
//               announcement the same way
//   SetAttributable   moves the subscription: unsubscribe from the old attribute, fetch the new
//                     one (once awake), subscribe while enabled and show it
// An attributable without the attribute leaves the images as they are. Showing the current value
// on enabling (not only on the next change) keeps a bar honest when it appears mid-fight.
// SetAttributable hides AttributeHandler's: always hand a bar its fighter through the bar's type.
#include <memory>
#include <string>

#include "attributes/Tags.h"
#include "attributes/handlers/AttributeHandler.h"
#include "engine/core/Component.h"
#include "persistence/DataManager.h"

namespace ragduel::workshop {

template <class A>
class AttributeBar : public attributes::handlers::AttributeHandler {
 public:
  void SetAttributable(attributes::IAttributable* attributable) {
    Rebind([&] { AttributeHandler::SetAttributable(attributable); });
  }
  void SetAttributable(std::shared_ptr<attributes::IAttributable> attributable) {
    Rebind([&] { AttributeHandler::SetAttributable(std::move(attributable)); });
  }
  void SetAttributableId(std::string id) { _attributableId = std::move(id); }
  const std::string& AttributableId() const { return _attributableId; }

  void Construct(persistence::DataManager& dataManager) {
    if (!Attributable() && !_attributableId.empty()) {
      engine::Object* found = dataManager.GetData<attributes::IAttributable>(
          _attributableId, _registry, [this](engine::Object* object) { SetAttributable(AsAttributable(object)); });
      if (found) SetAttributable(AsAttributable(found));
    }
    _isConstructed = true;
  }
  bool IsConstructed() const { return _isConstructed; }

  // None until found.
  const std::shared_ptr<A>& BoundAttribute() const { return _attribute; }

 protected:
  // Shows `value`, just announced by (or read from) `attribute`.
  virtual void Show(const A& attribute, float value) = 0;

  static float Fraction(float value, float max) { return max > 0.0f ? value / max : 0.0f; }

  void Awake() override {
    Fetch();
    _isAwaken = true;
  }
  void OnEnable() override {
    _isEnabled = true;
    Subscribe();
  }
  void OnDisable() override {
    _isEnabled = false;
    Unsubscribe();
  }
  void OnDestroy() override { Unsubscribe(); }

 private:
  // A registry object that is not a component fighter counts as none.
  static attributes::IAttributable* AsAttributable(engine::Object* object) {
    return dynamic_cast<engine::Component*>(object) ? dynamic_cast<attributes::IAttributable*>(object) : nullptr;
  }

  template <class Assign>
  void Rebind(Assign assign) {
    Unsubscribe();
    _attribute.reset();
    assign();
    if (_isAwaken) Fetch();
    if (_isEnabled) Subscribe();
  }

  void Fetch() { _attribute = Find<A>(std::make_shared<attributes::CharacteristicsTag>()); }

  void Subscribe() {
    if (!_attribute || _subscription) return;
    _subscription = _attribute->OnValueChanged.Subscribe([this](float value) { Show(*_attribute, value); });
    Show(*_attribute, _attribute->Value());
  }

  void Unsubscribe() {
    if (_attribute && _subscription) _attribute->OnValueChanged.Unsubscribe(_subscription);
    _subscription = 0;
  }

  std::string _attributableId;    // authored; empty: the attributable is handed over
  std::shared_ptr<A> _attribute;  // shared data: may outlive the bar, hence the unsubscribe
  engine::SubscriptionId _subscription = 0;
  persistence::DataSubscription _registry;  // withdraws the registry callback when the bar goes
  bool _isConstructed = false;
  bool _isAwaken = false;
  bool _isEnabled = false;
};

}  // namespace ragduel::workshop
