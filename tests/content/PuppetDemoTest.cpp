// The puppet demo over the run the CTest check uses: the attacker's blades land on the defender,
// the idle fighter holds its pose within 2 cm, nothing turns non-finite, and the line says so.
#include <regex>

#include "ContentFixture.h"
#include "content/PuppetDemo.h"

namespace ragduel::testing {
namespace {

using namespace content;

class PuppetDemoTest : public ContentFixture {};

TEST_F(PuppetDemoTest, BladesLandOnTheDefenderWhileTheIdleFighterHoldsItsPose) {
  BuildPuppetDemo(*scene, *fighterTemplate);
  Tick(1500);
  const auto demos = scene->RootObjects();
  PuppetDemo* demo = nullptr;
  for (engine::GameObject* root : demos)
    if (auto* found = root->GetComponent<PuppetDemo>()) demo = found;
  ASSERT_NE(demo, nullptr);
  std::printf("%s\n", demo->ReportLine().c_str());
  EXPECT_GT(demo->Contacts(), 0);
  EXPECT_LE(demo->MaxPoseError(), 0.02f);
  EXPECT_FALSE(demo->SawNonFinite());
}

}  // namespace
}  // namespace ragduel::testing
