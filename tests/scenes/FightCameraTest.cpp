// The fight camera at the end of a duel: it blends to the end's view as the fight is decided and
// keeps the winner's pose (its blades' tips too) and the fallen in the picture through the slow
// motion and the normal time before the result; the next duel starts on its own fight view.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <tuple>

#include "ScenesFixture.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/Tags.h"
#include "engine/render/Camera.h"
#include "engine/rig/Rig.h"
#include "scenes/ArenaScene.h"
#include "scenes/Duel.h"
#include "scenes/StickBot.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace scenes;

class FightCameraFixture : public TouchFixture {
 protected:
  void TearDown() override {
    Time::SetTimeScale(1.0f);
    TouchFixture::TearDown();
  }
  // A duel whose opponent stands still unless `fight`, when it swings and steps against the bot.
  Duel& Build(Scene& into, std::optional<Arena> arena = std::nullopt, bool fight = false) {
    DuelOptions options;
    options.contentRoot = ContentRoot;
    options.timeLimitSeconds = 600.0f;
    options.pointerSource = &fingers;
    options.arena = arena;
    auto built = BuildDuel(into, *fighterTemplate, options);
    EXPECT_TRUE(built.Ok()) << (built.Ok() ? "" : built.ErrorMessage());
    Duel& duel = *built.Value();
    duel.OpponentCombat()->FightRequester()->SetEnabled(fight);
    duel.OpponentCombat()->LocomotionRequester()->SetEnabled(fight);
    if (fight) duel.GetGameObject().AddComponent<StickBot>(duel, fingers, 5);
    return duel;
  }
  static void Decide(Duel& duel, DuelWinner winner) {
    scenes::Fighter* loser = winner == DuelWinner::Player ? duel.Opponent() : duel.Player();
    loser->GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::HealthAttribute>()->SetValue(0.0f);
  }
};

// What the end's picture must hold: every bone of both fighters and the tips of the winner's
// blades.
std::vector<std::pair<std::string, Vec3>> MustSee(const scenes::Fighter& victor, const scenes::Fighter& fallen) {
  std::vector<std::pair<std::string, Vec3>> points;
  for (const scenes::Fighter* fighter : {&victor, &fallen}) {
    const puppet::Puppet& puppet = *fighter->GetPuppet();
    for (int muscle = 0; muscle < puppet.MuscleCount(); ++muscle)
      points.emplace_back(fighter->GetGameObject().Name() + " bone " + std::to_string(muscle),
                          puppet.MuscleBody(muscle)->GetTransform().Position());
  }
  for (Hand hand : {Hand::Left, Hand::Right})
    points.emplace_back(victor.GetGameObject().Name() + (hand == Hand::Left ? " left tip" : " right tip"),
                        victor.BladeTip(hand));
  return points;
}

// The points out of the camera's picture, named; empty when all are in.
std::string OutOfView(const render::Camera& camera, const std::vector<std::pair<std::string, Vec3>>& points) {
  std::ostringstream out;
  const Vec2 size = camera.PixelSize();
  for (const auto& [name, point] : points) {
    const Vec3 seen = camera.WorldToScreenPoint(point);
    if (seen.z <= 0.0f || seen.x < 0.0f || seen.x > size.x || seen.y < 0.0f || seen.y > size.y)
      out << name << " at " << seen.x << "," << seen.y << "," << seen.z << "; ";
  }
  return out.str();
}

// Where the fight is decided: fought for a while from the spawns, or with both by a side wall,
// the winner facing it (its front is where the camera turns to, beyond the wall's ropes).
enum class Place { Centre, ByTheWall };
struct EndCase {
  DuelWinner winner;
  Place place;
};

class FightEndCameraTest : public FightCameraFixture, public ::testing::WithParamInterface<EndCase> {
 protected:
  // The player at `x`, the opponent 1.1 m to its right, facing each other.
  static void StandAt(Duel& duel, float x) {
    for (auto [fighter, at, yaw] :
         {std::tuple{duel.Player(), x, 90.0f}, std::tuple{duel.Opponent(), x + 1.1f, -90.0f}}) {
      fighter->GetTransform().SetPositionAndRotation({at, 0.0f, 0.0f}, EulerDegrees(0, yaw, 0));
      fighter->GetPuppet()->Teleport({at, 0.0f, 0.0f}, EulerDegrees(0, yaw, 0));
    }
  }
};

