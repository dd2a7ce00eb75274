// Bad fighter templates are refused with the file, the place inside it and what was expected.
#include <filesystem>
#include <fstream>
#include <functional>

#include "ScenesFixture.h"
#include "scenes/FighterConfig.h"

namespace ragduel::testing {
namespace {

using engine::json::Json;

// A copy of the authored content under a temporary "content" folder, so messages name
// "content/fighter.json" as they do for the real file.
class BrokenContent {
 public:
  BrokenContent() {
    std::filesystem::create_directories(Root());
    std::filesystem::copy(ContentRoot / "animations", Root() / "animations");
    std::ifstream in(ContentRoot / "fighter.json");
    document = Json::parse(in);
  }
  std::filesystem::path Root() const { return _folder.Path() / "content"; }
  void Write() const { std::ofstream(Root() / "fighter.json") << document.dump(2); }

  Json document;

 private:
  engine::TemporaryDirectory _folder{"fighter-config-test"};
};

struct BrokenCase {
  const char* what;
  std::function<void(Json&)> breakIt;
  const char* message;  // the whole error, or its start when it ends in "..."
};

class BrokenFighterTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFighterTest, IsRefusedNamingThePlace) {
  const BrokenCase& c = GetParam();
  BrokenContent content;
  c.breakIt(content.document);
  content.Write();
  auto loaded = scenes::LoadFighterConfig(engine::json::ContentLoader(content.Root()), "fighter.json");
  ASSERT_FALSE(loaded.Ok());
  std::string expected = c.message;
  if (expected.ends_with("..."))
    EXPECT_EQ(loaded.ErrorMessage().substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3));
  else
    EXPECT_EQ(loaded.ErrorMessage(), expected);
}

const BrokenCase Cases[] = {
    {"UnknownParent", [](Json& d) { d["bones"][4]["parent"] = "Elbow"; },
     R"(content/fighter.json: bones[4].parent: expected the name of an earlier bone, got "Elbow")"},
    {"ParentAfterChild", [](Json& d) { d["bones"][1]["parent"] = "Head"; },
     R"(content/fighter.json: bones[1].parent: expected the name of an earlier bone, got "Head")"},
    {"FirstBoneWithParent", [](Json& d) { d["bones"][0]["parent"] = "Spine"; },
     R"(content/fighter.json: bones[0].parent: expected no parent for the first bone, got "Spine")"},
    {"NoMass", [](Json& d) { d["bones"][2]["mass"] = 0; },
     "content/fighter.json: bones[2].mass: expected a positive mass"},
    {"UnknownShape", [](Json& d) { d["bones"][1]["shape"] = "cube"; },
     R"(content/fighter.json: bones[1].shape: expected one of "box", "sphere", "capsule", got "cube")"},
    {"MisspeltMember", [](Json& d) { d["bones"][3]["strenght"] = 10; }, "content/fighter.json: bones[3]..."},
    {"MountOnAMissingBone", [](Json& d) { d["weaponMounts"][1]["bone"] = "Tail"; },
     R"(content/fighter.json: weaponMounts[1].bone: expected the name of a bone, got "Tail")"},
    {"TwoMountsInOneHand", [](Json& d) { d["weaponMounts"][1]["hand"] = "Left"; },
     R"(content/fighter.json: weaponMounts[1].hand: expected one mount per hand, got "Left")"},
    {"MissingSlot", [](Json& d) { d["renderers"].erase(d["renderers"].size() - 1); },
     "content/fighter.json: renderers: expected one entry for each of the 12 renderer slots, got an array"},
    {"BadMesh", [](Json& d) { d["renderers"][0]["parts"][0]["mesh"] = "proc:blob"; },
     "content/fighter.json: renderers[0].parts[0].mesh: expected a procedural mesh name (..."},
    {"PartOnAMissingBone", [](Json& d) { d["renderers"][2]["parts"][1]["bone"] = "Toe"; },
     R"(content/fighter.json: renderers[2].parts[1].bone: expected the name of a bone, got "Toe")"},
    {"BadAttributeValue", [](Json& d) { d["attributes"]["CharacteristicsTag"][0]["_value"] = "full"; },
     R"(content/fighter.json: attributes.CharacteristicsTag[0]._value: expected a number, got "full")"},
    {"ReceiverOnAMissingBone", [](Json& d) { d["combat"]["bodyParts"][1]["bones"][1] = "Tail"; },
     R"(content/fighter.json: combat.bodyParts[1].bones[1]: expected the name of a bone, got "Tail")"},
    {"EmptyDefenceRange", [](Json& d) { d["combat"]["bodyParts"][0]["maxDefense"] = 0; },
     "content/fighter.json: combat.bodyParts[0].maxDefense: expected a number above \"minDefense\", got 0"},
    {"BrokenDefenceCurve", [](Json& d) { d["combat"]["bodyParts"][0]["curveDefense"] = "steep"; },
     "content/fighter.json: combat.bodyParts[0].curveDefense: invalid curve..."},
    {"NoDecisionPeriod", [](Json& d) { d["combat"]["fightAgent"]["decisionPeriod"] = 0; },
     "content/fighter.json: combat.fightAgent.decisionPeriod: expected 1 or more, got 0"},
    {"DistanceBandUpsideDown", [](Json& d) { d["combat"]["locomotionAgent"]["maxDistance"] = 0.5; },
     "content/fighter.json: combat.locomotionAgent.maxDistance: expected a number above a positive \"minDistance\", got 0.5"},
};

INSTANTIATE_TEST_SUITE_P(Faults, BrokenFighterTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.what; });

TEST(FighterTemplateLoad, AClipTheControllerNeedsIsMissing) {
  BrokenContent content;
  content.Write();
  std::filesystem::remove(content.Root() / "animations" / "attack_left_3.json");
  auto loaded = scenes::FighterTemplate::Load(content.Root());
  ASSERT_FALSE(loaded.Ok());
  EXPECT_EQ(loaded.ErrorMessage(),
            R"(content/animations: layer "LeftArm", state "LeftAttack3": expected a clip named "attack_left_3")");
}

}  // namespace
}  // namespace ragduel::testing
