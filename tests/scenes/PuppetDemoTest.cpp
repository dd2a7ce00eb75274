// The puppet demo: the attacker's blades land on the defender and only those contacts count, the
// idle fighter holds its pose within 2 cm, and nothing turns non-finite.
#include "ScenesFixture.h"
#include "scenes/PuppetDemo.h"

namespace ragduel::testing {
namespace {

using namespace scenes;

class PuppetDemoTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    BuildPuppetDemo(*scene, *fighterTemplate);
    for (engine::GameObject* root : scene->RootObjects()) {
      if (auto* found = root->GetComponent<PuppetDemo>()) demo = found;
      if (root->Name() == "Defender") defender = root->GetComponent<scenes::Fighter>();
    }
    ASSERT_TRUE(demo && defender);
  }
  PuppetDemo* demo = nullptr;
  scenes::Fighter* defender = nullptr;
};

TEST_F(PuppetDemoTest, BladesLandOnTheDefenderWhileTheIdleFighterHoldsItsPose) {
  Tick(1500);
  EXPECT_GT(demo->Contacts(), 0);
  EXPECT_LE(demo->MaxPoseError(), 0.02f);
  EXPECT_FALSE(demo->SawNonFinite());
}

TEST_F(PuppetDemoTest, SwingsThatReachNoFighterCountNoContacts) {
  // The blades still strike the floor, their own fighter's arms and each other.
  defender->GetPuppet()->Teleport({3.5f, 0.0f, -2.0f}, engine::EulerDegrees(0, -90, 0));
  Tick(600);
  EXPECT_EQ(demo->Contacts(), 0);
}

}  // namespace
}  // namespace ragduel::testing
