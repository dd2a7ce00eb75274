/*
 * Serves loads and instantiations by address, with one shared, counted record in `_held` per
 * address. Start returns a pending handle at once; sources read on the worker land in `_finished`,
 * and PreFrame hands them out, so handles are settled there and nowhere else. Start and CloneNow
 * add references; Unhold takes them away, and the last one drops the record along with its
 * prototype. Only `_finished` is guarded by a mutex, so the other state must stay on the thread
 * that runs PreFrame.
 */
#include "engine/assets/AssetSystem.h"

#include <exception>

#include "engine/assets/TemplateBuilders.h"
#include "engine/assets/detail/AssetWorker.h"
#include "engine/assets/detail/SourceLoaders.h"
#include "engine/core/Log.h"
#include "engine/json/ContentLoader.h"

namespace ragduel::engine::assets {

namespace {
constexpr std::string_view LogTag = "assets";

std::string Described(const std::string& address, const std::string& reason) {
  return "asset \"" + address + "\": " + reason;
}
}  // namespace

// Registered with the application from construction to destruction, so the application has to
// outlive this object.
AssetSystem::AssetSystem(Application& application, AssetSystemSettings settings, AssetCatalog catalog)
    : _application(application),
      _settings(std::move(settings)),
      _catalog(std::move(catalog)),
      _worker(std::make_unique<detail::AssetWorker>()) {
  _application.AddSystem(*this);
}

AssetSystem::~AssetSystem() { _application.RemoveSystem(*this); }

Result<AssetCatalog> AssetSystem::ReadCatalog(const std::filesystem::path& contentRoot, const std::string& file) {
  const json::ContentLoader loader(contentRoot);
  auto text = loader.ReadText(file);
  if (!text) return text.GetError();
  return AssetCatalog::Parse(text.Value(), loader.DisplayName(file));
}

AsyncOperationHandle AssetSystem::LoadAssetAsync(const std::string& address) { return Start(address, false); }

AsyncOperationHandle AssetSystem::InstantiateAsync(const std::string& address, Transform* parent,
                                                   bool instantiateInWorldSpace) {
  auto handle = Start(address, true);
  // Kept by handle until Build collects it. `hadParent` is stored separately because a Ref to a
  // parent destroyed in the meantime reads the same as no parent at all.
  _instantiations[handle.get()] = Instantiation{Ref<Transform>(parent), parent != nullptr, instantiateInWorldSpace};
  return handle;
}

AsyncOperationHandle AssetSystem::Start(const std::string& address, bool instantiate) {
  auto handle = std::make_shared<AsyncOperation>(address);
  handle->_instantiate = instantiate;
  const CatalogEntry* entry = _catalog.Find(address);
  std::string refusal;
  if (!entry)
    refusal = "no such address in " + _catalog.File();
  else if (entry->kind == AssetKind::Scene)
    refusal = "is a scene (\"" + entry->scene + "\"): load it with LoadSceneAsync";
  else if (instantiate && entry->kind != AssetKind::Template)
    refusal = "is a " + std::string(KindName(entry->kind)) + ", not a template to instantiate";
  // A refused request takes no reference and is not failed on the spot: the next PreFrame does
  // that, so the caller sees a pending handle first, as with any other load.
  if (!refusal.empty()) {
    handle->_error = Described(address, refusal);
    _failedSoon.push_back(handle);
    return handle;
  }

  auto [it, added] = _held.try_emplace(address);
  Held& held = it->second;
  // Each accepted request counts from here on, even while the source is still being read.
  ++held.references;
  if (!added) {
    // Requests made during a read join its waiting list and share the progress of the first
    // handle, so one read serves them all. If the asset is already in, the handle is still
    // completed only in the next PreFrame.
    if (held.loading) {
      handle->_progress = held.waiting.empty() ? handle->_progress : held.waiting.front()->_progress;
      held.waiting.push_back(handle);
    } else {
      _readySoon.emplace_back(address, handle);
    }
    return handle;
  }

  held.entry = entry;
  held.waiting.push_back(handle);
  // A template with no source file has nothing to read. Its inline data goes straight into
  // `_finished`, so it is delivered by the same path as a file.
  if (entry->kind == AssetKind::Template && entry->source.empty()) {
    auto source = std::make_shared<detail::TemplateSource>(detail::TemplateSource{entry->builder, entry->data});
    std::lock_guard lock(_finishedMutex);
    _finished.push_back({address, std::make_shared<detail::LoadedSource>(
                                      detail::LoadedSource{std::move(source), typeid(detail::TemplateSource)})});
    return handle;
  }
  auto file = ResolveSource(entry->source, _settings.contentRoot, _settings.soundsRoot);
  if (!file) {
    std::lock_guard lock(_finishedMutex);
    _finished.push_back({address, Error{file.ErrorMessage()}});
    return handle;
  }
  const bool sound = entry->source.starts_with("sounds:");
  const std::filesystem::path root = sound ? _settings.soundsRoot : _settings.contentRoot;
  // Name for messages: the root folder's own name plus the path below it, such as
  // "content/audio.json" for "audio.json" under a root ending in "content".
  const std::string fileName = (root.filename() / std::filesystem::relative(file.Value(), root)).generic_string();
  // Counts reads handed to the worker; inline templates and sources that fail to resolve are left
  // out.
  ++_sourceReads;
  // The job works on its own copies of the entry, path and names, and touches this object only
  // through `_finished`, under the lock.
  _worker->Post([this, address, entry = *entry, path = file.Value(), fileName, progress = handle->_progress] {
    Result<std::shared_ptr<detail::LoadedSource>> result = Error{};
    // An exception from the loader becomes an ordinary error result, so the handles waiting on
    // this address are still settled.
    try {
      auto loaded = detail::LoadSource(entry, path, fileName, *progress);
      if (loaded)
        result = std::make_shared<detail::LoadedSource>(std::move(loaded).Value());
      else
        result = loaded.GetError();
    } catch (const std::exception& error) {
      result = Error{fileName + ": " + error.what()};
    }
    std::lock_guard lock(_finishedMutex);
    _finished.push_back({address, std::move(result)});
  });
  return handle;
}

void AssetSystem::PreFrame() {
  // On the simulated clock every load started in a frame is in at the next one, so a seeded
  // headless run sees its assets arrive at the same frames however busy the machine is.
  if (Time::State().realtimeSource == RealtimeSource::Simulated) _worker->WaitIdle();
  // The list is taken out before it is walked, so a request refused meanwhile waits for the next
  // frame instead of disturbing the loop.
  for (auto& handle : std::exchange(_failedSoon, {})) Fail(handle, handle->_error);
  std::vector<Finished> finished;
  {
    // Only the swap happens under the lock. Delivering can run template builders, and a load
    // started from one would go through Start, which takes this same mutex.
    std::lock_guard lock(_finishedMutex);
    finished.swap(_finished);
  }
  for (auto& each : finished) Deliver(std::move(each));
  for (auto& [address, handle] : std::exchange(_readySoon, {})) {
    auto it = _held.find(address);
    if (it == _held.end()) {
      handle->_status = AsyncOperationStatus::Succeeded;  // released before it was served
      continue;
    }
    Complete(address, it->second, handle);
  }
  SweepInstances();
}

// Leaves the reference count alone: callers whose request holds a reference must drop it
// themselves, through Unhold or by erasing the record.
void AssetSystem::Fail(const AsyncOperationHandle& handle, const std::string& reason) {
  handle->_error = reason;
  handle->_status = AsyncOperationStatus::Failed;
  _instantiations.erase(handle.get());
  Log::Error(LogTag, reason);
}

void AssetSystem::Deliver(Finished finished) {
  auto it = _held.find(finished.address);
  if (it == _held.end()) return;
  Held& held = it->second;
  // Taken out of the record first, because the erase on failure destroys `held`, and on success
  // Complete may remove the record while the handles are still being walked.
  auto waiting = std::exchange(held.waiting, {});
  if (!finished.result) {
    // Nothing is held for a failed load: the next request reads the source again.
    const std::string reason = Described(finished.address, finished.result.ErrorMessage());
    _held.erase(it);
    for (auto& handle : waiting) Fail(handle, reason);
    return;
  }
  held.loading = false;
  held.asset = finished.result.Value()->asset;
  held.type = finished.result.Value()->type;
  for (auto& handle : waiting) {
    auto again = _held.find(finished.address);  // a failed build may have let go of the last user
    if (again == _held.end()) {
      handle->_status = AsyncOperationStatus::Succeeded;
      continue;
    }
    Complete(finished.address, again->second, handle);
  }
  // Unhold keeps a record whose source is still loading even at zero references. If two loads are
  // both released during the read, the count is already 0 here, both handles have been settled
  // without an asset, and the record goes now.
  if (auto again = _held.find(finished.address); again != _held.end() && again->second.references <= 0)
    _held.erase(again);
}

void AssetSystem::Complete(const std::string& address, Held& held, const AsyncOperationHandle& handle) {
  // Release has already given back this handle's reference, so it is only settled, with no asset
  // attached.
  if (handle->_released) {
    handle->_status = AsyncOperationStatus::Succeeded;
    _instantiations.erase(handle.get());
    return;
  }
  if (handle->_instantiate) return Build(address, held, handle);
  if (held.entry->kind == AssetKind::Template && !held.prototype) {
    // A template asked for as an object: one inactive prototype, kept out of every scene change.
    Scene* scene = _application.Scenes().ActiveScene();
    if (!scene) scene = &_application.Scenes().CreateScene("Assets");
    auto& holder = scene->CreateGameObject("Template " + address);
    // Made inactive before the prototype is built beneath it, so the prototype never sits under an
    // active parent.
    holder.SetActive(false);
    _application.Scenes().DontDestroyOnLoad(holder);
    std::string error;
    GameObject* prototype = BuildObject(held, &holder.GetTransform(), false, error);
    if (!prototype) {
      Destroy(holder);
      Fail(handle, Described(address, error));
      // May erase the record that `held` refers to, so nothing may read it after this call.
      return Unhold(address);
    }
    held.prototype = Ref<GameObject>(prototype);
  }
  // Every load of one template gets the same prototype object; other kinds get the loaded data
  // with its own type.
  if (GameObject* prototype = held.prototype.Get()) {
    handle->_asset = prototype->KeepAlive();
    handle->_type = typeid(GameObject);
  } else {
    handle->_asset = held.asset;
    handle->_type = held.type;
  }
  handle->_status = AsyncOperationStatus::Succeeded;
}

// Returns null with `error` filled in on failure, and leaves reference counts to the caller.
// `held` must be a loaded template, because the cast to TemplateSource is unchecked; Start refuses
// to instantiate other kinds, and Complete tests the kind before asking for a prototype.
GameObject* AssetSystem::BuildObject(const Held& held, Transform* parent, bool inWorldSpace, std::string& error) {
  auto source = std::static_pointer_cast<detail::TemplateSource>(held.asset);
  const TemplateBuilder* builder = TemplateBuilders::Find(source->builder);
  if (!builder) {
    error = "no template builder \"" + source->builder + "\" is registered";
    return nullptr;
  }
  Scene* scene = parent ? &parent->GetGameObject().GetScene() : _application.Scenes().ActiveScene();
  if (!scene) {
    error = "there is no scene to build it in";
    return nullptr;
  }
  GameObject* root = nullptr;
  try {
    root = &(*builder)(*scene, parent, source->data);
  } catch (const std::exception& thrown) {
    error = _catalog.File() + ": builder \"" + source->builder + "\" failed: " + thrown.what();
    return nullptr;
  }
  Transform& transform = root->GetTransform();
  // Covers builders that did not attach their root to the requested parent.
  if (transform.Parent() != parent) transform.SetParent(parent, false);
  // Takes the local pose the builder set as a world pose. Built at (1,0,0) under an unrotated,
  // unscaled parent at (10,0,0), the object ends at world (1,0,0) instead of (11,0,0).
  if (inWorldSpace && parent) transform.SetPositionAndRotation(transform.LocalPosition(), transform.LocalRotation());
  return root;
}

void AssetSystem::Build(const std::string& address, Held& held, const AsyncOperationHandle& handle) {
  const Instantiation where = _instantiations[handle.get()];
  _instantiations.erase(handle.get());
  std::string error;
  GameObject* root = nullptr;
  Transform* parent = where.parent.Get();
  // A parent marked for destruction may still be reachable through the Ref, so it is treated as
  // already gone.
  if (where.hadParent && (!parent || parent->GetGameObject().IsDestroyPending()))
    error = "its parent was destroyed before it was built";
  else
    root = BuildObject(held, parent, where.inWorldSpace, error);
  // The reference Start took for this request is given back, since no instance will exist to hold
  // it.
  if (!root) {
    Fail(handle, Described(address, error));
    return Unhold(address);
  }
  // From here the reference belongs to the instance. It is dropped by ReleaseInstance or
  // SweepInstances, not by Release, which ignores instantiation handles.
  _instances[root->InstanceId()] = Instance{Ref<GameObject>(root), address};
  handle->_instance = Ref<GameObject>(root);
  handle->_status = AsyncOperationStatus::Succeeded;
}

// Releasing the same handle twice has no further effect. A handle still pending is only marked,
// and Complete later settles it without an asset.
void AssetSystem::Release(const AsyncOperationHandle& handle) {
  if (!handle || handle->_instantiate || handle->_released) return;
  handle->_released = true;
  if (handle->Status() == AsyncOperationStatus::Failed) return;  // a failed load holds nothing
  // A request for an unknown address still reads as pending until PreFrame fails it, yet it never
  // took a reference.
  if (!_catalog.Find(handle->Address())) return;
  Unhold(handle->Address());
}

void AssetSystem::Unhold(const std::string& address) {
  auto it = _held.find(address);
  if (it == _held.end()) return;
  Held& held = it->second;
  // While the source is loading the record stays, even at zero, because Deliver still needs it;
  // Deliver removes it afterwards.
  if (--held.references > 0 || held.loading) return;
  // Destroys from the root, so the inactive holder made in Complete goes together with the
  // prototype.
  if (GameObject* prototype = held.prototype.Get()) Destroy(prototype->GetTransform().Root().GetGameObject());
  _held.erase(it);
}

bool AssetSystem::ReleaseInstance(GameObject& instance) {
  auto it = _instances.find(instance.InstanceId());
  if (it == _instances.end()) return false;
  // The address is moved out because erasing the entry destroys it. Erasing before Destroy and
  // Unhold also keeps SweepInstances from dropping the same reference again.
  const std::string address = std::move(it->second.address);
  _instances.erase(it);
  Destroy(instance);
  Unhold(address);
  return true;
}

void AssetSystem::SweepInstances() {
  // An instance someone else destroyed lets go of its template here.
  for (auto it = _instances.begin(); it != _instances.end();) {
    if (it->second.object) {
      ++it;
      continue;
    }
    const std::string address = std::move(it->second.address);
    it = _instances.erase(it);
    Unhold(address);
  }
}

// Builds a fresh object from the original's template rather than copying the original, so changes
// made to the original since it was built are not carried over. The original may be a recorded
// instance or a template's prototype.
GameObject* AssetSystem::CloneNow(GameObject& original, Transform* parent) {
  std::string address;
  if (auto it = _instances.find(original.InstanceId()); it != _instances.end() && it->second.object) {
    address = it->second.address;
  } else {
    for (const auto& [each, held] : _held)
      if (held.prototype == &original) address = each;
  }
  auto held = _held.find(address);
  if (address.empty() || held == _held.end() || held->second.loading) {
    Log::Error(LogTag, "cannot clone \"" + original.Name() + "\": it was not built from a catalogued template");
    return nullptr;
  }
  std::string error;
  GameObject* clone = BuildObject(held->second, parent, false, error);
  if (!clone) {
    Log::Error(LogTag, Described(address, error));
    return nullptr;
  }
  // Counted only after the build has succeeded, so a failed clone has nothing to give back.
  ++held->second.references;
  _instances[clone->InstanceId()] = Instance{Ref<GameObject>(clone), address};
  return clone;
}

int AssetSystem::ReferenceCount(const std::string& address) const {
  auto it = _held.find(address);
  return it == _held.end() ? 0 : it->second.references;
}

// Scenes bypass `_held`: no reference is counted, and a wrong address or kind is returned as an
// error at once instead of through a handle.
Result<std::shared_ptr<SceneOperation>> AssetSystem::LoadSceneAsync(const std::string& address, LoadSceneMode mode) {
  const CatalogEntry* entry = _catalog.Find(address);
  if (!entry) return Error{Described(address, "no such address in " + _catalog.File())};
  if (entry->kind != AssetKind::Scene)
    return Error{Described(address, "is a " + std::string(KindName(entry->kind)) + ", not a scene")};
  return _application.Scenes().LoadSceneAsync(entry->scene, mode);
}

}  // namespace ragduel::engine::assets
