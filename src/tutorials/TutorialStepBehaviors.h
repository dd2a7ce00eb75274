#pragma once
// The step behaviours an anchor may carry. Scene objects and components are held as Ref: one
// destroyed meanwhile counts as none and is skipped.
//   TutorialStepEnableObjects     on: objects active;   off: inactive again if _autoDeactive
//   TutorialStepDisableObjects    on: objects inactive; off: active again if _autoDeactive
//   TutorialStepSetText           on: remember the text shown, show _text; off: restore if _autoReset
//   TutorialStepActivateHandlers  on: Activate() each handler;   off: nothing
//   TutorialStepDeactivateHandlers on: Deactivate() each handler; off: nothing
//   TutorialStepAddAttribute      on: AddAttribute(_tag, _attribute);    off: nothing
//   TutorialStepRemoveAttribute   on: RemoveAttribute(_tag, _attribute); off: nothing
#include <memory>
#include <string>
#include <vector>

#include "attributes/Contracts.h"
#include "attributes/IAttributable.h"
#include "attributes/handlers/AbstractHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/uikit/Text.h"
#include "tutorials/ITutorialStepBehavior.h"

namespace ragduel::tutorials {

using GameObjects = std::vector<engine::Ref<engine::GameObject>>;
using Handlers = std::vector<engine::Ref<attributes::handlers::AbstractHandler>>;

namespace detail {
// Sets every object to `onActivate` when the step starts and back when it ends (if asked).
class ObjectsActivity : public ITutorialStepBehavior {
 public:
  void Activate() override { SetAll(_onActivate); }
  void Deactivate() override {
    if (_autoDeactive) SetAll(!_onActivate);
  }

 protected:
  ObjectsActivity(GameObjects objects, bool autoDeactive, bool onActivate)
      : _objects(std::move(objects)), _autoDeactive(autoDeactive), _onActivate(onActivate) {}

 private:
  void SetAll(bool active) const {
    for (const auto& object : _objects)
      if (auto* target = object.Get()) target->SetActive(active);
  }

  GameObjects _objects;
  bool _autoDeactive;
  bool _onActivate;
};

// Calls Activate or Deactivate on every handler when the step starts.
class HandlersActivity : public ITutorialStepBehavior {
 public:
  void Activate() override {
    for (const auto& handler : _abstractHandlers)
      if (auto* target = handler.Get()) _activate ? target->Activate() : target->Deactivate();
  }
  void Deactivate() override {}

 protected:
  HandlersActivity(Handlers abstractHandlers, bool activate)
      : _abstractHandlers(std::move(abstractHandlers)), _activate(activate) {}

 private:
  Handlers _abstractHandlers;
  bool _activate;
};

// Adds or removes one attribute of a scene object's attributable when the step starts.
class AttributeChange : public ITutorialStepBehavior {
 public:
  void Activate() override;
  void Deactivate() override {}

 protected:
  // `attributable` is a scene object that implements IAttributable; `tag` is never null.
  AttributeChange(engine::Object* attributable, std::shared_ptr<attributes::ITag> tag,
                  std::shared_ptr<attributes::IAttribute> attribute, bool add);

 private:
  engine::Ref<engine::Object> _attributable;
  std::shared_ptr<attributes::ITag> _tag;
  std::shared_ptr<attributes::IAttribute> _attribute;
  bool _add;
};
}  // namespace detail

class TutorialStepEnableObjects final : public detail::ObjectsActivity {
 public:
  TutorialStepEnableObjects(GameObjects objects, bool autoDeactive)
      : ObjectsActivity(std::move(objects), autoDeactive, true) {}
};

class TutorialStepDisableObjects final : public detail::ObjectsActivity {
 public:
  TutorialStepDisableObjects(GameObjects objects, bool autoDeactive)
      : ObjectsActivity(std::move(objects), autoDeactive, false) {}
};

class TutorialStepSetText final : public ITutorialStepBehavior {
 public:
  TutorialStepSetText(engine::Ref<engine::uikit::Text> tmpText, std::string text, bool autoReset)
      : _tmpText(std::move(tmpText)), _text(std::move(text)), _autoReset(autoReset) {}
  void Activate() override;
  void Deactivate() override;

 private:
  engine::Ref<engine::uikit::Text> _tmpText;
  std::string _text;
  bool _autoReset;
  std::string _previousText;  // what the text showed when the step started
};

class TutorialStepActivateHandlers final : public detail::HandlersActivity {
 public:
  explicit TutorialStepActivateHandlers(Handlers abstractHandlers)
      : HandlersActivity(std::move(abstractHandlers), true) {}
};

class TutorialStepDeactivateHandlers final : public detail::HandlersActivity {
 public:
  explicit TutorialStepDeactivateHandlers(Handlers abstractHandlers)
      : HandlersActivity(std::move(abstractHandlers), false) {}
};

class TutorialStepAddAttribute final : public detail::AttributeChange {
 public:
  TutorialStepAddAttribute(engine::Object* attributable, std::shared_ptr<attributes::ITag> tag,
                           std::shared_ptr<attributes::IAttribute> attribute)
      : AttributeChange(attributable, std::move(tag), std::move(attribute), true) {}
};

class TutorialStepRemoveAttribute final : public detail::AttributeChange {
 public:
  TutorialStepRemoveAttribute(engine::Object* attributable, std::shared_ptr<attributes::ITag> tag,
                              std::shared_ptr<attributes::IAttribute> attribute)
      : AttributeChange(attributable, std::move(tag), std::move(attribute), false) {}
};

}  // namespace ragduel::tutorials
