#pragma once
// InputManager: reads up to ten fingers itself (the mouse is finger 0), keeps a Touch per finger,
// finds the touchable object under each finger and drives that object's pointer operations:
// enter and exit as the finger moves between objects, down on the object it is over, then drag
// and up on that same object wherever the finger goes. One shared instance for the run.
//
// Per finger: up -> down (first sample with contact) -> dragging (each further sample with
// contact) -> up (first sample without contact). Every sample first finds the object under the
// finger (PointerMove), then runs the down, drag or up.
//
// Picking: the topmost UI graphic under the point gives its Interactable or the nearest one above
// it; when there is none (no graphic, or a plain panel), a physics ray without length limit from
// the registered camera, and only when that camera is missing or its ray hits nothing, the same
// ray from the scene's main camera. A hit gives the Interactable of the object hit itself, or
// none (triggers count).
//
// Samples arrive from a pointer source: the one registered in the container (if any) is connected
// at Initialize(); Connect() hands one over explicitly. Main thread only.
//
// The same fingers work the UI toolkit's controls (buttons, toggles, sliders): each down, drag
// and up also goes to a uikit EventSystem — the one registered in the container (a window's, which
// also takes typed text), else one of its own — so toolkit controls and Interactables are tapped
// by one route, in a window and headless alike.
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/IPointerSource.h"
#include "input/InputData.h"
#include "input/Pointer.h"
#include "input/Touch.h"
#include "persistence/DataManager.h"

namespace ragduel::engine::di {
class Resolver;
}
namespace ragduel::engine::render {
class Camera;
}
namespace ragduel::engine::uikit {
class EventSystem;
}

namespace ragduel::input {

class Interactable;

class InputManager {
 public:
  static constexpr std::string_view CameraId = "MainCamera";
  static constexpr int FingerCount = engine::platform::MaxFingers;

  InputManager();
  virtual ~InputManager();
  InputManager(const InputManager&) = delete;
  InputManager& operator=(const InputManager&) = delete;

  void Construct(persistence::DataManager& dataManager, engine::di::Resolver& resolver);
  void Initialize();

  // Not owned: the source must outlive the manager or be disconnected first. Replaces any earlier
  // source.
  void Connect(engine::platform::IPointerSource& source);
  void Disconnect();

  virtual void OnCameraChangeHandler(engine::Object* value);
  // One sample of finger `inputId` (0..9; other ids are ignored with a warning).
  virtual void UpdateTouch(const Pointer& pointer, int inputId);
  virtual void PointerMove(const Pointer& pointer, int inputId);
  virtual void PointerDown(const Pointer& pointer, int inputId);
  virtual void PointerDrag(const Pointer& pointer, int inputId);
  virtual void PointerUp(const Pointer& pointer, int inputId);

  // None for an id outside 0..9; the object getters also none when there is no such object.
  virtual Touch* GetTouch(int inputId) const;
  virtual Interactable* GetPreviousInteractable(int inputId) const;
  virtual Interactable* GetCurrentInteractable(int inputId) const;
  virtual Interactable* GetSelectedInteractable(int inputId) const;
  bool IsPointerDown(int inputId) const;

  engine::render::Camera* GetCamera() const;

  // Raised for every finger; the data's object is the one the operation concerns.
  engine::Event<const InputData&> OnPointerMove;
  engine::Event<const InputData&> OnPointerDown;
  engine::Event<const InputData&> OnPointerDrag;
  engine::Event<const InputData&> OnPointerUp;

 protected:
  // The object under `screenPoint` (pixels), or none.
  virtual Interactable* FindInteractable(engine::Vec2 screenPoint) const;

 private:
  struct Finger {
    std::shared_ptr<Touch> touch = std::make_shared<Touch>();
    bool isPointerDown = false;
    bool hasCurrent = false;  // set by the finger's first sample; no enter or exit before it
    engine::Ref<Interactable> previous;
    engine::Ref<Interactable> current;
    engine::Ref<Interactable> selected;  // the object the finger last went down on
  };

  static bool ValidId(int inputId) { return inputId >= 0 && inputId < FingerCount; }
  InputData Data(const Pointer& pointer, const Finger& finger, const engine::Ref<Interactable>& object) const;
  // Hands the finger's down, drag or up (by its state before this sample) to the toolkit.
  void RouteToToolkit(const Pointer& pointer, int inputId, bool wasDown);
  void OnPointerSampleHandler(const engine::platform::PointerSample& sample);

  std::array<Finger, FingerCount> _fingers;
  engine::Ref<engine::render::Camera> _camera;
  persistence::DataSubscription _cameraSubscription;
  std::shared_ptr<engine::platform::IPointerSource> _registeredSource;  // from the container
  engine::platform::IPointerSource* _source = nullptr;                  // not owned
  engine::SubscriptionId _sampleSubscription = 0;
  std::shared_ptr<engine::uikit::EventSystem> _toolkitEvents;  // from the container, or made on first use
};

}  // namespace ragduel::input