// Decided: the brain blends to the end camera, and from the end of the blend on every frame of the
// slow motion (2 s of real time at a quarter speed) and of the 1.5 s before the result screen
// shows the whole of both fighters and the winner's raised blades, from the winner's front (by a
// wall, never from behind), filling a good part of the picture's height, from inside the side
// walls' line.
TEST_P(FightEndCameraTest, TheEndCameraFramesTheWinnersPoseAndTheFallenUntilTheResult) {
  const auto [winner, place] = GetParam();
  Duel& duel = Build(*scene, std::nullopt, true);
  if (place == Place::Centre) {
    Step(150);
  } else {
    // The winner faces the wall: east for the player, west for the opponent.
    StandAt(duel, winner == DuelWinner::Player ? ArenaHalfWidth - 1.6f : -ArenaHalfWidth + 0.4f);
    Step(10);
  }
  ASSERT_FALSE(duel.Finished());
  rig::CameraBrain* brain = duel.Camera().brain.Get();
  rig::FramingCamera* ending = duel.Camera().ending.Get();
  render::Camera* camera = render::Camera::Main();
  ASSERT_TRUE(brain && ending && camera);
  EXPECT_EQ(brain->ActiveCamera(), duel.Camera().framing.Get()) << "the fight's view while it lasts";
  EXPECT_FALSE(ending->GetGameObject().ActiveSelf());

  Decide(duel, winner);
  ASSERT_EQ(duel.Stats().winner, winner);
  const scenes::Fighter& victor = winner == DuelWinner::Player ? *duel.Player() : *duel.Opponent();
  const scenes::Fighter& fallen = winner == DuelWinner::Player ? *duel.Opponent() : *duel.Player();
  Time::SetTimeScale(0.25f);
  Step();
  EXPECT_EQ(brain->ActiveCamera(), ending);
  EXPECT_TRUE(brain->IsBlending()) << "blended to from the fight's view, not cut";
  int framed = 0;
  float tallest = 0.0f;
  for (int frame = 0; frame < 100 + 75; ++frame) {
    if (frame == 100) Time::SetTimeScale(1.0f);
    Step();
    ASSERT_EQ(brain->ActiveCamera(), ending) << "frame " << frame;
    if (brain->IsBlending()) continue;
    ++framed;
    const auto points = MustSee(victor, fallen);
    const std::string missing = OutOfView(*camera, points);
    ASSERT_TRUE(missing.empty()) << "frame " << frame << ": " << missing;
    ASSERT_LT(std::abs(camera->GetTransform().Position().x), ArenaHalfWidth) << "frame " << frame;
    float low = camera->PixelSize().y, high = 0.0f;
    for (const auto& [name, point] : points)
      if (name.rfind(victor.GetGameObject().Name(), 0) == 0) {
        const float y = camera->WorldToScreenPoint(point).y;
        low = std::min(low, y);
        high = std::max(high, y);
      }
    tallest = std::max(tallest, (high - low) / camera->PixelSize().y);
  }
  EXPECT_GT(framed, 100) << "the blend takes under a second of the 3.5";
  EXPECT_GT(tallest, 0.4f) << "share of the picture's height the winner's pose takes";
  const Vec3 looking = camera->GetTransform().Forward();
  const Vec3 facing = victor.GetTransform().Forward();
  EXPECT_LT(glm::dot(Vec3(looking.x, 0.0f, looking.z), Vec3(facing.x, 0.0f, facing.z)),
            place == Place::Centre ? -0.2f : 1e-3f)
      << "seen from the winner's front";
}

INSTANTIATE_TEST_SUITE_P(Ends, FightEndCameraTest,
                         ::testing::Values(EndCase{DuelWinner::Player, Place::Centre},
                                           EndCase{DuelWinner::Enemy, Place::Centre},
                                           EndCase{DuelWinner::Player, Place::ByTheWall},
                                           EndCase{DuelWinner::Enemy, Place::ByTheWall}),
                         [](const auto& info) {
                           return std::string(DuelWinnerName(info.param.winner)) +
                                  (info.param.place == Place::Centre ? "Centre" : "ByTheWall");
                         });

// How the next duel comes after a decided one: a new scene that lays out its own arena (the
// simulations, a level's group), or the duel's scene alone loaded again beside the arena kept.
enum class NextDuel { NewScene, BesideKeptArena };

class NextDuelCameraTest : public FightCameraFixture, public ::testing::WithParamInterface<NextDuel> {
 protected:
  void SetUp() override {
    FightCameraFixture::SetUp();
    app->Scenes().Register("Camera Arena", [](Scene& into) { BuildArena(into); });
    app->Scenes().Register("Camera Duel", [this](Scene& into) {
      std::optional<Arena> arena;
      if (GetParam() == NextDuel::BesideKeptArena) arena = FindArena(app->Scenes());
      current = &Build(into, arena);
    });
  }
  Duel& Load() {
    current = nullptr;
    const LoadSceneMode mode =
        GetParam() == NextDuel::BesideKeptArena ? LoadSceneMode::Additive : LoadSceneMode::Single;
    auto loading = app->Scenes().LoadSceneAsync("Camera Duel", mode);
    for (int frame = 0; frame < 10 && !loading->IsDone(); ++frame) Step();
    EXPECT_TRUE(loading->Succeeded());
    duelScene = loading->GetScene();
    return *current;
  }
  Duel* current = nullptr;
  Scene* duelScene = nullptr;
};

// The decided duel ends on its end view; the next one starts on its own fight view at once (a
// cut, not a blend from the last end), with one brain on the camera and its end view waiting.
TEST_P(NextDuelCameraTest, TheNextDuelStartsOnTheFightsFraming) {
  if (GetParam() == NextDuel::BesideKeptArena) {
    auto arena = app->Scenes().LoadSceneAsync("Camera Arena", LoadSceneMode::Single);
    Step(2);
    ASSERT_TRUE(arena->Succeeded());
  }
  Duel& first = Load();
  Step(20);
  Decide(first, DuelWinner::Player);
  Step(60);
  ASSERT_EQ(first.Camera().brain->ActiveCamera(), first.Camera().ending.Get());
  if (GetParam() == NextDuel::BesideKeptArena) {
    app->Scenes().UnloadSceneAsync(*duelScene);
    Step(2);
  }

  Duel& next = Load();
  Step();
  rig::CameraBrain* brain = next.Camera().brain.Get();
  rig::FramingCamera* framing = next.Camera().framing.Get();
  ASSERT_TRUE(brain && framing);
  EXPECT_EQ(brain->GetGameObject().GetComponents<rig::CameraBrain>().size(), 1u);
  EXPECT_EQ(brain->ActiveCamera(), framing);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_LT(glm::distance(brain->GetTransform().Position(), framing->Pose().position), 1e-4f);
  EXPECT_FALSE(next.Camera().ending->GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Loads, NextDuelCameraTest, ::testing::Values(NextDuel::NewScene, NextDuel::BesideKeptArena),
                         [](const auto& info) {
                           return std::string(info.param == NextDuel::NewScene ? "NewScene" : "BesideKeptArena");
                         });

}  // namespace
}  // namespace ragduel::testing
