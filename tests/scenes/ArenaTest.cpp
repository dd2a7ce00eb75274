// The arenas: every level fights in its own place, every place has the same ring, and the ring
// holds a fighter in.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ScenesFixture.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/json/ContentLoader.h"
#include "engine/render/Renderer.h"
#include "levels/LevelsConfig.h"
#include "levels/Locations.h"
#include "scenes/ArenaScene.h"
#include "scenes/Duel.h"
#include "scenes/FighterCombat.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace scenes;

// "" is the plain arena.
void Lay(Scene& scene, const std::string& location) {
  // The empty name is handled before the lookup, since the plain arena has its own BuildArena
  // overload. The function returns void because ASSERT_TRUE can only be used in one that does.
  if (location.empty()) {
    BuildArena(scene);
    return;
  }
  const levels::Location* found = levels::FindLocation(location);
  ASSERT_TRUE(found) << location;
  BuildArena(scene, *found);
}

class ArenaContentTest : public AppFixture {};

TEST_F(ArenaContentTest, EveryLevelFightsInItsOwnPlacesArenaAndThatArenaIsAScene) {
  const json::ContentLoader content(ContentRoot);
  auto levelsConfig = content.Load<levels::LevelsConfig>("levels.json");
  ASSERT_TRUE(levelsConfig) << levelsConfig.ErrorMessage();
  auto catalogText = content.ReadText("catalog.json");
  ASSERT_TRUE(catalogText) << catalogText.ErrorMessage();
  auto catalog = assets::AssetCatalog::Parse(catalogText.Value(), "content/catalog.json");
  ASSERT_TRUE(catalog) << catalog.ErrorMessage();
  // Has to come before the loop, which asks the app's scene registry for each entry's scene.
  RegisterArenaScene(app->Scenes());

  // Basics and loops levels share one run of ids starting at 1: with 3 and 4 of them, the ids
  // checked would be 1 to 7.
  const std::int32_t levels = levelsConfig.Value().BasicsLevelsCount() + levelsConfig.Value().LoopsLevelsCount();
  std::set<std::string> places;
  for (std::int32_t id = 1; id <= levels; ++id) {
    auto level = levelsConfig.Value().GetLevelData(id);
    ASSERT_TRUE(level) << "level " << id;
    const levels::Location* location = levels::FindLocationOf(*level);
    ASSERT_TRUE(location) << "level " << id << " (" << level->Name() << "): its loading data names no arena";
    EXPECT_EQ(location->name, level->Name()) << "level " << id << " fights in another place's arena";
    // Follows the chain a level's arena hangs on: the location gives an address, the address a
    // catalog entry, and the entry the name of a scene that must be registered. A break at one
    // link is reported with the name that failed.
    const assets::CatalogEntry* entry = catalog.Value().Find(location->ArenaAddress());
    ASSERT_TRUE(entry) << location->ArenaAddress() << " is not in content/catalog.json";
    EXPECT_EQ(entry->kind, assets::AssetKind::Scene);
    EXPECT_TRUE(app->Scenes().IsRegistered(entry->scene)) << entry->scene << " is no registered scene";
    places.insert(location->name);
  }
  // The set counts a place once however many levels use it, and each name in it came from a found
  // location, so equal sizes mean that no location is left without a level.
  EXPECT_EQ(places.size(), levels::Locations().size()) << "every place is some level's";
}

// A duel built while a level's arena is loaded fights in that arena; built alone, it lays out the
// place it is given in its own scene.
class DuelPlaceTest : public ContentFixture {
 protected:
  Duel& Build(const levels::Location* location) {
    auto built = BuildDuel(*scene, *fighterTemplate,
                           {.contentRoot = ContentRoot, .timeLimitSeconds = 60.0f, .location = location});
    EXPECT_TRUE(built) << (built ? "" : built.ErrorMessage());
    return *built.Value();
  }
  // A ring marks a laid-out arena, so the count tells whether a duel built one in the given scene.
  static int Rings(const Scene& scene) { return static_cast<int>(scene.FindObjectsOfType<ArenaRing>().size()); }
};

