// The addressable asset system: counted sharing of loads, instances of templates, and failures
// that always finish with an error naming the address and the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/json/ContentTypes.h"
#include "engine/render/Texture.h"
#include "engine/sound/AudioClip.h"
#include "support/Fixtures.h"

namespace ragduel::engine::assets {
namespace {

struct TestRecord {
  int value = 0;
};
struct Marker : Component {};

// Registration is a side effect of initialising this constant, which happens before the test
// bodies run, so the catalogue below can refer to the record type and the builder by name. The
// flag itself is never read.
[[maybe_unused]] const bool Registered = [] {
  json::ContentTypes::Register<TestRecord>("TestRecord",
                                           [](json::ContentReader& r, TestRecord& t) { r.Field("_value", t.value); });
  TemplateBuilders::Register(
      "AssetSystemTest.Marker", [](Scene& scene, Transform* parent, const json::Json& data) -> GameObject& {
        // Only a JSON object is asked for a "name"; any other data falls back to "Marker".
        auto& object = scene.CreateGameObject(data.is_object() ? data.value("name", "Marker") : "Marker", parent);
        object.AddComponent<Marker>();
        // The offset of 2 lets the instance test tell local placement from world placement.
        object.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        return object;
      });
  return true;
}();

// Arguments left out stay empty strings, so a template entry carries only its builder and a sound
// only its source.
CatalogEntry Entry(AssetKind kind, std::string source, std::string type = {}, std::string builder = {}) {
  CatalogEntry entry;
  entry.kind = kind;
  entry.source = std::move(source);
  entry.type = std::move(type);
  entry.builder = std::move(builder);
  return entry;
}

class AssetSystemTest : public testing::AppFixture {
 protected:
  AssetSystemTest() {
    // The files must exist before a test starts loading. Two are faulty on purpose: stray.json has
    // a member the record type does not read, and broken.json stops before its value.
    Write("record.json", R"({"_value": 42})");
    Write("stray.json", R"({"_value": 1, "_valve": 2})");
    Write("broken.json", R"({"_value": )");
    // The pixel bytes contain zeros, so their length of 6 is passed explicitly; without it the
    // string would end after the first byte. The image is one red and one blue pixel.
    Write("tile.ppm", std::string("P6 2 1 255\n") + std::string("\xff\x00\x00\x00\x00\xff", 6));
    AssetCatalog catalog;
    catalog.Add("sounds/click", Entry(AssetKind::Sound, "sounds:ui_click.wav"));
    catalog.Add("sounds/missing", Entry(AssetKind::Sound, "sounds:no_such_sound.wav"));
    catalog.Add("records/good", Entry(AssetKind::Content, "record.json", "TestRecord"));
    catalog.Add("records/stray", Entry(AssetKind::Content, "stray.json", "TestRecord"));
    catalog.Add("records/broken", Entry(AssetKind::Content, "broken.json", "TestRecord"));
    // The file is the same valid one as for "records/good", so only the unregistered type can make
    // this load fail.
    catalog.Add("records/untyped", Entry(AssetKind::Content, "record.json", "NoSuchType"));
    catalog.Add("textures/tile", Entry(AssetKind::Texture, "tile.ppm"));
    // The file exists and can be read but holds JSON, which puts the failure in image decoding and
    // not in file access.
    catalog.Add("textures/text", Entry(AssetKind::Texture, "record.json"));
    catalog.Add("templates/marker", Entry(AssetKind::Template, "", "", "AssetSystemTest.Marker"));
    catalog.Add("templates/unbuilt", Entry(AssetKind::Template, "", "", "NoSuchBuilder"));
    CatalogEntry scene;
    scene.kind = AssetKind::Scene;
    scene.scene = "Lobby";
    catalog.Add("scenes/lobby", scene);
    system = std::make_unique<AssetSystem>(
        *app, AssetSystemSettings{.contentRoot = content.Path(), .soundsRoot = RAGDUEL_SOUNDS_DIR}, std::move(catalog));
  }
  void TearDown() override {
    // The system was built on *app, so it has to go before the base fixture takes the app down.
    system.reset();
    AppFixture::TearDown();
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk when the
  // function returns.
  void Write(const std::string& name, const std::string& text) { std::ofstream(content.Path() / name) << text; }
  // Ticks until the handle is done, for at most 600 frames. The real pause of at least 200
  // microseconds before each frame gives a load at least 0.12 s of wall time before the wait is
  // given up. The result is false on a timeout, so callers assert it instead of hanging.
  bool TickUntilDone(const AsyncOperationHandle& handle) {
    for (int frame = 0; frame < 600 && !handle->IsDone(); ++frame) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      Tick();
    }
    return handle->IsDone();
  }

