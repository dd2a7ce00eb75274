#pragma once
// TutorialStepAnchor: a scene component that stands for one tutorial step (its Id) and carries the
// behaviours shown while that step is current. Registered with the TutorialManager while enabled
// (and injected); the manager activates and deactivates it.
//   inactive --Activate--> active (behaviours' Activate in list order, then OnStepActivated)
//   active --Deactivate--> inactive (behaviours' Deactivate in list order, then OnStepDeactivated)
// Activating an active anchor or deactivating an inactive one does nothing: a re-registered anchor
// neither remembers the step's own text as the text to restore nor subscribes twice.
// Complete() tells the manager that its step is done; the subclasses decide when.
// The manager is held weakly: an anchor may outlive the game scope at teardown.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "tutorials/ITutorialStepBehavior.h"
// Complete: injection reads Construct's parameter types where the anchor is used.
#include "tutorials/TutorialManager.h"

namespace ragduel::tutorials {

class TutorialStepAnchor : public engine::Component, public engine::di::Injectable<TutorialStepAnchor> {
 public:
  TutorialStepAnchor() = default;
  TutorialStepAnchor(std::string id, std::vector<std::shared_ptr<ITutorialStepBehavior>> tutorialStepBehaviors)
      : _id(std::move(id)), _tutorialStepBehaviors(std::move(tutorialStepBehaviors)) {}

  // Injects every behaviour that opts in, and registers the anchor when it is already enabled
  // (scene objects enable before the scope injects them).
  void Construct(std::shared_ptr<TutorialManager> tutorialManager, engine::di::Resolver& objectResolver);

  const std::string& Id() const { return _id; }
  bool IsActive() const { return _isActive; }

  virtual void Activate();
  virtual void Deactivate();
  void Complete();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnStepActivated() {}
  virtual void OnStepDeactivated() {}

 private:
  std::string _id;
  std::vector<std::shared_ptr<ITutorialStepBehavior>> _tutorialStepBehaviors;
  std::weak_ptr<TutorialManager> _tutorialManager;
  bool _isActive = false;
  bool _isRegistered = false;
};

}  // namespace ragduel::tutorials
