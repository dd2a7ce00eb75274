/*
 * Keeps a per-thread list of enabled groups and answers what they jointly impose on an object. The
 * three static queries share one upward walk, ForEachGroup, and fold the groups they meet into a
 * product (alpha) or a logical AND (the two flags). Nothing is cached, so a changed setting shows
 * in the next query.
 */
#include "engine/uikit/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ragduel::engine::uikit {

namespace {

thread_local std::vector<CanvasGroup*> liveGroups;  // per thread, like the application

// Calls `visit` with each live group on `object` or above it, nearest first.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  // Skips the climb when there is nothing to find. Otherwise the cost is the object's depth times
  // the number of live groups, as the list is scanned at each ancestor.
  if (liveGroups.empty()) return;
  for (const Transform* at = &object.GetTransform(); at; at = at->Parent())
    for (CanvasGroup* group : liveGroups)
      if (&group->GetGameObject() == &at->GetGameObject()) visit(*group);
}

}  // namespace

const std::vector<CanvasGroup*>& CanvasGroup::Live() { return liveGroups; }

void CanvasGroup::OnEnable() { liveGroups.push_back(this); }

void CanvasGroup::OnDisable() { std::erase(liveGroups, this); }

// NaN needs its own test because std::clamp would pass it through, and it would then spoil the
// product in AlphaOf.
void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

// A group at 0.5 inside another at 0.5 yields 0.25.
float CanvasGroup::AlphaOf(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
  return alpha;
}

// One group with the flag off is enough to turn off the whole subtree; a nested group cannot turn
// it back on.
bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts(); });
  return blocks;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
  bool interactable = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.Interactable(); });
  return interactable;
}

}  // namespace ragduel::engine::uikit
