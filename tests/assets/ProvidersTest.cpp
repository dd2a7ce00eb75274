// The three providers: pooling and revocation of instances, shared loads unloaded for every user
// at one revoke, and failures that complete with none.
#include <gtest/gtest.h>

#include "assets/AddressableInstantiateProvider.h"
#include "assets/AddressableLoadProvider.h"
#include "assets/AssetsFixture.h"
#include "assets/ObjectInstantiateProvider.h"
#include "engine/sound/AudioClip.h"

namespace ragduel::assets {
namespace {

using services::assets::AddressableInstantiateContractT;
using services::assets::AddressableLoadContractT;
using services::assets::ComponentReference;
using services::assets::ObjectInstantiateContractT;

// A poolable template's component; counts the injections it receives.
class Pooled final : public services::assets::AssetInstance, public engine::di::Injectable<Pooled> {
 public:
  // The argument goes unused because only the call matters: a count still at 1 after a second
  // hand-out proves that the instance was reused and not built again.
  void Construct(engine::assets::AssetSystem&) { ++injections; }
  int injections = 0;
};
// Has no AssetInstance base and so no Release to give it back with. That makes its template the
// non-poolable case, whose instances stay tracked until the contract is revoked.
class Plain final : public engine::Component {};

// Builds the prototype for a template: one object under the given parent carrying a C. The JSON is
// ignored. Being a template, it yields a separate plain function for each component type, so its
// address can be registered under a name.
template <class C>
engine::GameObject& BuildWith(engine::Scene& scene, engine::Transform* parent, const engine::json::Json&) {
  auto& object = scene.CreateGameObject("Instance", parent);
  object.AddComponent<C>();
  return object;
}
// The lambda runs while this translation unit's statics are initialised, so both builder names
// exist before a fixture refers to them in its catalogue. The bool is there just to give the
// registration an initialiser to run in.
[[maybe_unused]] const bool Builders = [] {
  engine::assets::TemplateBuilders::Register("ProvidersTest.Pooled", &BuildWith<Pooled>);
  engine::assets::TemplateBuilders::Register("ProvidersTest.Plain", &BuildWith<Plain>);
  return true;
}();

using PooledContract = AddressableInstantiateContractT<Pooled>;
using PlainContract = AddressableInstantiateContractT<Plain>;
using ClipContract = AddressableLoadContractT<engine::sound::AudioClip>;

// Holds one poolable and one plain contract, both set to place their instances under Holder.
// Requests go through assetsManager, while the pool, the queue and the tracked objects are
// inspected on the provider itself.
class ProvidersTest : public testing::AssetsFixture {
 protected:
  // The member initialisers below have already run here, so the contracts and the holder can be
  // used. The catalogue has to be complete before Build, which takes it by move.
  ProvidersTest() {
    engine::assets::AssetCatalog catalog;
    AddTemplate(catalog, "templates/pooled", "ProvidersTest.Pooled");
    AddTemplate(catalog, "templates/plain", "ProvidersTest.Plain");
    AddSound(catalog, "hit_body_1");
    AddSound(catalog, "absent");  // names a file the generator never writes
    Build(std::move(catalog));
    // Resolved by its concrete class because PooledCount, IsQueued and TrackedObjects are asked of
    // the provider and not of the manager.
    instantiate = container->Resolve<AddressableInstantiateProvider>();
    pooled->SetAssetContainer(&holder.GetTransform());
    plain->SetAssetContainer(&holder.GetTransform());
  }

  // Ticks the app until the request completes. On a timeout the expectation fails and null is
  // returned, so Result is not read from an unfinished task. A null without a failed expectation
  // means the request itself completed with none.
  template <class T>
  std::shared_ptr<T> Get(std::shared_ptr<services::assets::IAssetsContractT<T>> contract) {
    auto task = assetsManager->GetAsset<T>(std::move(contract));
    EXPECT_TRUE(TickUntilDone(task));
    return task.IsDone() ? task.Result() : nullptr;
  }
  // Reads the destroy mark, which is set before the object is taken down, so the tests can check
  // it straight after a revoke or a Release with no tick between.
  static bool Gone(const std::shared_ptr<Pooled>& instance) { return instance->GetGameObject().IsDestroyPending(); }

