#pragma once
// Component: behaviour attached to a GameObject. Hooks and their order:
//   Awake      once, when its object is first active in the hierarchy (even if the component is
//              disabled)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate each physics step; Update each frame; LateUpdate after every Update of the frame
//   OnDisable  each time it stops being active and enabled (only after a matching OnEnable)
//   OnDestroy  at the end of the frame Destroy was asked in, after OnDisable (only if Awake ran)
// An inactive object's components receive no hooks. Contact hooks come from the physics module
// through interfaces of its own; this module knows nothing of physics.
#include <cstdint>

#include "engine/core/Object.h"

namespace ragduel::engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const { return _live; }
  bool HasStarted() const { return _started; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneRuntime;

  // Brings the hooks in line with the current state: Awake when first active, OnEnable/OnDisable
  // when "active and enabled" changes. Re-entrant: hooks may change activation themselves.
  void RefreshActivation();
  void RunStart();
  void RunDestroy();

  GameObject* _gameObject = nullptr;  // owner; outlives this component
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;
  bool _started = false;
  bool _dying = false;  // set when its destruction runs: it leaves the live list for good
  std::int32_t _liveIndex = -1;  // slot in the scene runtime's live list
};

}  // namespace ragduel::engine
