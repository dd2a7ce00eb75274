// Spawned effects over the real asset layer: placement (world and under a parent), the pool,
// playlists, aborting a player, keys that spawn nothing, the authored configuration and templates.
#include <gtest/gtest.h>

#include <set>

#include "engine/json/ContentLoader.h"
#include "persistence/TransformDataProvider.h"
#include "vfx/ParticleEffect.h"
#include "vfx/PlaylistVfxOperation.h"
#include "vfx/VfxFixture.h"
#include "vfx/VfxPlayerDataProvider.h"

namespace ragduel::vfx {
namespace {

using engine::Vec3;

class VfxSpawnTest : public VfxFixture {};

TEST_F(VfxSpawnTest, AStoppedEffectGoesBackToItsPoolOnceAndIsReused) {
  Start({{"A", Single("vfx/a")}});
  auto& player = MakePlayer("A");
  const Vec3 where{1.0f, 0.5f, -2.0f};
  auto effect = Spawn(player, where);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->AssetGUID(), "vfx/a");
  EXPECT_NEAR(glm::distance(effect->GetTransform().Position(), where), 0.0f, 1e-5f);
  // It bursts where it was put, not where it was built.
  engine::particles::ParticleSystem& system = *effect->GetParticleSystem();
  ASSERT_TRUE(TickUntil([&] { return system.ParticleCount() > 0; }));
  // The 0.05 leaves room for the little a particle may have moved by the time the first ones are
  // seen.
  for (const auto& particle : system.Particles()) EXPECT_LT(glm::distance(particle.position, where), 0.05f);

  ASSERT_TRUE(PlayedOut(effect));
  EXPECT_EQ(provider->PooledCount("vfx/a"), 1u);
  // Ten more frames give a repeated return the time to show up as a count of 2.
  Tick(10);
  EXPECT_EQ(provider->PooledCount("vfx/a"), 1u) << "given back once";
  // The count follows instances that exist, not those in use: the one effect sits idle in the pool
  // and still holds its reference.
  EXPECT_EQ(ContractOf(config->GetVfxData("A"))->ReferencesCount(), 1);

  auto again = Spawn(player, {3.0f, 0.0f, 0.0f});
  EXPECT_EQ(again.get(), effect.get()) << "the next spawn of the key reuses it";
  EXPECT_TRUE(again->GetGameObject().ActiveSelf());
  EXPECT_EQ(provider->PooledCount("vfx/a"), 0u);
  // Taking the instance out of the pool adds no reference, so the count stays at 1 where a newly
  // built instance would have made it 2.
  EXPECT_EQ(ContractOf(config->GetVfxData("A"))->ReferencesCount(), 1);
  ASSERT_TRUE(TickUntil([&] { return system.ParticleCount() > 0; })) << "and it plays again";
  EXPECT_LT(glm::distance(system.Particles().front().position, Vec3{3.0f, 0.0f, 0.0f}), 0.05f);
}

TEST_F(VfxSpawnTest, WorldEffectsGoUnderTheAnnouncedParentOrTheSceneRoot) {
  Start({{"A", Single("vfx/a")}});
  auto& player = MakePlayer("A");
  auto effect = Spawn(player, {1.0f, 0.0f, 0.0f});
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetTransform().Parent(), nullptr) << "no parent announced: the scene root";
  ASSERT_TRUE(PlayedOut(effect));

