#pragma once
// ITutorialStepBehavior: what an anchor does to the scene while its step is current. Behaviours
// are plain objects owned by their anchor, run in list order. One that needs collaborators also
// derives from engine::di::Injectable<Itself>; its anchor has it injected.
namespace ragduel::tutorials {

class ITutorialStepBehavior {
 public:
  virtual ~ITutorialStepBehavior() = default;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

}  // namespace ragduel::tutorials
