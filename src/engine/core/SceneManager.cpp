/*
 * Queues scene loads and unloads and carries them out in order when ProcessRequests() runs. The
 * async calls only store a request and return its operation, which Finish() completes later. A
 * load builds its scene, announces it and then finishes; removals from the scene list go through
 * Unload(), which also repairs the active scene and the operations that pointed at the old one.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneRuntime.h"

namespace ragduel::engine {

SceneManager::SceneManager(SceneRuntime& runtime) : _runtime(&runtime) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, SceneBuilder builder) { _builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return _builders.contains(name); }

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
  auto operation = std::make_shared<SceneOperation>();
  _requests.push_back(Request{operation, std::move(name), mode});
  return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  auto operation = std::make_shared<SceneOperation>();
  // The name is copied because the scene may be gone when the request runs, and the error text
  // still needs it. The mode plays no part in an unload.
  _requests.push_back(Request{operation, scene.Name(), LoadSceneMode::Additive, &scene});
  return operation;
}

Scene& SceneManager::CreateScene(std::string name) {
  _scenes.push_back(std::make_unique<Scene>(*_runtime, std::move(name), _nextHandle++));
  Scene& scene = *_scenes.back();
  if (!_active) _active = &scene;
  return scene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  // Only scenes in the list qualify, so the survivors' scene is refused.
  for (auto& owned : _scenes) {
    if (owned.get() == &scene) {
      _active = &scene;
      return true;
    }
  }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  // Several loaded scenes may share a name; the one loaded first is returned.
  for (auto& scene : _scenes)
    if (scene->Name() == name) return scene.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> scenes;
  for (auto& scene : _scenes) scenes.push_back(scene.get());
  return scenes;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  // Made on first use with handle 0, while other scenes count from 1. It stays out of `_scenes`,
  // which is why single loads leave it alone.
  if (!_survivors) _survivors = std::make_unique<Scene>(*_runtime, "DontDestroyOnLoad", 0);
  _survivors->MoveHere(object.GetTransform().Root().GetGameObject());
}

void SceneManager::Unload(Scene& scene) {
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&scene](const auto& owned) { return owned.get() == &scene; });
  if (it == _scenes.end()) return;
  // Taken out of the list before any hook runs, so hooks no longer find the scene by name and a
  // nested unload of it returns early. The local owner keeps it alive until the unload event has
  // been sent.
  std::unique_ptr<Scene> owned = std::move(*it);
  _scenes.erase(it);
  if (_active == &scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
  // Clears the scene pointer in operations that callers still hold, and drops entries whose
  // operation is gone.
  std::erase_if(_finishedLoads, [&scene](const std::weak_ptr<SceneOperation>& finished) {
    auto operation = finished.lock();
    if (!operation) return true;
    if (operation->_scene != &scene) return false;
    operation->_scene = nullptr;
    return true;
  });
  owned->DestroyAllNow();
  OnSceneUnloaded(*owned);
}

void SceneManager::Finish(SceneOperation& operation, Scene* scene, std::string error) {
  operation._scene = scene;
  operation._error = std::move(error);
  operation._progress = 1.0f;
  operation._done = true;
  // Comes last, so a task resumed by the completion sees the operation's final fields.
  operation._completion.TrySetResult(scene);
}

void SceneManager::ProcessRequests() {
  // Requests made by what runs here (builders, hooks, resumed tasks) wait for the next frame.
  auto requests = std::move(_requests);
  _requests.clear();
  for (auto& request : requests) {
    if (request.unload) {
      // An earlier request may have unloaded the scene already, so the pointer is only compared,
      // not followed, until it is found in the list.
      const bool loaded = std::any_of(_scenes.begin(), _scenes.end(),
                                      [&request](const auto& owned) { return owned.get() == request.unload; });
      if (!loaded) {
        Finish(*request.operation, nullptr, "scene '" + request.name + "' is not loaded");
        continue;
      }
      Unload(*request.unload);
      Finish(*request.operation, nullptr, {});
      continue;
    }
    auto builder = _builders.find(request.name);
    // Checked before the single-mode unload, so an unknown name leaves the loaded scenes
    // untouched.
    if (builder == _builders.end()) {
      std::string error = "Scene '" + request.name + "' is not registered";
      Log::Error("scenes", error);
      Finish(*request.operation, nullptr, std::move(error));
      continue;
    }
    if (request.mode == LoadSceneMode::Single) {
      while (!_scenes.empty()) Unload(*_scenes.back());
    }
    _scenes.push_back(std::make_unique<Scene>(*_runtime, request.name, _nextHandle++));
    // The scene lives on the heap, so this reference holds even if the builder creates more scenes
    // and the vector grows.
    Scene& scene = *_scenes.back();
    // Set before the builder runs, so the builder already sees the new active scene.
    if (!_active || request.mode == LoadSceneMode::Single) _active = &scene;
    builder->second(scene);
    OnSceneLoaded(scene);
    Finish(*request.operation, &scene, {});
    // Recorded so that Unload() can clear the operation's scene later; the weak pointer does not
    // keep the operation alive.
    _finishedLoads.push_back(request.operation);
  }
}

void SceneManager::UnloadAll() {
  // Waiting requests are dropped, not finished: their operations stay not done.
  _requests.clear();
  while (!_scenes.empty()) Unload(*_scenes.back());
  // Survivors go last, so hooks in the other scenes can still reach them.
  if (_survivors) {
    _survivors->DestroyAllNow();
    _survivors.reset();
  }
  _active = nullptr;
}

}  // namespace ragduel::engine