  TemporaryDirectory content{"ragduel-assets-test"};
  std::unique_ptr<AssetSystem> system;
};

TEST_F(AssetSystemTest, LoadIsSharedCountedAndFreedWithItsLastUser) {
  // Both requests are made before any frame runs, so the second has to join a load still in
  // progress. The single source read checked below shows that it did.
  auto first = system->LoadAssetAsync("sounds/click");
  auto second = system->LoadAssetAsync("sounds/click");
  EXPECT_FALSE(first->IsDone()) << "completion comes at a frame, never inside the call";
  ASSERT_TRUE(TickUntilDone(first));
  ASSERT_TRUE(TickUntilDone(second));
  EXPECT_EQ(system->SourceReads(), 1);
  auto clip = first->AssetAs<sound::AudioClip>();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip, second->AssetAs<sound::AudioClip>());
  EXPECT_FLOAT_EQ(first->PercentComplete(), 1.0f);
  EXPECT_EQ(system->ReferenceCount("sounds/click"), 2);

  // The first release takes the count from 2 to 1. If the repeated one counted too, the asset
  // would be freed while the second handle still used it.
  system->Release(first);
  system->Release(first);  // a handle counts once
  EXPECT_EQ(system->ReferenceCount("sounds/click"), 1);
  system->Release(second);
  EXPECT_EQ(system->HeldCount(), 0u);

