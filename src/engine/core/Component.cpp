/*
 * Turns changes of activation into hooks by comparing the wanted state with what _awoken, _live
 * and _started record. Each flag is set before its hook runs, so a hook that re-enters
 * RefreshActivation finds that step already done.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRuntime.h"

namespace ragduel::engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  GameObject::NoteStructureChange();
  RefreshActivation();
}

void Component::RefreshActivation() {
  if (IsDestroyed() || !_gameObject) return;
  const bool objectActive = _gameObject->ActiveInHierarchy() && !_dying;
  if (objectActive && !_awoken) {
    _awoken = true;
    Awake();
  }
  // Hooks may have changed things: read the state again after each one.
  const bool shouldLive = _enabled && _gameObject->ActiveInHierarchy() && !_dying;
  if (shouldLive && !_live) {
    _live = true;
    SceneRuntime& runtime = _gameObject->GetScene().Runtime();
    // Frame hooks reach a component only once it has started.
    if (_started) runtime.AddLive(*this);
    else runtime.RequestStart(*this);
    OnEnable();
  } else if (!shouldLive && _live) {
    _live = false;
    _gameObject->GetScene().Runtime().RemoveLive(*this);
    OnDisable();
  }
}

void Component::RunStart() {
  // A component disabled while it waited is skipped; enabling it again requests the start anew,
  // because _started is still false.
  if (_started || !_live) return;
  _started = true;
  Start();
  // Start may itself have disabled and re-enabled the component, which already adds it, so
  // _liveIndex guards against a second entry.
  if (_live && _liveIndex < 0) _gameObject->GetScene().Runtime().AddLive(*this);
}

}  // namespace ragduel::engine
