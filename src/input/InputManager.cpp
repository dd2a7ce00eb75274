/*
 * Turns pointer samples into hover, press, drag and release calls on Interactables, raises
 * matching events for listeners, and then feeds the same samples to the UI toolkit. Construct
 * collects the camera, the source and the toolkit's event system, and Initialize connects to the
 * source if there is one. Each sample then runs through UpdateTouch, which works on the state kept
 * per finger in _fingers. A press fixes the object under the finger as selected, and drags and the
 * release go to that object wherever the finger moves.
 */
#include "input/InputManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Profile.h"
#include "engine/di/Resolver.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/UiHitTest.h"
#include "input/Interactable.h"

namespace ragduel::input {

namespace {

// The enabled Interactable on `object` or nearest above it.
Interactable* InteractableInParents(engine::GameObject& object) {
  // A disabled Interactable does not stop the search: the next one on the same object is tried,
  // then those on the parents.
  for (engine::Transform* at = &object.GetTransform(); at; at = at->Parent())
    for (Interactable* found : at->GetGameObject().GetComponents<Interactable>())
      if (found->Enabled()) return found;
  return nullptr;
}

// Scene rays have no length limit; Bullet needs an end point, so "unlimited" is a length far
// beyond any scene (metres).
constexpr float UnboundedRayLength = 1.0e5f;

// What a ray from `camera` through `screenPoint` hits first: none when there is no camera, no
// physics world or no hit. On a hit, `hitSomething` is set and the hit object's own Interactable
// is returned (none when it has none; its parents are not searched).
Interactable* PickWorld(engine::render::Camera* camera, engine::Vec2 screenPoint, bool& hitSomething) {
  hitSomething = false;
  auto* world = engine::physics::PhysicsWorld::TryCurrent();
  if (!camera || !world) return nullptr;
  const engine::render::Ray ray = camera->ScreenPointToRay(screenPoint);
  // Triggers and all layers count, so a trigger volume in front of an object takes the hit and
  // hides what is behind it.
  const auto hit = world->Raycast(ray.origin, ray.direction, UnboundedRayLength, engine::LayerMask::Everything(),
                                  /*hitTriggers=*/true);
  if (!hit || !hit->collider) return nullptr;
  hitSomething = true;
  return hit->collider->GetGameObject().GetComponent<Interactable>();
}

}  // namespace

InputManager::InputManager() = default;

// The sample callback captures this, so it must be gone from the source before the manager is.
InputManager::~InputManager() { Disconnect(); }

void InputManager::Construct(persistence::DataManager& dataManager, engine::di::Resolver& resolver) {
  OnCameraChangeHandler(dataManager.GetData<engine::render::Camera>(
      CameraId, _cameraSubscription, [this](engine::Object* value) { OnCameraChangeHandler(value); }));
  // Both lookups may come back empty. Without a source Initialize does nothing and Connect can
  // still be called with one; without an event system RouteToToolkit makes its own.
  _registeredSource = resolver.TryResolve<engine::platform::IPointerSource>();
  _toolkitEvents = resolver.TryResolve<engine::uikit::EventSystem>();
}

void InputManager::Initialize() {
  if (_registeredSource) Connect(*_registeredSource);
}

void InputManager::Connect(engine::platform::IPointerSource& source) {
  // Dropping the old subscription first keeps it to one source at a time, and connecting the same
  // source twice does not deliver its samples twice.
  Disconnect();
  _source = &source;
  _sampleSubscription = source.OnPointerSample.Subscribe(
      [this](const engine::platform::PointerSample& sample) { OnPointerSampleHandler(sample); });
}

void InputManager::Disconnect() {
  if (_source) _source->OnPointerSample.Unsubscribe(_sampleSubscription);
  _source = nullptr;
  _sampleSubscription = 0;
}

void InputManager::OnPointerSampleHandler(const engine::platform::PointerSample& sample) {
  const engine::Profile::Scope profile(engine::ProfileSystem::InputAndUi);
  UpdateTouch(PointerComposite::Read(sample), sample.fingerId);
}

void InputManager::OnCameraChangeHandler(engine::Object* value) {
  _camera = engine::Ref<engine::render::Camera>(dynamic_cast<engine::render::Camera*>(value));
}

engine::render::Camera* InputManager::GetCamera() const { return _camera.Get(); }

void InputManager::UpdateTouch(const Pointer& pointer, int inputId) {
  if (!ValidId(inputId)) {
    engine::Log::Warning("input", "Ignored a sample of finger " + std::to_string(inputId) + ": ids are 0 to 9");
    return;
  }
  _fingers[inputId].touch->Update(pointer);
  // The move comes before the press because PointerDown selects whatever is current. In the other
  // order a finger landing on a new object would select the one from its previous sample.
  PointerMove(pointer, inputId);
  // This is the state before the sample. PointerDown and PointerUp change the flag, so the old
  // value is kept here for RouteToToolkit, which has to make the same choice. Contacts of no, yes,
  // yes, no give nothing, press, drag, release.
  const bool down = _fingers[inputId].isPointerDown;
  if (!down && pointer.contact)
    PointerDown(pointer, inputId);
  else if (down && pointer.contact)
    PointerDrag(pointer, inputId);
  else if (down)
    PointerUp(pointer, inputId);
  RouteToToolkit(pointer, inputId, down);
}

void InputManager::RouteToToolkit(const Pointer& pointer, int inputId, bool wasDown) {
  if (!_toolkitEvents) {
    engine::Application* application = engine::Application::TryCurrent();
    if (!application) return;
    // Made on first use and kept, since the toolkit's presses, drags and releases must reach the
    // same event system. With no application running, the toolkit gets nothing from this sample.
    _toolkitEvents = std::make_shared<engine::uikit::EventSystem>(application->Scenes());
  }
  if (!wasDown && pointer.contact)
    _toolkitEvents->PointerDown(pointer.position, inputId);
  else if (wasDown && pointer.contact)
    _toolkitEvents->PointerDrag(pointer.position, inputId);
  else if (wasDown)
    _toolkitEvents->PointerUp(pointer.position, inputId);
}

Interactable* InputManager::FindInteractable(engine::Vec2 screenPoint) const {
  // Without a running application the interface is skipped and only the world is tested.
  if (engine::Application::TryCurrent()) {
    // The topmost graphic decides; one with no touchable object (a plain panel) lets the finger
    // through to the world.
    if (engine::uikit::Graphic* topmost = engine::uikit::UiTopmostHit(screenPoint))
      if (Interactable* found = InteractableInParents(topmost->GetGameObject())) return found;
  }
  // The registered camera first; the main camera only when that one is missing or its ray hits
  // nothing (a hit object without an Interactable is still a hit: the finger is over it).
  bool hit = false;
  Interactable* found = PickWorld(_camera.Get(), screenPoint, hit);
  if (!hit) found = PickWorld(engine::render::Camera::Main(), screenPoint, hit);
  return found;
}

void InputManager::PointerMove(const Pointer& pointer, int inputId) {
  if (!ValidId(inputId)) return;
  Finger& finger = _fingers[inputId];
  const engine::Ref<Interactable> found(FindInteractable(pointer.position));
  // The first sample of a finger only sets the starting point: previous and current are the same
  // object and no PointerEnter is called. The flag stays set after a release, so a later press
  // elsewhere does raise exit and enter.
  if (!finger.hasCurrent) {
    finger.hasCurrent = true;
    finger.previous = found;
    finger.current = found;
  } else if (!(finger.current == found.Get())) {
    finger.previous = finger.current;
    finger.current = found;
    // Both calls get the same record, which names the new object. The object being left can
    // therefore see from GetInteractable what the finger went to, or none.
    const InputData data = Data(pointer, finger, finger.current);
    if (Interactable* previous = finger.previous.Get()) previous->PointerExit(data);
    if (Interactable* current = finger.current.Get()) current->PointerEnter(data);
  }
  // Raised for each sample with a valid id, with or without contact and also when the object
  // stayed the same.
  OnPointerMove.Invoke(Data(pointer, finger, finger.current));
}

void InputManager::PointerDown(const Pointer& pointer, int inputId) {
  if (!ValidId(inputId) || _fingers[inputId].isPointerDown) return;
  Finger& finger = _fingers[inputId];
  finger.isPointerDown = true;
  // The selection may be none. The press is then still announced to listeners and tracked until
  // the release, but no object is called.
  finger.selected = finger.current;
  const InputData data = Data(pointer, finger, finger.selected);
  // Listeners hear of the press before the object does; drag and release keep the same order.
  OnPointerDown.Invoke(data);
  if (Interactable* selected = finger.selected.Get()) selected->PointerDown(data);
}

void InputManager::PointerDrag(const Pointer& pointer, int inputId) {
  if (!ValidId(inputId) || !_fingers[inputId].isPointerDown) return;
  Finger& finger = _fingers[inputId];
  // The record names the selected object, not the one now under the finger, which
  // GetCurrentInteractable gives.
  const InputData data = Data(pointer, finger, finger.selected);
  OnPointerDrag.Invoke(data);
  if (Interactable* selected = finger.selected.Get()) selected->PointerDrag(data);
}

void InputManager::PointerUp(const Pointer& pointer, int inputId) {
  if (!ValidId(inputId) || !_fingers[inputId].isPointerDown) return;
  Finger& finger = _fingers[inputId];
  // Cleared before the callbacks, so IsPointerDown already reads false inside them. The selection
  // is not cleared and GetSelectedInteractable keeps returning it until the next press, as long as
  // the object exists.
  finger.isPointerDown = false;
  const InputData data = Data(pointer, finger, finger.selected);
  OnPointerUp.Invoke(data);
  if (Interactable* selected = finger.selected.Get()) selected->PointerUp(data);
}

InputData InputManager::Data(const Pointer& pointer, const Finger& finger,
                             const engine::Ref<Interactable>& object) const {
  return InputData(pointer, finger.touch, object.Get());
}

// An id out of range gives null here and in the getters below, so the array is not indexed with
// it.
Touch* InputManager::GetTouch(int inputId) const { return ValidId(inputId) ? _fingers[inputId].touch.get() : nullptr; }

Interactable* InputManager::GetPreviousInteractable(int inputId) const {
  return ValidId(inputId) ? _fingers[inputId].previous.Get() : nullptr;
}

Interactable* InputManager::GetCurrentInteractable(int inputId) const {
  return ValidId(inputId) ? _fingers[inputId].current.Get() : nullptr;
}

Interactable* InputManager::GetSelectedInteractable(int inputId) const {
  return ValidId(inputId) ? _fingers[inputId].selected.Get() : nullptr;
}

bool InputManager::IsPointerDown(int inputId) const { return ValidId(inputId) && _fingers[inputId].isPointerDown; }

}  // namespace ragduel::input