// Two halves: first Meadow is loaded in a scene of its own and the duel asks for Throne Hall, yet
// must take Meadow and add no ring; then, with Meadow unloaded, the same request must lay out
// Throne Hall in the duel's scene.
TEST_F(DuelPlaceTest, FightsInTheLoadedArenaElseLaysOutItsOwnPlace) {
  Scene& loaded = app->Scenes().CreateScene("Meadow Arena");
  BuildArena(loaded, *levels::FindLocation("Meadow"));
  Duel& inLoaded = Build(levels::FindLocation("Throne Hall"));
  EXPECT_EQ(Rings(*scene), 0) << "no second ring";
  EXPECT_EQ(inLoaded.Player()->GetTransform().Position(), Vec3(-SpawnDistance, 0.0f, 0.0f));
  EXPECT_EQ(FindLoadedArena()->Location(), "Meadow");

  // The unload is asynchronous, so the ticks let it finish before the next duel is built. With
  // Meadow still loaded, that duel would fight there and lay out no ring of its own.
  app->Scenes().UnloadSceneAsync(loaded);
  Tick(2);
  Scene& alone = app->Scenes().CreateScene("Duel Alone");
  auto built = BuildDuel(alone, *fighterTemplate,
                         {.contentRoot = ContentRoot, .timeLimitSeconds = 60.0f, .location = levels::FindLocation("Throne Hall")});
  ASSERT_TRUE(built) << built.ErrorMessage();
  ASSERT_EQ(Rings(alone), 1);
  EXPECT_EQ(alone.FindObjectOfType<ArenaRing>()->Location(), "Throne Hall");
}

// The ring every arena shares: each location's colliders are the plain arena's, in the same
// order, and what it draws on the border line stands on the walls.
class ArenaRingTest : public ContentFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  struct Block {
    std::string name;
    int layer;
    Vec3 position;
    Vec3 halfExtents;
  };
  // Keeps the order of the scene's objects and skips those without a collider, so decoration may
  // differ between places while the colliders are compared index by index.
  static std::vector<Block> Blocks(const Scene& scene) {
    std::vector<Block> blocks;
    for (const auto& object : scene.Objects())
      if (auto* collider = object->GetComponent<physics::Collider>())
        blocks.push_back(
            {object->Name(), object->Layer(), object->GetTransform().Position(), collider->Def().halfExtents});
    return blocks;
  }
};

TEST_P(ArenaRingTest, HasThePlainArenasCollidersAndDrawsItsRingOnTheWalls) {
  Scene& plain = app->Scenes().CreateScene("Plain");
  BuildArena(plain);
  Lay(*scene, GetParam());
  const std::vector<Block> expected = Blocks(plain), actual = Blocks(*scene);
  // Equal sizes are asserted first so that the loop can index both lists; the fixed count of five
  // keeps two empty lists from passing as equal.
  ASSERT_EQ(actual.size(), expected.size());
  ASSERT_EQ(expected.size(), 5u) << "a floor and four walls";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].name, expected[i].name);
    EXPECT_EQ(actual[i].layer, expected[i].layer) << actual[i].name;
    EXPECT_EQ(actual[i].position, expected[i].position) << actual[i].name;
    EXPECT_EQ(actual[i].halfExtents, expected[i].halfExtents) << actual[i].name;
  }
  // The ring is what casts shadows; nothing of it stands off the border line.
  const float lineX = ArenaHalfWidth + ArenaWallThickness * 0.5f, lineZ = ArenaHalfDepth + ArenaWallThickness * 0.5f;
  // Counted so that the loop cannot pass merely by finding no shadow caster.
  int ringParts = 0;
  for (auto* renderer : scene->FindObjectsOfType<render::Renderer>()) {
    if (!renderer->CastsShadows()) continue;
    ++ringParts;
    const Vec3 at = renderer->GetTransform().Position();
    // The inner abs folds both opposite walls into one test: with lineX at 5, a part at x = -4.8
    // is 0.2 off the line and passes, one at -4.5 is 0.5 off and fails. The z bound keeps it
    // within the wall's length, and a corner part may satisfy both tests.
    const bool onSide = std::abs(std::abs(at.x) - lineX) < 0.35f && std::abs(at.z) < lineZ + 0.35f;
    const bool onEnd = std::abs(std::abs(at.z) - lineZ) < 0.35f && std::abs(at.x) < lineX + 0.35f;
    EXPECT_TRUE(onSide || onEnd) << renderer->GetGameObject().Name() << " at " << at.x << ", " << at.z;
  }
  EXPECT_GT(ringParts, 8) << "a ring stands round the area";
  const ArenaRing* ring = scene->FindObjectOfType<ArenaRing>();
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->Location(), GetParam());
}

std::vector<std::string> LocationNames() {
  std::vector<std::string> names;
  for (const levels::Location& location : levels::Locations()) names.push_back(location.name);
  return names;
}

// GoogleTest takes only letters, digits and underscores in a case name and no empty one, so
// "Throne Hall" becomes "ThroneHall" and the plain arena's "" becomes "Plain". The cast matters
// because isalnum is undefined for negative char values.
std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char c : info.param)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name.empty() ? "Plain" : name;
}

INSTANTIATE_TEST_SUITE_P(Locations, ArenaRingTest, ::testing::ValuesIn(LocationNames()), CaseName);

