// Definitions read from content are checked with the place of the bad value.
#include <gtest/gtest.h>

#include <functional>

#include "engine/puppet/HumanoidDef.h"

namespace ragduel::testing {
namespace {

using namespace engine::puppet;

// One way to break a valid definition: spoil edits it in place, and message is the complete error
// expected, built from the file name given to Validate, the path of the bad value and the rule it
// breaks.
struct BadCase {
  std::function<void(HumanoidDef&)> spoil;
  std::string message;
};

TEST(HumanoidDefTest, TheDefaultIsValidAndEachSpoiledValueIsNamed) {
  const HumanoidDef good = DefaultHumanoid();
  ASSERT_TRUE(Validate(good, "content/fighter.json").Ok());
  EXPECT_EQ(good.bones.size(), 15u);
  // Bone 3 may only name bones 0 to 2 as its parent, so 5 fails. The Y range is open at its ends,
  // so exactly 90 fails too. A bad radius is reported as size and either bad limit as limits, so
  // the path may name a group of fields.
  const std::vector<BadCase> cases = {
      {[](HumanoidDef& d) { d.bones.clear(); }, "content/fighter.json: bones: expected at least one bone"},
      {[](HumanoidDef& d) { d.bones[3].parent = 5; },
       "content/fighter.json: bones[3].parent: expected the index of an earlier bone, got 5"},
      {[](HumanoidDef& d) { d.bones[0].parent = 1; },
       "content/fighter.json: bones[0].parent: expected -1 for the first bone"},
      {[](HumanoidDef& d) { d.bones[2].mass = 0.0f; }, "content/fighter.json: bones[2].mass: expected a positive mass"},
      {[](HumanoidDef& d) { d.bones[4].name = "Chest"; },
       "content/fighter.json: bones[4].name: expected a unique name, got \"Chest\" twice"},
      {[](HumanoidDef& d) { d.bones[3].radius = -0.1f; },
       "content/fighter.json: bones[3].size: expected positive sizes"},
      {[](HumanoidDef& d) { d.bones[6].upperLimit.y = 90.0f; },
       "content/fighter.json: bones[6].limits: expected the Y range within (-90, 90) degrees"},
      {[](HumanoidDef& d) { d.bones[7].lowerLimit.x = 100.0f; },
       "content/fighter.json: bones[7].limits: expected lower limits below upper"},
      {[](HumanoidDef& d) { d.bones[8].pinWeight = 1.5f; },
       "content/fighter.json: bones[8].pinWeight: expected a weight in [0, 1]"},
  };
  // Each pass spoils a fresh copy; in a shared one, an earlier fault would still be there and
  // could be reported in place of the new one.
  for (const BadCase& c : cases) {
    HumanoidDef def = good;
    c.spoil(def);
    const auto status = Validate(def, "content/fighter.json");
    ASSERT_FALSE(status.Ok()) << c.message;
    EXPECT_EQ(status.ErrorMessage(), c.message);
  }
}

}  // namespace
}  // namespace ragduel::testing