  // The base fixture is constructed before this member, so Create already works here, and the
  // constructor body can hand the holder's transform to the contracts.
  engine::GameObject& holder = Create("Holder");
  std::shared_ptr<PooledContract> pooled =
      std::make_shared<PooledContract>(ComponentReference<Pooled>("templates/pooled"));
  std::shared_ptr<PlainContract> plain = std::make_shared<PlainContract>(ComponentReference<Plain>("templates/plain"));
  std::shared_ptr<AddressableInstantiateProvider> instantiate;
};

TEST_F(ProvidersTest, ReleasedInstancesComeBackFromThePoolOldestFirst) {
  auto first = Get<Pooled>(pooled);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->injections, 1) << "a new instance is injected";
  EXPECT_EQ(first->AssetGUID(), "templates/pooled");
  // The first instance is still in use and the pool is empty, so this request has to build another
  // one.
  auto second = Get<Pooled>(pooled);
  EXPECT_EQ(pooled->ReferencesCount(), 2);

  first->Release();
  first->Release();  // twice: pooled once
  second->Release();
  // Three Release calls leave two entries. A duplicate entry would let the same instance be handed
  // to two users at once.
  EXPECT_EQ(instantiate->PooledCount("templates/pooled"), 2u);
  EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "pooled instances are inactive";