// A fighter stepping towards a wall again and again, by each of its steps, in each direction:
// the border rays stop it inside the walled area, short of the wall it walked to.
struct PushCase {
  std::string location;
  Vec3 wall;       // unit axis towards the wall
  bool backwards;  // true: back steps with its back to the wall; false: forward steps facing it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PushCase's namespace;
// without it a failure would print the case as raw bytes.
void PrintTo(const PushCase& push, std::ostream* out) {
  *out << (push.location.empty() ? "plain" : push.location) << ", wall at (" << push.wall.x << ", " << push.wall.z
       << "), " << (push.backwards ? "back steps" : "forward steps");
}

class ArenaBorderTest : public ContentFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ArenaBorderTest, AFighterPushedAgainstTheBorderStaysInside) {
  const PushCase& push = GetParam();
  Lay(*scene, push.location);
  // The wall is a unit axis, so one component is 1 or -1 and the other 0; 0.5 tells them apart and
  // picks the half size along that axis.
  const float reach = std::abs(push.wall.x) > 0.5f ? ArenaHalfWidth : ArenaHalfDepth;
  const Vec3 start = push.wall * (reach - 1.2f);
  const Vec3 facing = push.backwards ? -push.wall : push.wall;
  // Yaw 0 faces +z. Towards the wall at (1, 0, 0), forward steps give atan2(1, 0) = 90 degrees,
  // and back steps face the other way at -90.
  const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
  scenes::Fighter& walker = Fighter(
      {.name = "Walker", .side = FighterSide::Opponent, .position = start, .rotation = EulerDegrees(0, yaw, 0)});
  // Stands by the opposite wall, out of the walker's path. Its half turn makes the two face each
  // other for back steps and stand back to back for forward ones.
  scenes::Fighter& other = Fighter({.name = "Other",
                                    .side = FighterSide::Player,
                                    .position = -push.wall * (reach - 0.8f),
                                    .rotation = EulerDegrees(0, yaw + 180.0f, 0)});
  auto armed = FighterCombat::Arm(walker, fighterTemplate->config.combat, {.opponent = &other});
  ASSERT_TRUE(armed) << armed.ErrorMessage();
  // With both requesters off, the steps asked for below are the test's own.
  armed.Value()->FightRequester()->SetEnabled(false);
  armed.Value()->LocomotionRequester()->SetEnabled(false);
  combat::LocomotionHandler& steps = *armed.Value()->Locomotion();
  Step(25);

  for (int attempt = 0; attempt < 10; ++attempt) {
    push.backwards ? steps.MoveBack() : steps.MoveFront();
    // Runs the step to its end, but for at most 40 simulation steps, so one that never finishes
    // cannot hang the test. If no step starts, the loop ends at once.
    for (int step = 0; step < 40 && steps.IsMoving(); ++step) Step(1);
    Step(2);
  }
  const Vec3 at = walker.GetTransform().Position();
  EXPECT_LT(std::abs(at.x), ArenaHalfWidth) << "x " << at.x;
  EXPECT_LT(std::abs(at.z), ArenaHalfDepth) << "z " << at.z;
  // The dot product measures progress towards the wall whichever sign its axis has: at x = -(reach
  // - 0.5) with the wall at (-1, 0, 0), the result is 0.5. The walker starts at 1.2, so the bounds
  // below ask for more than 0.3 of progress, which a fighter that never moved would fail, and for
  // more than 0.1 left.
  const float fromWall = reach - glm::dot(at, push.wall);
  EXPECT_LT(fromWall, 1.2f - 0.3f) << "it stepped towards the wall";
  EXPECT_GT(fromWall, 0.1f) << "and stopped short of it";
}

// Four places, four walls and two ways of stepping make 32 cases.
std::vector<PushCase> PushCases() {
  std::vector<PushCase> cases;
  for (const char* location : {"", "Meadow", "Throne Hall", "Ashen Barracks"})
    for (Vec3 wall : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
      for (bool backwards : {true, false}) cases.push_back({location, wall, backwards});
  return cases;
}

std::string PushName(const ::testing::TestParamInfo<PushCase>& info) {
  const PushCase& push = info.param;
  // CaseName reads only the param, so a hand-made info with the location is enough. Place, wall
  // and direction together keep the names unique, as GoogleTest requires: Throne Hall, (-1, 0, 0)
  // and back steps give "ThroneHallWestBack".
  std::string name = CaseName({push.location, info.index});
  name += push.wall.x > 0.5f ? "East" : push.wall.x < -0.5f ? "West" : push.wall.z > 0.5f ? "North" : "South";
  return name + (push.backwards ? "Back" : "Front");
}

INSTANTIATE_TEST_SUITE_P(Walls, ArenaBorderTest, ::testing::ValuesIn(PushCases()), PushName);

}  // namespace
}  // namespace ragduel::testing
