// The "Workshop" scene as content/workshop.json builds it: what its configuration refuses, that
// the ids its motion rules read are the catalogue's, and a built workshop's weapon choice reaching
// the fighter (its animation set, two-handed layer and weapon slots) while its scripted fighters hit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

#include "attributes/EquipmentAttributes.h"
#include "attributes/Tags.h"
#include "engine/core/Paths.h"
#include "engine/json/ContentLoader.h"
#include "scenes/ArenaScene.h"
#include "scenes/FighterParameters.h"
#include "scenes/ScenesFixture.h"
#include "scenes/WorkshopScene.h"
#include "workshop/MotionController.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using workshop::WeaponClass;
using workshop::WeaponKind;

// Every weapon the catalogue builds, and every weapon item, is told apart by the ids the motion
// controller reads: shields, spears and greatswords by their data, the rest one-handed.
TEST(WorkshopContentTest, TheIdsTheMotionRulesReadAreTheCataloguesIds) {
  const json::ContentLoader content(ContentRoot);
  auto weapons = content.Load<scenes::WeaponCatalogue>("weapons.json");
  ASSERT_TRUE(weapons.Ok()) << weapons.ErrorMessage();
  std::map<WeaponClass, int> seen;
  for (const auto& [id, weapon] : weapons.Value().weapons) {
    WeaponClass expected = WeaponClass::Onehanded;
    if (weapon.name.rfind("Shield", 0) == 0) expected = WeaponClass::Shield;
    if (weapon.twoHanded)
      expected = weapon.name.rfind("Spear", 0) == 0 ? WeaponClass::Spear : WeaponClass::TwohandedSword;
    EXPECT_EQ(workshop::WeaponClassOf(id), expected) << id << " (" << weapon.name << ")";
    ++seen[expected];
  }
  EXPECT_EQ(seen.size(), 4u);  // every set has weapons that pick it

  // The items the equipment puts in the weapon slots are those ids.
  std::ifstream file(ContentRoot / "items.json");
  const auto items = nlohmann::json::parse(file);
  int weaponItems = 0;
  for (const auto& item : items.at("_itemsDatas"))
    for (const auto& attribute : item.at("_attributes").at("StaticsTag"))
      if (attribute.at("$type") == "IdAttribute" && weapons.Value().Find(attribute.at("_value").get<std::string>()))
        ++weaponItems;
  EXPECT_EQ(weaponItems, static_cast<int>(weapons.Value().weapons.size()));
}

class WorkshopConfigTest : public ContentFixture {
 protected:
  // content/workshop.json with `edit` applied, loaded from a folder of its own.
  Result<std::shared_ptr<const scenes::WorkshopConfig>> LoadEdited(const std::function<void(nlohmann::json&)>& edit) {
    std::ifstream original(ContentRoot / "workshop.json");
    auto document = nlohmann::json::parse(original);
    edit(document);
    document["policies"] = nlohmann::json::array();  // no policy files in the folder
    std::ofstream(folder.Path() / "workshop.json") << document.dump();
    return scenes::LoadWorkshopConfig(json::ContentLoader(folder.Path()), *fighterTemplate);
  }
  TemporaryDirectory folder{"workshop-config"};
};

TEST_F(WorkshopConfigTest, TheShippedConfigurationLoads) {
  auto config = scenes::LoadWorkshopConfig(json::ContentLoader(ContentRoot), *fighterTemplate);
  ASSERT_TRUE(config.Ok()) << config.ErrorMessage();
  EXPECT_FALSE(config.Value()->twohandedWeapons.empty());
  EXPECT_TRUE(config.Value()->policies.front().model);
}

TEST_F(WorkshopConfigTest, AWrongEntryIsRefusedByPlaceAndReason) {
  const std::string file = folder.Path().filename().string() + "/workshop.json";
  const std::vector<std::pair<std::function<void(nlohmann::json&)>, std::string>> cases{
      {[](auto& d) { d["leftWeapons"][1]["id"] = "sword_99"; },
       file + ": leftWeapons[1].id: \"sword_99\" is not a weapon of weapons.json"},
      {[](auto& d) { d["rightWeapons"][0]["id"] = "shield_01"; },
       file + ": rightWeapons[0].id: \"shield_01\" is a shield, which this list does not hold"},
      {[](auto& d) { d["shields"][0]["id"] = "spear_01"; },
       file + ": shields[0].id: \"spear_01\" is two-handed, which this list does not hold"},
      {[](auto& d) { d["twohandedWeapons"][0]["animationSet"] = "polearm"; },
       file + ": twohandedWeapons[0].animationSet: \"polearm\" is not one of animationSets"},
      {[](auto& d) { d["animationSets"].erase("spear"); }, file + ": animationSets: expected a set \"spear\""},
      {[](auto& d) { d["animationSets"]["shield"]["idle"] = "idle_missing"; },
       file + ": animationSets.shield.idle: \"idle_missing\" is not a clip of the animations folder"},
      {[](auto& d) { d["trainingEnvironments"] = 3; }, ""},
  };
  for (const auto& [edit, message] : cases) {
    auto loaded = LoadEdited(edit);
    ASSERT_FALSE(loaded.Ok()) << message;
    if (!message.empty()) {
      EXPECT_EQ(loaded.ErrorMessage(), message);
    }
  }
}

