// What the player saved reaches its fighter in a headless duel of the booted game: the equipment
// manager mirrors the saved list into the fighter announced as "Player", and its handlers dress
// and arm it; the opponent wears its level's gear.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/DuelScene.h"
#include "attributes/BodyPartAttributes.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/Tags.h"
#include "support/Fixtures.h"

namespace ragduel::app {
namespace {

using namespace engine;

class SavedGearDuelTest : public testing::AppFixture {
 protected:
  // The stream is a temporary, so the file is flushed and closed by the end of the statement. Call
  // this before Play, which runs the game on the same directory.
  void Save(const std::string& key, const std::string& text) {
    std::ofstream(dataDirectory.Path() / (key + ".database"), std::ios::binary) << text;
  }
  // Runs a whole simulation, then looks the duel up in the application's scenes. The exit code is
  // checked with an expect because a fatal assert cannot be used in a function that returns a
  // value. The result may be null, so callers assert on it before use.
  scenes::Duel* Play(SimulationOptions options) {
    std::ostringstream out;
    EXPECT_EQ(RunSimulation(*app, StartupOptions{.dataDirectory = {dataDirectory.Path()}}, options, out), 0) << out.str();
    return FindDuel(app->Scenes());
  }
  static std::string HeldName(scenes::Fighter& fighter, scenes::Hand hand) {
    GameObject* held = fighter.Mount(hand).currentPhysic.Get();
    return held ? held->Name() : "(empty)";
  }
  TemporaryDirectory dataDirectory{"ragduel-saved-gear"};
};

constexpr const char* Saved =
    R"({"$type":"Collections.List<Implementations.Fundamentals.IAttribute, Ragduel>, Ragduel","$values":[)"
    R"({"$type":"Implementations.Fundamentals.HelmetAttribute, Ragduel","_value":"helmet_02"},)"
    R"({"$type":"Implementations.Fundamentals.LeftWeaponAttribute, Ragduel","_value":""},)"
    R"({"$type":"Implementations.Fundamentals.RightWeaponAttribute, Ragduel","_value":"axe_01"}]})";

TEST_F(SavedGearDuelTest, TheSavedEquipmentIsOnThePlayersFighter) {
  Save("Equipments", Saved);
  scenes::Duel* duel = Play({.duels = 1, .timeLimitSeconds = 1.0f});
  ASSERT_NE(duel, nullptr);
  scenes::Fighter& player = *duel->Player();
  EXPECT_EQ(HeldName(player, scenes::Hand::Right), "Axe 1");
  EXPECT_EQ(HeldName(player, scenes::Hand::Left), "(empty)");
  EXPECT_TRUE(player.SlotRenderer(scenes::RendererSlot::Helmet)->GetGameObject().ActiveSelf());
  EXPECT_FALSE(player.SlotRenderer(scenes::RendererSlot::Hair)->GetGameObject().ActiveSelf()) << "under the helmet";
  auto defense = player.GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::DefenseAttribute>();
  // Checked only to be above zero, so the gear's numbers can change without breaking the test.
  EXPECT_GT(defense->Value(), 0.0f);
  // Level 1's opponent holds a sword in each hand.
  EXPECT_EQ(HeldName(*duel->Opponent(), scenes::Hand::Right), "Sword 2");
  EXPECT_EQ(HeldName(*duel->Opponent(), scenes::Hand::Left), "Sword 1");
}

// The given list replaces the saved one whole instead of merging with it: helmet_02 is gone
// because the new list names no helmet. Position in the list does not choose the hand, since
// shield_02 and spear_01 both come first, yet one lands in the left hand and the other in the
// right.
TEST_F(SavedGearDuelTest, TheSimulationsGearReplacesTheSavedOne) {
  Save("Equipments", Saved);
  scenes::Duel* duel = Play({.duels = 1, .timeLimitSeconds = 1.0f,
                             .playerGear = std::vector<std::string>{"shield_02", "mace_01"},
                             .enemyGear = std::vector<std::string>{"spear_01"}});
  ASSERT_NE(duel, nullptr);
  EXPECT_EQ(HeldName(*duel->Player(), scenes::Hand::Right), "Mace 1");
  EXPECT_EQ(HeldName(*duel->Player(), scenes::Hand::Left), "Shield 2");
  EXPECT_FALSE(duel->Player()->SlotRenderer(scenes::RendererSlot::Helmet)->GetGameObject().ActiveSelf());
  EXPECT_EQ(HeldName(*duel->Opponent(), scenes::Hand::Right), "Spear 1");
  // Level 1's own gear would put a sword here, so the empty hand shows that the given list also
  // replaces the level's gear whole.
  EXPECT_EQ(HeldName(*duel->Opponent(), scenes::Hand::Left), "(empty)");
}

}  // namespace
}  // namespace ragduel::app
