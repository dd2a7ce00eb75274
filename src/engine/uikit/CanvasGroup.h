#pragma once
// CanvasGroup: fades and gates a whole UI subtree at once. Everything drawn on its object and
// below it is drawn with its colour's alpha multiplied by the group's Alpha (nested groups
// multiply); with BlocksRaycasts off the subtree's graphics are invisible to the hit test; with
// Interactable off its controls take no pointer. Screens fade in and out through it.
#include <vector>

#include "engine/core/Component.h"

namespace ragduel::engine {
class GameObject;
}

namespace ragduel::engine::uikit {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return _alpha; }
  // Clamped to 0..1; NaN counts as 0.
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

  // What the enabled groups on `object` and above it say (1 and true with none). Cheap when no
  // group is live: nothing is walked.
  static float AlphaOf(const GameObject& object);
  static bool BlocksRaycastsOf(const GameObject& object);
  static bool InteractableOf(const GameObject& object);

  // The groups of this thread's application that are active and enabled, in no set order.
  static const std::vector<CanvasGroup*>& Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace ragduel::engine::uikit