  // The scene announces its parent later; the manager hears it.
  auto& parent = Create("World Vfx");
  parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  parent.AddComponent<persistence::TransformDataProvider>().SetId("WorldVfxParent");
  container->Inject(parent);
  // The manager and the contract both existed before the announcement, so both have to pick up the
  // new parent afterwards rather than only at construction.
  EXPECT_EQ(vfxManager->WorldVfxParent(), &parent.GetTransform());
  EXPECT_EQ(ContractOf(config->GetVfxData("A"))->AssetContainer(), &parent.GetTransform());
  auto placed = Spawn(player, {1.0f, 2.0f, 0.0f});
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetTransform().Parent(), &parent.GetTransform());
  // The position given to a world spawn is local to the announced parent: 10 + 1 = 11 on x, while
  // y stays 2.
  EXPECT_NEAR(glm::distance(placed->GetTransform().Position(), Vec3(11.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);

  // Under a parent of the caller's, at a local placement.
  auto& bone = Create("Bone");
  bone.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  auto other = Spawn(player);  // a second instance: the first is still in use
  ASSERT_NE(other, nullptr);
  // The caller's parent takes the place of the announced one. The bone stands at y = 1 and the
  // local offset is 0.5, so the effect ends up at y = 1.5.
  auto task = player.SpawnVfx(&bone.GetTransform(), {0.0f, 0.5f, 0.0f}, engine::IdentityQuat());
  ASSERT_TRUE(TickUntilDone(task));
  ASSERT_NE(task.Result(), nullptr);
  EXPECT_EQ(task.Result()->GetTransform().Parent(), &bone.GetTransform());
  EXPECT_NEAR(glm::distance(task.Result()->GetTransform().Position(), Vec3(0.0f, 1.5f, 0.0f)), 0.0f, 1e-5f);
}

// Eight spawns from two keys can only succeed if the playlist starts over, and each pass must use
// both keys before the next shuffle.
TEST_F(VfxSpawnTest, ALoopingShuffledPlaylistOfTwoKeysSpawnsBothInEachPass) {
  Start({{"A", Single("vfx/a")},
         {"B", Single("vfx/b")},
         {"Shuffled", std::make_shared<PlaylistVfxData>(std::vector<std::string>{"A", "B"}, true, true)},
         {"Once", std::make_shared<PlaylistVfxData>(std::vector<std::string>{"A", "B"}, false, false)}});
  auto& shuffled = MakePlayer("Shuffled");
  for (int pass = 0; pass < 4; ++pass) {
    SCOPED_TRACE(::testing::Message() << "pass " << pass);
    // A fresh set for each pass accepts either order but catches a repeat: A followed by A would
    // leave one address instead of two.
    std::set<std::string> spawned;
    for (int entry = 0; entry < 2; ++entry) {
      auto effect = Spawn(shuffled);
      ASSERT_NE(effect, nullptr);
      spawned.insert(effect->AssetGUID());
    }
    EXPECT_EQ(spawned, (std::set<std::string>{"vfx/a", "vfx/b"}));
  }
  auto& once = MakePlayer("Once");
  std::vector<std::string> order;
  // One spawn more than the playlist has entries. The third gives nullptr and is not recorded,
  // which leaves two addresses in order.
  for (int i = 0; i < 3; ++i)
    if (auto effect = Spawn(once)) order.push_back(effect->AssetGUID());
  EXPECT_EQ(order, (std::vector<std::string>{"vfx/a", "vfx/b"})) << "in order, then nothing more";
}

TEST_F(VfxSpawnTest, AbortRevokesTheContractsAsThePlayerGoes) {
  auto playlist = std::make_shared<PlaylistVfxData>(std::vector<std::string>{"A", "B"}, false, true);
  Start({{"A", Single("vfx/a")}, {"B", Single("vfx/b")}, {"P", playlist}});
  auto& player = MakePlayer("A");
  auto first = Spawn(player);
  // Spawned while the first is still playing, so the pool cannot serve it and a second instance is
  // built.
  auto second = Spawn(player);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(PlayedOut(first) && PlayedOut(second));
  ASSERT_EQ(provider->PooledCount("vfx/a"), 2u);
  // Takes one of the two pooled instances, leaving one idle and one playing. That is why the count
  // below is 2 and why the two meet different ends when the player goes.
  auto inFlight = Spawn(player);
  ASSERT_NE(inFlight, nullptr);
  auto contract = ContractOf(config->GetVfxData("A"));
  ASSERT_EQ(contract->ReferencesCount(), 2);

  engine::Destroy(player.GetGameObject());
  // Destruction is carried out in the frame, so nothing is checked before this tick.
  Tick();
  EXPECT_EQ(provider->PooledCount("vfx/a"), 0u) << "the pooled instance is destroyed at once";
  EXPECT_EQ(contract->ReferencesCount(), 1);
  EXPECT_FALSE(inFlight->IsDestroyed()) << "the one in flight plays on";
  // The address stays queued for as long as an instance of the revoked contract is still playing,
  // and leaves the queue when that instance is destroyed.
  EXPECT_TRUE(provider->IsQueued("vfx/a"));
  // The shared pointer held by the test keeps the object readable after its destruction, so
  // IsDestroyed can still be asked.
  ASSERT_TRUE(TickUntil([&] { return inFlight->IsDestroyed(); })) << "and is destroyed when it is done";
  EXPECT_EQ(contract->ReferencesCount(), 0);
  EXPECT_FALSE(provider->IsQueued("vfx/a"));
  EXPECT_EQ(provider->PooledCount("vfx/a"), 0u);

  // A playlist's player revokes every entry's contract.
  auto& looping = MakePlayer("P");
  // The contract of A was revoked above, yet a new player can spawn from it again. One spawn of
  // each key puts one instance in each pool, hence the sum of 2.
  auto a = Spawn(looping);
  auto b = Spawn(looping);
  ASSERT_TRUE(PlayedOut(a) && PlayedOut(b));
  ASSERT_EQ(provider->PooledCount("vfx/a") + provider->PooledCount("vfx/b"), 2u);
  engine::Destroy(looping.GetGameObject());
  Tick();
  EXPECT_EQ(provider->PooledCount("vfx/a") + provider->PooledCount("vfx/b"), 0u);
}

// A kind of data that is neither a single effect nor a playlist, so a player finds its key but
// gets no operation for it.
class OtherVfxData final : public VfxData {};

TEST_F(VfxSpawnTest, KeysWithoutAnEffectSpawnNothing) {
  Start({{"A", Single("vfx/a")},
         {"Other", std::make_shared<OtherVfxData>()},
         {"Gap", std::make_shared<PlaylistVfxData>(std::vector<std::string>{"Missing", "A"}, false, false)}});
  // The first key is absent from the configuration, the second is present with data no operation
  // is made for. Both end the same way: the spawn task still completes, with a null result.
  for (const char* key : {"Missing", "Other"}) {
    SCOPED_TRACE(key);
    auto& player = MakePlayer(key);
    EXPECT_EQ(player.Operation(), nullptr);
    EXPECT_EQ(Spawn(player), nullptr);
  }
  auto& gap = MakePlayer("Gap");
  // The unusable entry uses up a spawn instead of being skipped, so A comes on the second call and
  // not on the first.
  EXPECT_EQ(Spawn(gap), nullptr) << "an entry that names no single effect spawns nothing";
  auto next = Spawn(gap);
  ASSERT_NE(next, nullptr) << "the next entry still spawns";
  EXPECT_EQ(next->AssetGUID(), "vfx/a");
  // Keys that spawn nothing are passed over silently: no log line is expected for them.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VfxSpawnTest, APlayerIsAnnouncedUnderItsClass) {
  Start({{"A", Single("vfx/a")}});
  // Put together by hand instead of with MakePlayer, because the data provider has to be on the
  // object before it is injected.
  auto& object = Create("Victory");
  auto& player = object.AddComponent<VfxPlayer>("A");
  object.AddComponent<VfxPlayerDataProvider>().SetId("VictoryVfx");
  container->Inject(object);
  auto dataManager = container->Resolve<persistence::DataManager>();
  EXPECT_EQ(dataManager->GetData<VfxPlayer>("VictoryVfx"), &player);
  // Lookup goes by type as well as id, so the same id asked for as a Transform finds nothing.
  EXPECT_EQ(dataManager->GetData<engine::Transform>("VictoryVfx"), nullptr);
}

// Needs no container or players: these tests read configuration and call the template builder
// directly.
class VfxContentTest : public testing::AppFixture {};

// The shipped configuration: every key loads and names a template the catalogue builds.
TEST_F(VfxContentTest, TheAuthoredEffectsLoadAndTheirTemplatesBuild) {
  engine::json::ContentLoader content(RAGDUEL_SOURCE_DIR "/content");
  auto loaded = content.Load<VfxConfig>("vfx.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  auto catalog = engine::assets::AssetSystem::ReadCatalog(RAGDUEL_SOURCE_DIR "/content", "catalog.json");
  ASSERT_TRUE(catalog.Ok()) << catalog.ErrorMessage();
  EXPECT_EQ(loaded.Value().WorldVfxParentId(), "WorldVfxParent");
  // Without this an empty configuration would pass, as the loop below would check nothing.
  ASSERT_FALSE(loaded.Value().VfxDatas().empty());
  const auto* builder = engine::assets::TemplateBuilders::Find("VfxSystem");
  ASSERT_NE(builder, nullptr);
  for (const auto& [key, data] : loaded.Value().VfxDatas()) {
    SCOPED_TRACE(key);
    auto* single = dynamic_cast<SingleVfxData*>(data.get());
    // Playlists have no template of their own. The keys they name must be single effects, which
    // loading enforces, so those are covered by their own turn in this loop.
    if (!single) continue;
    const auto* entry = catalog.Value().Find(single->VfxSystemContract()->AssetReference().AssetGUID());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->builder, "VfxSystem");
    engine::GameObject& built = (*builder)(Create("Scene").GetScene(), nullptr, entry->data);
    auto* system = built.GetComponent<VfxSystem>();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->GetParticleSystem(), nullptr);
    // An effect returns to its pool when it has played out, which a looping system would not do by
    // itself.
    EXPECT_FALSE(system->GetParticleSystem()->Def().looping);
    EXPECT_EQ(system->GetParticleSystem()->Def().randomSource, engine::particles::RandomSource::Effects);
  }
}

