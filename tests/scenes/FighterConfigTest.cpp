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
  // The animations and policies are copied from ContentRoot as they are, while fighter.json is
  // parsed into `document` and reaches the folder only through Write(). A test that skips Write()
  // would load from a folder with no fighter.json at all.
  BrokenContent() {
    // Copying a folder creates that folder but not its parents, so "content" has to exist before
    // the two copies below.
    std::filesystem::create_directories(Root());
    // With no copy options, this takes the files directly in the folder and not what lies in
    // subfolders; content nested deeper would need the recursive option.
    std::filesystem::copy(ContentRoot / "animations", Root() / "animations");
    std::filesystem::copy(ContentRoot / "policies", Root() / "policies");
    std::ifstream in(ContentRoot / "fighter.json");
    document = Json::parse(in);
  }
  std::filesystem::path Root() const { return _folder.Path() / "content"; }
  // The stream is a temporary, so it is closed and flushed at the end of this statement and the
  // loader reads a complete file. Writing again replaces the earlier text.
  void Write() const { std::ofstream(Root() / "fighter.json") << document.dump(2); }

  Json document;

 private:
  // Owns the folder for the life of this object. Its initialiser runs before the constructor's
  // body, which already needs Root().
  engine::TemporaryDirectory _folder{"fighter-config-test"};
};

// `expected` is the whole message, or its start when it ends in "...".
void ExpectMessage(const std::string& message, const std::string& expected) {
  // The dots are cut off and the message is cut to the same length: "content/fighter.json:
  // bones[3]..." has 33 characters, so the first 30 must match. A message shorter than that is
  // compared whole and fails as a mismatch, since substr clamps its length.
  if (expected.ends_with("..."))
    EXPECT_EQ(message.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3));
  else
    EXPECT_EQ(message, expected);
}

// One fault in fighter.json and the error it must cause. `what` becomes part of the test's name,
// so it has to be unique in the table and hold just letters, digits or underscores.
struct BrokenCase {
  const char* what;
  // Edits the parsed document in place. Each test parses its own copy, so a fault does not carry
  // over into the next case.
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
  ExpectMessage(loaded.ErrorMessage(), c.message);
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
     "content/fighter.json: combat.locomotionAgent.maxDistance: expected a number above a positive \"minDistance\", "
     "got 0.5"},
    // A policy path keeps to the content folder, as every content path does.
    {"PolicyOutsideTheContent", [](Json& d) { d["combat"]["fightAgent"]["policy"] = "../../etc/passwd"; },
     R"(content/fighter.json: combat.fightAgent.policy: expected a path inside the content root, got one with "..")"},
    {"PolicyAbsolute", [](Json& d) { d["combat"]["locomotionAgent"]["policy"] = "/etc/passwd"; },
     "content/fighter.json: combat.locomotionAgent.policy: expected a path relative to the content root"},
    // Values outside their attribute's own bounds.
    {"HealthBelowItsMinimum", [](Json& d) { d["attributes"]["CharacteristicsTag"][0]["_value"] = -1.0; },
     "content/fighter.json: attributes.CharacteristicsTag[0]._value: expected a value from 0 to 100 (the attribute's "
     "_minValue and _maxValue), got -1"},
    {"HealthAboveItsMaximum", [](Json& d) { d["attributes"]["CharacteristicsTag"][0]["_value"] = 1000.0; },
     "content/fighter.json: attributes.CharacteristicsTag[0]._value: expected a value from 0 to 100 (the attribute's "
     "_minValue and _maxValue), got 1000"},
    {"AggressionBelowItsMinimum",
     [](Json& d) { d["combat"]["opponentAttributes"]["CharacteristicsTag"][0]["_value"] = 0; },
     "content/fighter.json: combat.opponentAttributes.CharacteristicsTag[0]._value: expected a value from 1 to 200 "
     "(the attribute's _minValue and _maxValue), got 0"},
    {"BoundsUpsideDown", [](Json& d) { d["attributes"]["CharacteristicsTag"][0]["_minValue"] = 150; },
     "content/fighter.json: attributes.CharacteristicsTag[0]._maxValue: expected a maximum of at least the _minValue "
     "150, got 100"},
};

INSTANTIATE_TEST_SUITE_P(Faults, BrokenFighterTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.what; });

// A fault made in the folder rather than in the JSON: `breakIt` gets the root and removes or
// replaces files there, while fighter.json itself stays as authored.
struct BrokenFolderCase {
  const char* what;
  std::function<void(const std::filesystem::path& root)> breakIt;
  const char* message;  // the whole error, or its start when it ends in "..."
};

class BrokenTemplateTest : public ::testing::TestWithParam<BrokenFolderCase> {};

// The template is what every duel is built from: a file it names that cannot be used stops the load
// (so the start), rather than leaving an opponent without a policy that does nothing.
TEST_P(BrokenTemplateTest, IsRefusedNamingTheFile) {
  const BrokenFolderCase& c = GetParam();
  BrokenContent content;
  // The folder must be complete before it is broken, so that the case's own fault is the one
  // reported and not a missing fighter.json.
  content.Write();
  c.breakIt(content.Root());
  // Loads the whole template, not just the configuration, which is how faults in clips and
  // policies come to light.
  auto loaded = scenes::FighterTemplate::Load(content.Root());
  ASSERT_FALSE(loaded.Ok());
  ExpectMessage(loaded.ErrorMessage(), c.message);
}

const BrokenFolderCase FolderCases[] = {
    {"AClipTheControllerNeedsIsMissing",
     [](const std::filesystem::path& root) { std::filesystem::remove(root / "animations" / "attack_left_3.json"); },
     R"(content/animations: layer "LeftArm", state "LeftAttack3": expected a clip named "attack_left_3")"},
    {"PolicyIsADirectory",
     [](const std::filesystem::path& root) {
       // The file has to go first: create_directory reports an error when a file already has that
       // name.
       std::filesystem::remove(root / "policies" / "fight.policy");
       std::filesystem::create_directory(root / "policies" / "fight.policy");
     },
     "content/policies/fight.policy: expected a file, got a directory"},
    {"PolicyMissing",
     [](const std::filesystem::path& root) { std::filesystem::remove(root / "policies" / "locomotion.policy"); },
     "content/policies/locomotion.policy: cannot open: No such file or directory"},
    {"PolicyOfTheOtherAgent",
     [](const std::filesystem::path& root) {
       // The target exists already, and copy_file fails on an existing file without
       // overwrite_existing. The result is a policy file that is present and can be opened but
       // belongs to the other agent, so the refusal has to come from its contents.
       std::filesystem::copy_file(root / "policies" / "locomotion.policy", root / "policies" / "fight.policy",
                                  std::filesystem::copy_options::overwrite_existing);
     },
     "content/policies/fight.policy: __metadata__..."},
};

INSTANTIATE_TEST_SUITE_P(Faults, BrokenTemplateTest, ::testing::ValuesIn(FolderCases),
                         [](const ::testing::TestParamInfo<BrokenFolderCase>& info) { return info.param.what; });

}  // namespace
}  // namespace ragduel::testing