  auto& elsewhere = Create("Elsewhere");
  // The container changes while both instances sit in the pool, so the parent checked below can
  // only have been set at hand-out, not when the instances were built.
  pooled->SetAssetContainer(&elsewhere.GetTransform());
  EXPECT_EQ(Get<Pooled>(pooled), first);
  EXPECT_EQ(Get<Pooled>(pooled), second);
  EXPECT_EQ(instantiate->PooledCount("templates/pooled"), 0u);
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
  EXPECT_EQ(first->GetTransform().Parent(), &elsewhere.GetTransform());
  EXPECT_EQ(first->injections, 1) << "reuse costs no instantiation";
  // Still 2 after two releases and two reuses: the count follows the instances that exist, pooled
  // or in use, and not the number of requests served.
  EXPECT_EQ(pooled->ReferencesCount(), 2);
}

TEST_F(ProvidersTest, RevokeDestroysPooledInstancesAtOnceAndWaitsForThoseInUse) {
  // None is released before the next is requested, so these are three separate instances. The
  // releases below then leave two in the pool and one in use.
  auto a = Get<Pooled>(pooled), b = Get<Pooled>(pooled), c = Get<Pooled>(pooled);
  a->Release();
  b->Release();
  ASSERT_EQ(pooled->ReferencesCount(), 3);

  // The two pooled instances go at once, taking the count from 3 to 1. The remaining one keeps the
  // template queued, and that entry decides what its later Release does.
  assetsManager->RevokeAsset(pooled);
  EXPECT_TRUE(Gone(a) && Gone(b));
  EXPECT_FALSE(Gone(c)) << "an instance in use is left to its user";
  EXPECT_EQ(pooled->ReferencesCount(), 1);
  EXPECT_TRUE(instantiate->IsQueued("templates/pooled"));

  // The last give-back takes the count from 1 to 0 and clears the queue entry, which is what lets
  // the same contract pool again further down.
  c->Release();
  EXPECT_TRUE(Gone(c)) << "given back while its template is revoked: destroyed, not pooled";
  EXPECT_FALSE(instantiate->IsQueued("templates/pooled"));
  EXPECT_EQ(pooled->ReferencesCount(), 0);
  EXPECT_EQ(instantiate->PooledCount("templates/pooled"), 0u);
  // Destruction is still pending at this point, so frames must pass before the hold on the
  // template can be expected to be gone.
  Tick(2);
  EXPECT_EQ(assetSystem->HeldCount(), 0u) << "every instance gone: the template is let go";

  // A revoked contract can be used again: a fresh instance, pooled as usual.
  auto fresh = Get<Pooled>(pooled);
  ASSERT_NE(fresh, nullptr);
  // The pointer c still keeps the old component alive, so a new instance cannot reuse its address
  // and the comparison is meaningful.
  EXPECT_NE(fresh, c);
  fresh->Release();
  EXPECT_FALSE(Gone(fresh));
  EXPECT_EQ(instantiate->PooledCount("templates/pooled"), 1u);
}

TEST_F(ProvidersTest, RevokeQueuesAContractOnceAndNotAtAllWhenEverythingIsPooled) {
  auto inUse = Get<Pooled>(pooled);
  assetsManager->RevokeAsset(pooled);
  assetsManager->RevokeAsset(pooled);  // again while waiting
  inUse->Release();
  EXPECT_TRUE(Gone(inUse));
  EXPECT_FALSE(instantiate->IsQueued("templates/pooled")) << "no stale entry that would destroy later give-backs";

  // Second half: the instance is already back in the pool when the revoke comes, so nothing is
  // left to wait for and no queue entry may be made.
  auto pooledOne = Get<Pooled>(pooled);
  pooledOne->Release();
  EXPECT_FALSE(Gone(pooledOne));
  assetsManager->RevokeAsset(pooled);
  EXPECT_TRUE(Gone(pooledOne));
  EXPECT_FALSE(instantiate->IsQueued("templates/pooled"));
  EXPECT_EQ(pooled->ReferencesCount(), 0);
}

TEST_F(ProvidersTest, NonPoolableInstancesAreDestroyedTogetherAtRevoke) {
  auto kept = Get<Plain>(plain);
  auto lost = Get<Plain>(plain);
  ASSERT_TRUE(kept && lost);
  EXPECT_EQ(instantiate->TrackedObjects(plain), 2u);
  // The tick completes the destruction, so the revoke meets one live object and one dead one among
  // the two it tracks.
  engine::Destroy(lost->GetGameObject());  // someone else's doing
  Tick();

  assetsManager->RevokeAsset(plain);
  EXPECT_TRUE(kept->GetGameObject().IsDestroyPending());
  // One error for the lost object, none for the kept one. The dead entry is still counted down, so
  // the references below reach 0 and not 1.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Asset is Null. Memory leak."), 1);
  EXPECT_EQ(log.Count("Release asset failed."), 0);
  EXPECT_EQ(plain->ReferencesCount(), 0);
  EXPECT_EQ(instantiate->TrackedObjects(plain), 0u);
  Tick(2);
  EXPECT_EQ(assetSystem->HeldCount(), 0u);
}

TEST_F(ProvidersTest, ALoadIsSharedByItsUsersAndUnloadedForAllAtOneRevoke) {
  auto contract =
      std::make_shared<ClipContract>(engine::assets::AssetReferenceT<engine::sound::AudioClip>("sounds/hit_body_1"));
  // A second contract object with the same address, to show that a load is shared by address and
  // not by contract.
  auto twin =
      std::make_shared<ClipContract>(engine::assets::AssetReferenceT<engine::sound::AudioClip>("sounds/hit_body_1"));
  std::vector<float> progress;
  auto service = container->Resolve<services::assets::IAssetsService>();
  // The three requests are made without a tick between them, two through the same contract and one
  // through its twin. One goes through the service with a progress callback, the others through
  // the manager.
  auto first = service->GetAsset<engine::sound::AudioClip>(contract, [&](float p) { progress.push_back(p); });
  auto second = assetsManager->GetAsset<engine::sound::AudioClip>(contract);
  auto third = assetsManager->GetAsset<engine::sound::AudioClip>(twin);
  ASSERT_TRUE(TickUntil([&] { return first.IsDone() && second.IsDone() && third.IsDone(); }));
  ASSERT_NE(first.Result(), nullptr);
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(first.Result(), third.Result());
  EXPECT_EQ(contract->Asset(), first.Result());
  EXPECT_EQ(assetSystem->SourceReads(), 1) << "concurrent requests share one load";
  ASSERT_FALSE(progress.empty()) << "progress is reported while the load runs";
  for (float p : progress) EXPECT_TRUE(p >= 0.0f && p <= 1.0f) << p;

  // A single revoke ends the load although three requests were served and the twin was never
  // revoked: users are not counted for loads, unlike instances.
  assetsManager->RevokeAsset(contract);
  EXPECT_EQ(contract->AssetObject(), nullptr) << "every user of the contract loses it";
  EXPECT_EQ(assetSystem->HeldCount(), 0u);

  auto again = Get<engine::sound::AudioClip>(contract);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(assetSystem->SourceReads(), 2) << "the next request loads it again";
}

TEST_F(ProvidersTest, AFailedLoadCompletesWithNoneAndIsTriedAgainLater) {
  // Two ways to fail: the first address is in the catalogue but its file is missing, the second
  // has no catalogue entry at all.
  for (const char* address : {"sounds/absent", "sounds/not_catalogued"}) {
    SCOPED_TRACE(address);
    // Cleared for each address so that the error count of 2 below covers this address's two
    // requests alone.
    log.Clear();
    auto contract = std::make_shared<ClipContract>(engine::assets::AssetReferenceT<engine::sound::AudioClip>(address));
    EXPECT_EQ(Get<engine::sound::AudioClip>(contract), nullptr);
    EXPECT_TRUE(log.Contains("asset \"" + std::string(address) + "\""));
    // A failed load must not stay registered as running, or the next request would join it instead
    // of starting again.
    EXPECT_FALSE(container->Resolve<AddressableLoadProvider>()->IsLoading(address));
    const int reads = assetSystem->SourceReads();
    EXPECT_EQ(Get<engine::sound::AudioClip>(contract), nullptr);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 2) << "the second request tried again";
    // Equality is allowed, so this line does not prove a second attempt. The error count above
    // does, with one error for each request.
    EXPECT_GE(assetSystem->SourceReads(), reads);
  }
}

