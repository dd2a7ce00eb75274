#pragma once
// AssetSystem: the addressable asset system of one Application (a frame system; create it after
// the application and destroy it before). Assets are named by address in an AssetCatalog.
//
// - LoadAssetAsync(address): a shared, counted load. The first request reads and decodes the
//   source on the worker thread; later requests share the same asset. Every handle counts once
//   until it is given back with Release; the asset is dropped when the last one goes (its users'
//   own shared_ptrs keep their copy alive). A template loads as an inactive prototype object in
//   the survivors' scene.
// - InstantiateAsync(address, parent, inWorldSpace): builds a template (TemplateBuilders) under
//   `parent`; each instance holds the template until ReleaseInstance destroys it (or until it is
//   found destroyed by someone else).
// - LoadSceneAsync(address): a catalogued scene through the SceneManager.
//
// Completion: every operation finishes at a later frame's PreFrame on the main thread, never
// during the call that starts it and never on the worker; on the simulated clock (headless runs)
// always at the next frame's, the worker waited for, so seeded runs repeat; a failure (unknown address, unreadable
// or malformed file, unknown builder or content type) is an error naming the address and the file,
// also logged with tag "assets". Nothing ever hangs.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/core/Application.h"

namespace ragduel::engine::assets {

namespace detail {
class AssetWorker;
struct LoadedSource;
}  // namespace detail

struct AssetSystemSettings {
  std::filesystem::path contentRoot{};  // authored content (content/)
  std::filesystem::path soundsRoot{};   // "sounds:" sources (the generated sounds)
};

class AssetSystem final : public IFrameSystem {
 public:
  // `application` must outlive this system.
  AssetSystem(Application& application, AssetSystemSettings settings, AssetCatalog catalog = {});
  ~AssetSystem() override;
  AssetSystem(const AssetSystem&) = delete;
  AssetSystem& operator=(const AssetSystem&) = delete;

  // Reads `<contentRoot>/<file>` as the catalogue; errors name "content/<file>".
  static Result<AssetCatalog> ReadCatalog(const std::filesystem::path& contentRoot, const std::string& file);

  const AssetCatalog& Catalog() const { return _catalog; }
  AssetCatalog& Catalog() { return _catalog; }
  const AssetSystemSettings& Settings() const { return _settings; }

  AsyncOperationHandle LoadAssetAsync(const std::string& address);
  // Gives a load handle back (once; later calls and instantiation handles are ignored). A handle
  // released before it finished still finishes, without an asset.
  void Release(const AsyncOperationHandle& handle);

  // `parent` may be null (the active scene's root). Not in world space: the template's placement
  // is local to the parent; in world space it is taken as world placement.
  AsyncOperationHandle InstantiateAsync(const std::string& address, Transform* parent = nullptr,
                                        bool instantiateInWorldSpace = false);
  // Destroys an object made by InstantiateAsync and lets go of its template. False (nothing
  // happens) for any other object.
  bool ReleaseInstance(GameObject& instance);

  // At once: a fresh build of the template `original` was made from (a prototype or an instance of
  // it) under `parent`, counted as an instance of it. Null, with an error line, for an object this
  // system did not build.
  GameObject* CloneNow(GameObject& original, Transform* parent);

  Result<std::shared_ptr<SceneOperation>> LoadSceneAsync(const std::string& address,
                                                         LoadSceneMode mode = LoadSceneMode::Single);

  // Addresses whose asset is held (loaded or loading), and the users holding `address`.
  std::size_t HeldCount() const { return _held.size(); }
  int ReferenceCount(const std::string& address) const;
  // Sources read from disk so far (a shared or cached load reads nothing).
  int SourceReads() const { return _sourceReads; }

  // Delivers finished work and starts pending instantiations.
  void PreFrame() override;

 private:
  struct Held {
    const CatalogEntry* entry = nullptr;  // owned by _catalog
    int references = 0;
    bool loading = true;
    std::shared_ptr<void> asset;  // the decoded source (TemplateSource for templates)
    std::type_index type = typeid(void);
    Ref<GameObject> prototype;                  // a template loaded as an object
    std::vector<AsyncOperationHandle> waiting;  // loads and instantiations, in request order
  };
  struct Instantiation {
    Ref<Transform> parent;
    bool hadParent = false;
    bool inWorldSpace = false;
  };
  struct Finished {
    std::string address;
    Result<std::shared_ptr<detail::LoadedSource>> result;
  };

  AsyncOperationHandle Start(const std::string& address, bool instantiate);
  void Fail(const AsyncOperationHandle& handle, const std::string& reason);
  void Deliver(Finished finished);
  void Complete(const std::string& address, Held& held, const AsyncOperationHandle& handle);
  void Build(const std::string& address, Held& held, const AsyncOperationHandle& handle);
  // Runs the template's builder under `parent`; null with `error` set when it cannot.
  GameObject* BuildObject(const Held& held, Transform* parent, bool inWorldSpace, std::string& error);
  void Unhold(const std::string& address);
  void SweepInstances();

  Application& _application;
  AssetSystemSettings _settings;
  AssetCatalog _catalog;
  std::map<std::string, Held> _held;
  std::unordered_map<const AsyncOperation*, Instantiation> _instantiations;
  struct Instance {
    Ref<GameObject> object;
    std::string address;
  };
  std::unordered_map<std::uint64_t, Instance> _instances;                // by root object instance id
  std::vector<AsyncOperationHandle> _failedSoon;                         // fail at the next PreFrame: unknown addresses
  std::vector<std::pair<std::string, AsyncOperationHandle>> _readySoon;  // served from held assets
  std::mutex _finishedMutex;
  std::vector<Finished> _finished;  // written by the worker
  int _sourceReads = 0;
  std::unique_ptr<detail::AssetWorker> _worker;  // last: joined before the members above go
};

}  // namespace ragduel::engine::assets