  // The read counter is cumulative: it goes from 1 to 2 because nothing was held any more when
  // this request came.
  auto again = system->LoadAssetAsync("sounds/click");
  ASSERT_TRUE(TickUntilDone(again));
  EXPECT_EQ(system->SourceReads(), 2) << "a freed asset is read again";
  EXPECT_NE(again->AssetAs<sound::AudioClip>(), nullptr);
}

TEST_F(AssetSystemTest, ContentRecordsAndTexturesAreDecodedIntoTheirTypes) {
  auto record = system->LoadAssetAsync("records/good");
  ASSERT_TRUE(TickUntilDone(record));
  ASSERT_TRUE(record->Succeeded()) << record->ErrorText();
  ASSERT_NE(record->AssetAs<TestRecord>(), nullptr);
  EXPECT_EQ(record->AssetAs<TestRecord>()->value, 42);
  EXPECT_EQ(record->AssetAs<sound::AudioClip>(), nullptr) << "an asset of another type reads as none";

  auto texture = system->LoadAssetAsync("textures/tile");
  ASSERT_TRUE(TickUntilDone(texture));
  auto image = texture->AssetAs<render::Texture>();
  ASSERT_NE(image, nullptr) << texture->ErrorText();
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  // The file stores three bytes per pixel and the texture four, so each pixel gains an alpha of
  // 255 and two pixels make eight bytes.
  EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

struct FailureCase {
  const char* address;
  // Chooses InstantiateAsync over LoadAssetAsync for the case.
  bool instantiate;
  std::vector<std::string> mentions;  // beside the address
};

TEST_F(AssetSystemTest, EveryFailureFinishesWithAnErrorNamingAddressAndFile) {
  // The cases fail at different stages: finding the address, reading the file, parsing it,
  // matching its members or type, and decoding it. The later ones use an address in the wrong way,
  // such as loading a scene as an asset or instantiating a record.
  const std::vector<FailureCase> cases = {
      {"sounds/nowhere", false, {"no such address"}},
      {"sounds/missing", false, {"no_such_sound.wav"}},
      {"records/broken", false, {"broken.json", "line 1"}},
      {"records/stray", false, {"stray.json", "_valve", "unknown member"}},
      {"records/untyped", false, {"record.json", "NoSuchType"}},
      {"textures/text", false, {"record.json", "not a readable image"}},
      {"scenes/lobby", false, {"LoadSceneAsync"}},
      {"records/good", true, {"not a template"}},
      {"templates/unbuilt", true, {"NoSuchBuilder"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.address);
    // Emptied for each case, so the count of one below belongs to this failure alone.
    log.Clear();
    auto handle = each.instantiate ? system->InstantiateAsync(each.address) : system->LoadAssetAsync(each.address);
    ASSERT_TRUE(TickUntilDone(handle)) << "a failing load never hangs";
    EXPECT_EQ(handle->Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(handle->ErrorText().find("asset \"" + std::string(each.address) + "\""), std::string::npos)
        << handle->ErrorText();
    for (const auto& part : each.mentions)
      EXPECT_NE(handle->ErrorText().find(part), std::string::npos) << handle->ErrorText();
    // The log must carry the same text as the handle, and only once.
    EXPECT_EQ(log.Count(LogLevel::Error, handle->ErrorText()), 1);
    // A failed handle is released like a successful one, and the held count after the loop must
    // still come out as zero.
    system->Release(handle);
  }
  EXPECT_EQ(system->HeldCount(), 0u) << "nothing is held for a failure";
}

TEST_F(AssetSystemTest, InstancesHoldTheirTemplateUntilReleasedOrDestroyed) {
  auto& parent = Create("Parent");
  parent.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  auto first = system->InstantiateAsync("templates/marker", &parent.GetTransform());
  // Both instances get the same parent at x = 5 and the same builder offset (0, 2, 0). Without the
  // last argument the offset is added to the parent, giving (5, 2, 0); with it the offset is
  // already the world position and stays (0, 2, 0).
  auto second = system->InstantiateAsync("templates/marker", &parent.GetTransform(), true);
  ASSERT_TRUE(TickUntilDone(first));
  ASSERT_TRUE(TickUntilDone(second));
  GameObject* local = first->Instance();
  GameObject* world = second->Instance();
  ASSERT_NE(local, nullptr) << first->ErrorText();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(local->GetTransform().Parent(), &parent.GetTransform());
  EXPECT_NE(local->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(local->GetTransform().Position(), Vec3(5.0f, 2.0f, 0.0f)) << "placement local to the parent";
  EXPECT_EQ(world->GetTransform().Position(), Vec3(0.0f, 2.0f, 0.0f)) << "placement taken as world placement";
  EXPECT_EQ(system->ReferenceCount("templates/marker"), 2);

  // Releasing one instance takes the template's count from 2 to 1. An object the system did not
  // instantiate is refused with false and leaves the count alone.
  EXPECT_TRUE(system->ReleaseInstance(*local));
  EXPECT_FALSE(system->ReleaseInstance(parent)) << "not an instance";
  EXPECT_EQ(system->ReferenceCount("templates/marker"), 1);
  Destroy(*world);  // by someone else: the template is let go at the next frame
  // Destruction is carried out at the end of the first frame, so the system needs the second to
  // find the instance gone and drop its reference.
  Tick(2);
  EXPECT_EQ(system->HeldCount(), 0u);
  // The handle outlives its instance and reads as null afterwards, not as a dangling pointer.
  EXPECT_EQ(first->Instance(), nullptr);
}

TEST_F(AssetSystemTest, AnInstantiationWhoseParentIsGoneFails) {
  auto& parent = Create("Parent");
  auto handle = system->InstantiateAsync("templates/marker", &parent.GetTransform());
  // Requested before the first tick, while the instantiation is still pending. The failure must
  // also give back the template reference, hence the held count of zero.
  Destroy(parent);
  ASSERT_TRUE(TickUntilDone(handle));
  EXPECT_EQ(handle->Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(handle->ErrorText().find("parent was destroyed"), std::string::npos);
  EXPECT_EQ(system->HeldCount(), 0u);
}

TEST(AssetCatalogTest, BadEntriesAreRefusedWithTheirPlace) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"_assets": {"a": {"kind": "song", "source": "x.wav"}}})", "_assets.a.kind: expected one of"},
      {R"({"_assets": {"a": {"kind": "sound"}}})", R"(needs a non-empty "source")"},
      {R"({"_assets": {"a": {"kind": "content", "source": "a.json"}}})", R"(needs a non-empty "type")"},
      {R"({"_assets": {"a": {"kind": "sound", "source": "x.wav", "loop": true}}})", "unknown member"},
  };
  for (const auto& [text, expected] : cases) {
    // The catalogue is parsed from the given text; the path serves as the place named at the front
    // of each error.
    auto catalog = AssetCatalog::Parse(text, "content/catalog.json");
    ASSERT_FALSE(catalog.Ok()) << text;
    EXPECT_NE(catalog.ErrorMessage().find("content/catalog.json: "), std::string::npos) << catalog.ErrorMessage();
    EXPECT_NE(catalog.ErrorMessage().find(expected), std::string::npos) << catalog.ErrorMessage();
  }
}

TEST(AssetCatalogTest, SourcesStayInsideTheirFolder) {
  // The "sounds:" prefix selects the second root and is removed; a source without it falls under
  // the first.
  EXPECT_EQ(ResolveSource("sounds:hit.wav", "/c", "/s").Value(), std::filesystem::path("/s/hit.wav"));
  EXPECT_EQ(ResolveSource("textures/a.png", "/c", "/s").Value(), std::filesystem::path("/c/textures/a.png"));
  // Refused are steps up out of either root, an absolute path, which would replace the root when
  // joined to it, and a prefix with no file name after it.
  for (const char* escaping : {"../secret.json", "sounds:../../etc/passwd", "/etc/passwd", "sounds:"})
    EXPECT_FALSE(ResolveSource(escaping, "/c", "/s").Ok()) << escaping;
}

// Every sound of a catalogue is checked at once: the broken ones named in one line, the good and
// the other kinds left alone.
TEST(AssetCatalogTest, SoundsThatCannotBePlayedAreNamedInOneLine) {
  TemporaryDirectory sounds{"ragduel-sound-check"};
  std::ofstream(sounds.Path() / "noise.wav") << "not a sound at all";
  auto catalog = AssetCatalog::Parse(R"({"_assets": {
      "sounds/good": {"kind": "sound", "source": "sounds:ui_click.wav"},
      "sounds/gone": {"kind": "sound", "source": "sounds:gone.wav"},
      "sounds/noise": {"kind": "sound", "source": "sounds:noise.wav"},
      "textures/none": {"kind": "texture", "source": "textures/none.png"}}})",
                                     "content/catalog.json");
  ASSERT_TRUE(catalog.Ok()) << catalog.ErrorMessage();
  std::filesystem::copy_file(std::filesystem::path(RAGDUEL_SOUNDS_DIR) / "ui_click.wav",
                             sounds.Path() / "ui_click.wav");
  // The content root need not exist, because the only entry under it is a texture and textures are
  // not looked at.
  const Status checked = CheckSounds(catalog.Value(), "/nowhere", sounds.Path());
  ASSERT_FALSE(checked.Ok());
  const std::string& message = checked.ErrorMessage();
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The count is 2 for the missing file and the unreadable one.
  EXPECT_EQ(message.rfind("content/catalog.json: 2 sounds cannot be played: ", 0), 0u) << message;
  for (const char* named :
       {"sounds/gone (", "gone.wav: cannot read audio", "sounds/noise (", "noise.wav: cannot read audio"})
    EXPECT_NE(message.find(named), std::string::npos) << named << " in " << message;
  EXPECT_EQ(message.find("sounds/good"), std::string::npos) << message;
  EXPECT_EQ(message.find("textures/none"), std::string::npos) << "only sounds are checked";

  // copy_file fails when its target exists, so the bad file is removed before a good copy takes
  // its name. The same catalogue then passes, which shows that the check looks at the files anew
  // on each call.
  std::filesystem::remove(sounds.Path() / "noise.wav");
  std::filesystem::copy_file(sounds.Path() / "ui_click.wav", sounds.Path() / "gone.wav");
  std::filesystem::copy_file(sounds.Path() / "ui_click.wav", sounds.Path() / "noise.wav");
  EXPECT_TRUE(CheckSounds(catalog.Value(), "/nowhere", sounds.Path()).Ok());
}

}  // namespace
}  // namespace ragduel::engine::assets