TEST_F(ProvidersTest, ObjectTemplatesAreClonedAtOnceAndPooledByTheirInstanceId) {
  // Loaded directly from the asset system because this kind of contract takes a live template
  // component, not an address.
  auto prototype = assetSystem->LoadAssetAsync("templates/pooled");
  ASSERT_TRUE(TickUntil([&] { return prototype->IsDone(); }));
  auto templateObject = prototype->AssetAs<engine::GameObject>();
  ASSERT_NE(templateObject, nullptr);
  EXPECT_FALSE(templateObject->ActiveInHierarchy()) << "a loaded template is an inactive prototype";
  auto contract = std::make_shared<ObjectInstantiateContractT<Pooled>>(templateObject->GetComponent<Pooled>());
  contract->SetAssetContainer(&holder.GetTransform());

  // Called without the Get helper, which would tick and so hide whether the task was complete on
  // return.
  auto task = assetsManager->GetAsset<Pooled>(contract);
  ASSERT_TRUE(task.IsDone()) << "cloning completes in the same frame";
  auto clone = task.Result();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(&clone->GetGameObject(), templateObject.get());
  EXPECT_EQ(clone->GetTransform().Parent(), &holder.GetTransform());
  // The template has no address here, so its instance id written as decimal text takes that place
  // as the key.
  EXPECT_EQ(clone->AssetGUID(), std::to_string(templateObject->InstanceId()));
  EXPECT_EQ(clone->injections, 1);
  clone->Release();
  // The released clone comes back from the pool, again without a tick, and so the object count
  // stays at 1.
  EXPECT_EQ(assetsManager->GetAsset<Pooled>(contract).Result(), clone);
  EXPECT_EQ(contract->ObjectsCount(), 1);
  // The test took this handle itself, so it gives it back by hand, after the last use of the
  // template.
  assetSystem->Release(prototype);
}

}  // namespace
}  // namespace ragduel::assets