// Each refusal must name both the source and the culprit. The rows cover a playlist naming an
// unknown key, a required member left out and a member that is not known.
TEST_F(VfxContentTest, BadEffectsAreRefusedSayingWhereAndWhat) {
  struct Row {
    const char* json;
    const char* error;
  };
  for (const Row& row : {
           Row{R"({"_vfxDatas": {"P": {"$type": "PlaylistVfxData", "_keys": ["Nope"]}}})",
               "playlist \"P\" names \"Nope\", which is not a SingleVfxData key"},
           Row{R"({"_vfxDatas": {"A": {"$type": "SingleVfxData"}}})", "_vfxSystemContract"},
           Row{R"({"_vfxDatas": {}, "_worldVfxParent": "x"})", "_worldVfxParent"},
       }) {
    SCOPED_TRACE(row.json);
    // The second argument is only a label for the text parsed here; the error has to repeat it.
    auto read = engine::json::ReadParsed<VfxConfig>(engine::json::Json::parse(row.json), "content/vfx.json");
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.ErrorMessage().find("content/vfx.json"), std::string::npos) << read.ErrorMessage();
    EXPECT_NE(read.ErrorMessage().find(row.error), std::string::npos) << read.ErrorMessage();
  }
  // A template's data is checked as strictly as a configuration.
  const auto* builder = engine::assets::TemplateBuilders::Find("VfxSystem");
  ASSERT_NE(builder, nullptr);
  // Stands for burstCount with a letter missing. Ignoring it would quietly leave the burst at its
  // default.
  const auto misspelt = engine::json::Json::parse(R"({"particles": {"burstCont": 3}})");
  try {
    (*builder)(Create("Scene").GetScene(), nullptr, misspelt);
    ADD_FAILURE() << "a misspelt member was taken";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("burstCont"), std::string::npos) << error.what();
  }
  ParticleEffect effect;
  // The upper bound is fine, but a lower bound of exactly 0 is enough to refuse the pair.
  const auto document = engine::json::Json::parse(R"({"lifetime": [0, 0.5]})");
  engine::json::ContentReader r(document, "content/catalog.json");
  r.Read(effect);
  // The reader records its error instead of throwing, unlike the builder above. This must hold
  // before Error() is dereferenced.
  ASSERT_TRUE(r.Failed());
  EXPECT_NE(r.Error()->find("lifetime: expected two lifetimes above 0 seconds"), std::string::npos) << *r.Error();
}

}  // namespace
}  // namespace ragduel::vfx
