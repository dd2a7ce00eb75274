/*
 * Checks the clip loader from both sides: authored JSON under the source tree must load and sample
 * to values worked out by hand, and faulty input must be refused with an exact message. Good clips
 * are judged mostly through Sample, which fills a pose whose bones, floats and root are then
 * compared within small tolerances. Malformed documents go through Parse as in-memory strings, so
 * they need no files, while the folder and missing-file tests go through the file system. Error
 * texts are compared whole, so rewording a message in the loader means changing the expectation
 * here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnimatorFixture.h"
#include "engine/animation/AnimationClipLoader.h"
#include "engine/core/Paths.h"

namespace ragduel::engine::animation {
namespace {

using testing::ZDegrees;

// The tests read the real content folder, so retiming or reposing the swing or idle clips changes
// the numbers expected below.
const std::filesystem::path Clips = std::filesystem::path(RAGDUEL_SOURCE_DIR) / "content/animations";

// Uses EXPECT because gtest's ASSERT macros return without a value, which a function returning a
// clip cannot do. After a failed load the caller therefore carries on with a default clip, and the
// load error is the first failure to look at.
AnimationClip LoadOrFail(const char* file) {
  auto clip = AnimationClipLoader::Load(Clips / file);
  EXPECT_TRUE(clip.Ok()) << clip.ErrorMessage();
  return clip.Ok() ? std::move(clip).Value() : AnimationClip{};
}

TEST(AnimationClipLoader, ReadsTheAuthoredSwing) {
  const AnimationClip swing = LoadOrFail("swing_onehand_1.json");
  EXPECT_EQ(swing.name, "swing_onehand_1");
  EXPECT_FLOAT_EQ(swing.length, 0.8f);
  EXPECT_FALSE(swing.loop);
  AnimationPose pose;
  swing.Sample(0.2f, pose);  // halfway between 0 and 90 degrees about Z: the slerp gives 45
  EXPECT_NEAR(ZDegrees(pose, "UpperArm.R"), 45.0f, 1e-3f);
  // The key itself: 0.4 is where the first stretch ends, so the full 90 degrees must come out.
  swing.Sample(0.4f, pose);
  EXPECT_NEAR(ZDegrees(pose, "UpperArm.R"), 90.0f, 1e-3f);
  // [0, 0, 0, 2] is normalised to the identity; after its last key the forearm holds -60 about X.
  swing.Sample(0.0f, pose);
  EXPECT_NEAR(glm::angle(pose.boneRotations.at("LowerArm.R")), 0.0f, 1e-3f);
  swing.Sample(0.7f, pose);
  // Two unit quaternions with a dot product of 1 are the same rotation. The check is stricter than
  // that: q and -q turn a bone alike, but the negated one would give -1 and fail.
  EXPECT_NEAR(glm::dot(pose.boneRotations.at("LowerArm.R"), EulerDegrees(-60, 0, 0)), 1.0f, 1e-5f);
  // Keys without tangents make straight lines; an authored flat tangent eases into the last key.
  swing.Sample(0.2f, pose);
  EXPECT_NEAR(pose.floats.at("RightwardDirectionProvider._horizontalValue"), 0.5f, 1e-5f);
  swing.Sample(0.6f, pose);  // h00*1 + h10*0.4*(-2.5) + h11*0.4*0 at s = 0.5
  // At s = 0.5 the weights are h00 = 0.5 and h10 = 0.125, so 0.5*1 + 0.125*0.4*(-2.5) = 0.375. The
  // 0.4 is the segment's duration, which scales the tangents. A straight line from 1 to 0 would
  // give 0.5 here, so the missing 0.125 is what proves the flat tangent was read.
  EXPECT_NEAR(pose.floats.at("RightwardDirectionProvider._horizontalValue"), 0.5f - 0.125f, 1e-5f);
  // Events come out in time order whatever the authored order.
  ASSERT_EQ(swing.events.size(), 3u);
  // The size is asserted first so that a short list ends the test before these indexes run past
  // its end.
  EXPECT_EQ(swing.events[0].name, "SwingStart");
  EXPECT_EQ(swing.events[1].name, "InvokeAnimationEvent");
  EXPECT_EQ(swing.events[1].intParameter, 1);
  EXPECT_EQ(swing.events[2].name, "SwingEnd");
}

TEST(AnimationClipLoader, LoadsTheFolderByClipName) {
  auto library = AnimationClipLoader::LoadFolder(Clips);
  ASSERT_TRUE(library.Ok()) << library.ErrorMessage();
  // Only these three names are required, so adding clips to the folder does not break the test.
  for (const char* name : {"idle", "idle_shield", "swing_onehand_1"})
    EXPECT_TRUE(library.Value().contains(name)) << name;
  const AnimationClip& idle = *library.Value().at("idle");
  EXPECT_TRUE(idle.loop);
  AnimationPose pose;
  idle.Sample(1.0f, pose);
  // Must stop the test when there is no root track, since dereferencing an empty optional is
  // undefined.
  ASSERT_TRUE(pose.rootPosition.has_value());
  EXPECT_NEAR(pose.rootPosition->y, 0.93f, 1e-6f);
}

// The error has to blame b.json and cite a.json as the earlier definition. Directory iteration has
// no specified order, so this holds reliably only if the loader visits files in name order.
TEST(AnimationClipLoader, TwoClipsOfOneNameInAFolderAreAnError) {
  TemporaryDirectory folder("animation-test");
  // Each stream is a temporary that closes at the end of its statement, so both files are fully
  // written before the folder is loaded.
  for (const char* file : {"a.json", "b.json"})
    std::ofstream(folder.Path() / file) << R"({"name": "idle", "length": 1})";
  auto library = AnimationClipLoader::LoadFolder(folder.Path());
  ASSERT_FALSE(library.Ok());
  EXPECT_EQ(library.ErrorMessage(), (folder.Path() / "b.json").string() +
                                        ": name: clip \"idle\" is already defined by " +
                                        (folder.Path() / "a.json").string());
}

// One faulty document and the complaint it must cause; the name becomes the test's suffix, so it
// must be unique and made of letters, digits or underscores.
struct BadClip {
  const char* name;
  const char* document;
  const char* message;  // after "clip.json: "
};

class AnimationClipLoaderErrors : public ::testing::TestWithParam<BadClip> {};

// The second argument of Parse only labels the document, and the error must start with it. The
// invalid JSON cases also contain the parser library's own wording, which an upgrade of that
// library may change.
TEST_P(AnimationClipLoaderErrors, NameFilePathAndExpectation) {
  auto clip = AnimationClipLoader::Parse(GetParam().document, "clip.json");
  ASSERT_FALSE(clip.Ok());
  EXPECT_EQ(clip.ErrorMessage(), std::string("clip.json: ") + GetParam().message);
}

// Joins adjacent string literals, so body must be a literal holding one or more members: "loop": 1
// becomes {"name": "c", "length": 1, "loop": 1}. The fixed length of 1 is why a key at 1.5 is
// reported as outside [0, 1].
#define KEY(body) R"({"name": "c", "length": 1, )" body "}"
INSTANTIATE_TEST_SUITE_P(
    Documents, AnimationClipLoaderErrors,
    ::testing::Values(
        BadClip{"NotJson", R"({"name": )",
                "invalid JSON: parse error at line 1, column 10: syntax error while parsing value - unexpected end of "
                "input; expected '[', '{', or a literal"},
        BadClip{"NumberBeyondADouble", R"({"name": "c", "length": 1e400})",
                "invalid JSON: number overflow parsing '1e400'"},
        BadClip{"NotAnObject", "[1, 2]", "(document): expected an object, got [1,2]"},
        BadClip{"MissingName", R"({"length": 1})", "name: missing, expected a non-empty string"},
        BadClip{"EmptyName", R"({"name": "", "length": 1})", "name: expected a non-empty string, got \"\""},
        BadClip{"MissingLength", R"({"name": "c"})", "length: missing, expected a number"},
        BadClip{"ZeroLength", R"({"name": "c", "length": 0})", "length: expected a number > 0, got 0"},
        BadClip{"TextLength", R"({"name": "c", "length": "long"})", "length: expected a number, got \"long\""},
        BadClip{"MisspeltMember", R"({"name": "c", "length": 1, "evnts": []})",
                "evnts: unexpected member, expected one of name, length, loop, bones, root, floats, events"},
        BadClip{"LoopNotBool", KEY(R"("loop": 1)"), "loop: expected true or false, got 1"},
        BadClip{"BoneNotArray", KEY(R"("bones": {"Arm": {}})"),
                "bones.Arm: expected a non-empty array of keys, got {}"},
        BadClip{"BoneKeyWithoutRotation", KEY(R"("bones": {"Arm": [{"time": 0}]})"),
                "bones.Arm[0]: expected exactly one of rotation, euler"},
        BadClip{"BoneKeyWithBoth", KEY(R"("bones": {"Arm": [{"time": 0, "euler": [0,0,0], "rotation": [0,0,0,1]}]})"),
                "bones.Arm[0]: expected exactly one of rotation, euler"},
        BadClip{"ShortQuaternion", KEY(R"("bones": {"Arm": [{"time": 0, "rotation": [0, 0, 1]}]})"),
                "bones.Arm[0].rotation: expected an array of 4 numbers, got [0,0,1]"},
        BadClip{"ZeroQuaternion", KEY(R"("bones": {"Arm": [{"time": 0, "rotation": [0, 0, 0, 0]}]})"),
                "bones.Arm[0].rotation: expected a non-zero quaternion [x, y, z, w], got [0,0,0,0]"},
        BadClip{"EulerWithText", KEY(R"("bones": {"Arm": [{"time": 0, "euler": [0, "x", 0]}]})"),
                "bones.Arm[0].euler: expected an array of 3 numbers, got [0,\"x\",0]"},
        BadClip{"KeyAfterTheEnd", KEY(R"("bones": {"Arm": [{"time": 1.5, "euler": [0, 0, 0]}]})"),
                "bones.Arm[0].time: expected a number in [0, 1], got 1.5"},
        BadClip{"KeysOutOfOrder",
                KEY(R"("bones": {"Arm": [{"time": 0.5, "euler": [0,0,0]}, {"time": 0.5, "euler": [0,0,0]}]})"),
                "bones.Arm[1].time: expected a time after 0.5 (keys in increasing order), got 0.5"},
        BadClip{"DottedPropertyPath", KEY(R"("floats": {"Provider._value": [{"time": 0, "value": "high"}]})"),
                "floats[\"Provider._value\"][0].value: expected a number, got \"high\""},
        BadClip{"UnknownKeyMember", KEY(R"("floats": {"p": [{"time": 0, "value": 1, "tangent": 0}]})"),
                "floats.p[0].tangent: unexpected member, expected one of time, value, inTangent, outTangent"},
        BadClip{"RootWithoutPosition", KEY(R"("root": [{"time": 0}])"),
                "root[0].position: missing, expected an array of 3 numbers"},
        BadClip{"TrackGivenTwice",
                KEY(R"("bones": {"Arm": [{"time": 0, "euler": [0,0,0]}], "Arm": [{"time": 0, "euler": [0,0,9]}]})"),
                "member \"Arm\" is given twice in one object"},
        BadClip{"EventWithoutName", KEY(R"("events": [{"time": 0.5}])"),
                "events[0].name: missing, expected a non-empty string"},
        BadClip{"EventIntNotInteger", KEY(R"("events": [{"time": 0.5, "name": "Hit", "int": 1.5}])"),
                "events[0].int: expected an integer, got 1.5"}),
    [](const ::testing::TestParamInfo<BadClip>& info) { return info.param.name; });
#undef KEY

// The path is followed by the operating system's text for a file that does not exist.
TEST(AnimationClipLoader, MissingFileNamesIt) {
  auto clip = AnimationClipLoader::Load(Clips / "nowhere.json");
  ASSERT_FALSE(clip.Ok());
  EXPECT_EQ(clip.ErrorMessage(), (Clips / "nowhere.json").string() + ": cannot open: No such file or directory");
}

// Configuration curves arrive as parsed JSON, with the file and member path passed in to build the
// error prefix. Their times may be negative, unlike the keys of a clip, which must lie within its
// length.
TEST(AnimationClipLoader, ReadsConfigurationCurves) {
  const auto node = nlohmann::json::parse(R"([{"time": -1, "value": 0}, {"time": 1, "value": 4}])");
  auto curve = AnimationClipLoader::ReadCurve(node, "fighter.json", "receivers[2]._curveDefense");
  ASSERT_TRUE(curve.Ok()) << curve.ErrorMessage();
  // Time 0 is halfway from -1 to 1, and without tangents the curve is straight, so 0 to 4 gives 2.
  EXPECT_NEAR(curve.Value().Evaluate(0.0f), 2.0f, 1e-6f);
  auto bad = AnimationClipLoader::ReadCurve(nlohmann::json::parse("[]"), "fighter.json", "receivers[2]._curveDefense");
  ASSERT_FALSE(bad.Ok());
  EXPECT_EQ(bad.ErrorMessage(), "fighter.json: receivers[2]._curveDefense: expected a non-empty array of keys, got []");
}

}  // namespace
}  // namespace ragduel::engine::animation
