#pragma once
// SceneManager: scenes registered by name with a builder, loaded single (replacing every loaded
// scene but the one that holds objects marked to survive loads) or additive. A load is
// asynchronous: it is carried out at a later frame update and reports progress from 0 to 1, then
// completes. Objects marked with DontDestroyOnLoad live in a scene of their own that is never
// unloaded.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"

namespace ragduel::engine {

enum class LoadSceneMode { Single, Additive };

// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

class SceneOperation {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool Succeeded() const { return _done && _error.empty(); }
  const std::string& ErrorText() const { return _error; }
  // The loaded scene, once done; none again once that scene is unloaded (a later single load, an
  // unload), so an operation kept past its scene never hands out a destroyed one.
  Scene* GetScene() const { return _scene; }
  // Completes with the loaded scene (or none on failure) at the frame update that finishes it.
  Task<Scene*> Completion() const { return _completion.GetTask(); }

 private:
  friend class SceneManager;
  float _progress = 0.0f;
  bool _done = false;
  std::string _error;
  Scene* _scene = nullptr;
  CompletionSource<Scene*> _completion;
};

class SceneManager {
 public:
  explicit SceneManager(SceneRuntime& runtime);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const;

  // Carried out at the next frame update, in request order; the new scene's objects are awoken at
  // once. A single load makes the new scene the active one; an additive load keeps the active
  // scene (the first scene loaded becomes active either way). An unknown name fails the operation
  // with an error line.
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
  // Creates an empty scene at once (tests, tools, the first scene of a run).
  Scene& CreateScene(std::string name);

  Scene* ActiveScene() const { return _active; }
  bool SetActiveScene(Scene& scene);
  Scene* GetSceneByName(const std::string& name) const;
  // Loaded scenes in load order (without the survivors' scene).
  std::vector<Scene*> LoadedScenes() const;

  // Moves the object's root (and so the object) into the survivors' scene.
  void DontDestroyOnLoad(GameObject& object);
  Scene* SurvivorsScene() const { return _survivors.get(); }

  Event<Scene&> OnSceneLoaded;
  Event<Scene&> OnSceneUnloaded;

  // Engine-internal: carries out requested loads and unloads (the frame loop calls it).
  void ProcessRequests();
  // Unloads everything, survivors included (application teardown).
  void UnloadAll();

 private:
  struct Request {
    std::shared_ptr<SceneOperation> operation;
    std::string name;
    LoadSceneMode mode;
    Scene* unload = nullptr;
  };
  void Unload(Scene& scene);
  void Finish(SceneOperation& operation, Scene* scene, std::string error);

  SceneRuntime* _runtime;
  std::map<std::string, SceneBuilder> _builders;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _survivors;
  Scene* _active = nullptr;
  std::vector<Request> _requests;
  std::vector<std::weak_ptr<SceneOperation>> _finishedLoads;  // loads whose scene may still be loaded
  int _nextHandle = 1;
};

}  // namespace ragduel::engine