class WorkshopSceneTest : public ContentFixture {
 protected:
  scenes::Workshop Build() {
    auto config = scenes::LoadWorkshopConfig(json::ContentLoader(ContentRoot), *fighterTemplate);
    EXPECT_TRUE(config.Ok()) << config.ErrorMessage();
    workshopConfig = config.Value();
    scenes::RegisterArenaScene(app->Scenes());
    auto built = scenes::BuildWorkshop(*scene, *fighterTemplate, *workshopConfig, {});
    EXPECT_TRUE(built.Ok()) << built.ErrorMessage();
    return built.Value();
  }
  std::string Slot(scenes::Fighter& fighter, bool left) {
    const auto tag = std::make_shared<attributes::EquipmentsTag>();
    if (left)
      return fighter.GetBody()->GetAttribute<attributes::EquipmentsTag, attributes::LeftWeaponAttribute>(tag)->Value();
    return fighter.GetBody()->GetAttribute<attributes::EquipmentsTag, attributes::RightWeaponAttribute>(tag)->Value();
  }
  std::shared_ptr<const scenes::WorkshopConfig> workshopConfig;
};

TEST_F(WorkshopSceneTest, AWeaponChoiceReachesTheFightersSetLayerAndSlots) {
  scenes::Workshop workshop = Build();
  Step();
  animation::Animator& animator = *workshop.player->GetAnimator();
  EXPECT_EQ(Slot(*workshop.player, true), workshopConfig->leftWeapons.front().id);
  EXPECT_EQ(animator.CurrentAnimationSet(), workshopConfig->builtSets.at("onehanded").get());

  // The first spear: both one-handed weapons go, the arms take the spear's set and layer.
  int spear = 0;
  while (workshopConfig->twohandedWeapons[static_cast<std::size_t>(spear)].animationSet != "spear") ++spear;
  workshop.controller->UseTwohanded(spear);
  EXPECT_EQ(Slot(*workshop.player, true), "");
  EXPECT_EQ(Slot(*workshop.player, false), workshopConfig->twohandedWeapons[static_cast<std::size_t>(spear)].id);
  EXPECT_EQ(animator.CurrentAnimationSet(), workshopConfig->builtSets.at("spear").get());
  EXPECT_FLOAT_EQ(animator.LayerWeight(scenes::FighterParameters::TwohandedLayer), 1.0f);
  // The mass field's hand is the spear's now.
  const float spearMass = fighterTemplate->weapons.Find(Slot(*workshop.player, false))->mass;
  EXPECT_FLOAT_EQ(
      workshop.controller->WeaponParameterValue(workshop::WorkshopHand::Right, workshop::WeaponParameter::Mass),
      spearMass);

  // A shield beside it; then the spear chosen again is put away: the layer falls.
  workshop.controller->UseShield(0);
  EXPECT_EQ(Slot(*workshop.player, true), workshopConfig->shields.front().id);
  workshop.controller->UseTwohanded(spear);
  EXPECT_EQ(Slot(*workshop.player, false), "");
  EXPECT_FLOAT_EQ(animator.LayerWeight(scenes::FighterParameters::TwohandedLayer), 0.0f);
  // The opponent's set follows its slots.
  EXPECT_EQ(workshop.enemy->GetAnimator()->CurrentAnimationSet(), workshopConfig->builtSets.at("onehanded").get());
}

TEST_F(WorkshopSceneTest, TheScriptedFighterHitsAndTheReportSaysSo) {
  scenes::Workshop workshop = Build();
  Step(50 * 8);  // eight seconds of the attacker's swings against the opponent's
  ASSERT_NE(app->Scenes().GetSceneByName("Arena"), nullptr);  // loaded beside the workshop
  EXPECT_GT(workshop.hits->Hits(), 0);
  auto* report = workshop.controller->GetGameObject().GetComponent<scenes::WorkshopReport>();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->ReportLine().rfind("workshop: arena Arena, left " + workshopConfig->leftWeapons.front().id, 0), 0u)
      << report->ReportLine();
  EXPECT_NE(report->ReportLine().find(", hits " + std::to_string(workshop.hits->Hits()) + ","), std::string::npos);
}

TEST_F(WorkshopSceneTest, AFinishedTrainingHandsTheOpponentToItsTrainedAgentAndBack) {
  scenes::Workshop workshop = Build();
  Step();
  auto* agentRequester = workshop.enemy->GetGameObject().GetComponent<agents::DecisionRequester>();
  EXPECT_FALSE(workshop.enemyAgent->Enabled());
  EXPECT_TRUE(workshop.enemyCombat->FightRequester()->Enabled());
  // No environment to train in: the button's run refuses to start.
  EXPECT_FALSE(workshop.trainer->Begin());
  workshop.trainer->OnStateChanged(workshop::TrainingState::Finished);
  EXPECT_TRUE(workshop.brain->UsesTrainedAgent());
  EXPECT_TRUE(workshop.enemyAgent->Enabled());
  EXPECT_TRUE(agentRequester->Enabled());
  EXPECT_FALSE(workshop.enemyCombat->FightRequester()->Enabled());
  EXPECT_FALSE(workshop.enemyCombat->LocomotionRequester()->Enabled());
  workshop.brain->UseTrainedAgent(false);
  EXPECT_FALSE(workshop.enemyAgent->Enabled());
  EXPECT_TRUE(workshop.enemyCombat->LocomotionRequester()->Enabled());
}

}  // namespace
}  // namespace ragduel::testing
