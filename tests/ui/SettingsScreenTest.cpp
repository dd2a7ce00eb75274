// The settings screen as a player meets it: opened by the lobby's and the pause screen's own
// settings button whoever controls them, working with the game paused (time scale 0), its sliders
// heard in their sound groups as they move, its display controls reaching the window, and closing
// itself with what was set kept in the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManagerInstaller.h"
#include "audio/AudioPlayer.h"
#include "engine/core/Time.h"
#include "engine/platform/IDisplay.h"
#include "engine/platform/ScriptedPointerSource.h"
#include "engine/render/Screen.h"
#include "engine/sound/Sound.h"
#include "engine/uikit/UiKit.h"
#include "input/InputManager.h"
#include "input/InputManagerInstaller.h"
#include "persistence/DataManagerInstaller.h"
#include "settings/SettingsManager.h"
#include "ui/LobbyFlowFixture.h"
#include "ui/UiFixture.h"
#include "ui/screens/Screens.h"
#include "ui/screens/SettingsScreen.h"

namespace ragduel::ui {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::platform::Resolution;
using engine::sound::SoundGroup;

// A window as the settings see it, remembering what it was asked.
class FakeDisplay final : public engine::platform::IDisplay {
 public:
  bool IsFullscreen() const override { return fullscreen; }
  void SetFullscreen(bool value) override { fullscreen = value; }
  Resolution WindowSize() const override { return size; }
  void SetWindowSize(Resolution value) override { size = value; }
  // A small display: of the common sizes only 1280×720 fits its largest mode.
  std::vector<Resolution> DisplaySizes() const override { return {{1024, 768}, {800, 600}, {1280, 720}}; }

  // Starts windowed and at the largest of the sizes it offers, the same state the reset test
  // expects back, so that test first moves both fields away from it.
  bool fullscreen = false;
  Resolution size{1280, 720};
};

// Runs the real settings manager, audio system and UI manager against a temporary settings file,
// with touches scripted through `pointers`. The constructor fills the catalog, builds the
// container and lays out the screens' layer. A test then calls OpenFrom, works the controls by
// object name and checks the outcome in `settings`, `audio` or a FakeDisplay. The same `settings`
// object is registered in the container, so what the screen changes is what the test reads.
class SettingsScreenTest : public testing::UiFixture {
 protected:
  SettingsScreenTest() {
    for (const char* name : {"LobbyScreen", "PauseScreen", "SettingsScreen"}) {
      AddTemplate(catalog, std::string("ui/") + name, name);
      // Contracts are keyed by type, looked up here from the name at run time so that one loop
      // serves all three screens. AddElement does the same for a type known at compile time.
      config->SetContract(*UiElementTypes::Find(name),
                          std::make_shared<UiElementContract>(
                              services::assets::ComponentReference<UiElement>(std::string("ui/") + name)));
    }
    AddSound(catalog, "ui_click");
    app->AddSystem(pointers);
    audio = std::make_unique<engine::sound::AudioSystem>(*app, engine::sound::AudioSettings{
                                                                   .output = engine::sound::AudioOutput::Off});
    // The settings hold a plain pointer to the audio system, which TearDown must clear before it
    // destroys that system.
    settings->SetAudio(audio.get());
    // BuildUi moves the catalog away, so each template and sound has to be added before this call.
    BuildUi([this](engine::di::ContainerBuilder& builder) {
      // What the lobby screen's coins counter and novelty mark read.
      builder.RegisterInstance(std::make_shared<engine::DataDirectory>(engine::DataDirectory{folder.Path()}));
      persistence::DatabaseManagerInstaller().Install(builder);
      levels::LevelsManagerInstaller(testing::AuthoredContent<levels::LevelsConfig>("levels.json")).Install(builder);
      levels::ProgressionManagerInstaller().Install(builder);
      economy::ItemsManagerInstaller(testing::AuthoredContent<economy::ItemsConfig>("items.json")).Install(builder);
      economy::InventoryManagerInstaller(testing::AuthoredContent<economy::InventoryConfig>("inventory.json"))
          .Install(builder);
      equipment::EquipmentsManagerInstaller(testing::AuthoredContent<equipment::EquipmentsConfig>("equipment.json"))
          .Install(builder);
      persistence::DataManagerInstaller().Install(builder);
      // The deleter does nothing because `pointers` is a member of the fixture; the default one
      // would call delete on an object that was never allocated by itself.
      builder.RegisterInstance(std::shared_ptr<engine::platform::IPointerSource>(&pointers, [](auto*) {}));
      builder.RegisterInstance(settings);
      input::InputManagerInstaller().Install(builder);
      audio::AudioManagerInstaller(std::make_shared<audio::AudioConfig>(std::map<std::string, std::shared_ptr<audio::AudioData>>{
                                       {"UiClick", std::make_shared<audio::SingleAudioData>(audio::SingleAudioData::Def{
                                                       .clipAddress = "sounds/ui_click"})}}))
          .Install(builder);
    });
    // Needs the container from BuildUi, since the layer is injected from it.
    BuildScreensLayer();
    input = container->Resolve<input::InputManager>();
  }

  // The time scale is global, so the value 0 left by a paused test would stop scaled time in the
  // tests after it. The settings drop their pointers first, because the audio system is destroyed
  // just below and a test's display is a local of its body.
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    settings->SetAudio(nullptr);
    settings->SetDisplay(nullptr);
    input.reset();
    // Before the application it is a frame system of; playing sources go on virtually.
    audio.reset();
    UiFixture::TearDown();
  }

  // Searches depth first and returns the first match; `root` itself is not compared. An object
  // that is inactive, or under an inactive parent, does not count, so nullptr also means "hidden",
  // which the tests use to check that a button has gone.
  static GameObject* Find(GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.GetTransform().Children()) {
      GameObject& each = child->GetGameObject();
      if (each.Name() == name && each.ActiveInHierarchy()) return &each;
      if (GameObject* found = Find(each, name)) return found;
    }
    return nullptr;
  }
  static engine::render::Rect RectOf(GameObject& object) {
    return object.GetComponent<engine::uikit::RectTransform>()->ScreenRect();
  }

  // The press and the release each get their own frames, so the UI sees the pointer down before it
  // goes up. Both use the point measured before the press, even if the object moves in between.
  void Tap(GameObject& object) {
    const Vec2 at = RectOf(object).Center();
    pointers.Down(0, at);
    Tick(2);
    pointers.Up(0, at);
    Tick(2);
  }

  // Opens the settings screen from a shown screen's settings button; the fade-in runs its course.
  SettingsScreen* OpenFrom(const std::string& screenName) {
    // The screen is shown by its run-time type, as the parameterized tests only have a name.
    auto task = uiManager->ShowUiElement<UiElement>(*UiElementTypes::Find(screenName));
    EXPECT_TRUE(TickUntilDone(task));
    Tick(20);
    GameObject* button = task.Result() ? Find(task.Result()->GetGameObject(), "SettingsButton") : nullptr;
    // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function returning void.
    // The nullptr returned below lets the caller's own ASSERT stop the test.
    EXPECT_NE(button, nullptr) << screenName;
    if (!button) return nullptr;
    Tap(*button);
    Tick(20);
    // The button opened the screen, so there is no task to take it from; the manager is asked for
    // it instead.
    return uiManager->GetUiElement<SettingsScreen>();
  }

  // The slider's value at `fraction` of its width.
  void PressAlong(GameObject& slider, float fraction) {
    const engine::render::Rect rect = RectOf(slider);
    // For a slider at x = 100 that is 400 wide, a fraction of 0.3 presses at x = 220, halfway down
    // its height. The pointer stays down until Lift.
    pointers.Down(0, {rect.x + rect.width * fraction, rect.y + rect.height * 0.5f});
    Tick(2);
  }
  // Continues a press begun by PressAlong. The fraction may lie outside 0 to 1: -1 is one whole
  // width to the left of the slider.
  void DragAlong(GameObject& slider, float fraction) {
    const engine::render::Rect rect = RectOf(slider);
    pointers.Move(0, {rect.x + rect.width * fraction, rect.y + rect.height * 0.5f});
    Tick(2);
  }
  // Releases at the screen's origin and not over the slider; the tests expect the value to stay
  // where the last press or drag put it.
  void Lift() {
    pointers.Up(0, {0.0f, 0.0f});
    Tick(2);
  }

  engine::TemporaryDirectory folder{"ragduel-settings-screen"};
  // Members are initialized in the order they are declared: the path needs `folder`, and the
  // settings below need the path.
  std::filesystem::path file = folder.Path() / settings::SettingsFileName;
  std::shared_ptr<settings::SettingsManager> settings = settings::SettingsManager::Open(file);
  std::unique_ptr<engine::sound::AudioSystem> audio;
  engine::render::Screen screen{{1920.0f, 1080.0f}};
  engine::platform::ScriptedPointerSource pointers;
  std::shared_ptr<input::InputManager> input;
};

// The parameter is the name of the screen whose settings button is pressed.
class OpenedFromTest : public SettingsScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenedFromTest, ItsOwnButtonOpensOneSettingsScreenThatWorksPausedAndClosesItselfKeepingTheSettings) {
  engine::Time::SetTimeScale(0.0f);  // the pause screen's game is paused; the lobby's is not, and may be
  SettingsScreen* opened = OpenFrom(GetParam());
  ASSERT_NE(opened, nullptr);
  GameObject& root = opened->GetGameObject();
  EXPECT_FLOAT_EQ(root.GetComponent<engine::uikit::CanvasGroup>()->Alpha(), 1.0f);  // faded in, unscaled
  // A second press while it is shown opens no second one.
  GameObject& layer = uiManager->Containers().front()->GetGameObject();
  const auto openers = layer.GetComponentsInChildren<SettingsButton>();
  ASSERT_EQ(openers.size(), 1u);
  // Calling Open() directly goes past the pointer, so the check does not depend on whether the
  // button can still be hit.
  openers.front()->Open();
  Tick(5);
  EXPECT_EQ(layer.GetComponentsInChildren<SettingsScreen>().size(), 1u);
  GameObject* close = Find(root, "CloseButton");
  ASSERT_NE(close, nullptr);

  GameObject* music = Find(root, "MusicSlider");
  ASSERT_NE(music, nullptr);
  PressAlong(*music, 0.3f);
  Lift();
  EXPECT_FLOAT_EQ(settings->Current().musicVolume, 0.3f);
  EXPECT_FALSE(std::filesystem::exists(file));  // written when the screen goes, not at each step
  Tap(*close);
  // The time scale is still 0, so these frames also show that closing does not wait for game time.
  Tick(30);
  EXPECT_FALSE(uiManager->ContainsUiElement<SettingsScreen>());
  // A second manager opened on the same file proves the value reached the disk and not just the
  // memory of the first.
  EXPECT_FLOAT_EQ(settings::SettingsManager::Open(file)->Saved().musicVolume, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, OpenedFromTest, ::testing::Values("LobbyScreen", "PauseScreen"));

// Pairs a slider's object name with the getter of the volume it should move. The getters are
// lambdas without captures, which convert to plain function pointers.
struct SliderCase {
  const char* slider;
  float (*volume)(const engine::sound::AudioSystem&);
};

class SliderTest : public SettingsScreenTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTest, ItsValueReachesItsSoundGroupAsItMoves) {
  const SliderCase& c = GetParam();
  SettingsScreen* opened = OpenFrom("LobbyScreen");
  ASSERT_NE(opened, nullptr);
  GameObject* slider = Find(opened->GetGameObject(), c.slider);
  ASSERT_NE(slider, nullptr);
  PressAlong(*slider, 0.8f);
  EXPECT_FLOAT_EQ(c.volume(*audio), 0.8f);
  DragAlong(*slider, 0.25f);
  EXPECT_FLOAT_EQ(c.volume(*audio), 0.25f);  // heard before the finger lifts
  DragAlong(*slider, -1.0f);
  // The drag ended far left of the slider, and the value stops at 0 instead of going negative.
  EXPECT_FLOAT_EQ(c.volume(*audio), 0.0f);
  Lift();
  // The slider and its "Value" label share a parent, so searching from there cannot pick up
  // another slider's label.
  GameObject* row = &slider->GetTransform().Parent()->GetGameObject();
  EXPECT_EQ(Find(*row, "Value")->GetComponent<engine::uikit::Text>()->GetText(), "0%");
  // The other volumes stay where they were.
  const float others = audio->MasterVolume() + audio->GroupVolume(SoundGroup::Music) +
                       audio->GroupVolume(SoundGroup::Effects) - c.volume(*audio);
  // The sum takes away the volume under test, now 0, and leaves the other two at 1 each: 1 + 1 + 0
  // - 0 = 2.
  EXPECT_FLOAT_EQ(others, 2.0f);
}

// The last argument names each case after its slider, so a failure reads as MusicSlider and not as
// an index.
INSTANTIATE_TEST_SUITE_P(
    Volumes, SliderTest,
    ::testing::Values(SliderCase{"MasterSlider", [](const engine::sound::AudioSystem& a) { return a.MasterVolume(); }},
                      SliderCase{"MusicSlider",
                                 [](const engine::sound::AudioSystem& a) { return a.GroupVolume(SoundGroup::Music); }},
                      SliderCase{"EffectsSlider",
                                 [](const engine::sound::AudioSystem& a) { return a.GroupVolume(SoundGroup::Effects); }}),
    [](const auto& info) { return std::string(info.param.slider); });

TEST_F(SettingsScreenTest, TheEffectsSliderPlaysAnEffectAsItMovesAtMostEverySampleInterval) {
  SettingsScreen* opened = OpenFrom("LobbyScreen");
  ASSERT_NE(opened, nullptr);
  audio::AudioPlayer* sample = opened->Parts().effectsSample;
  ASSERT_NE(sample, nullptr);
  ASSERT_TRUE(sample->IsConstructed());
  ASSERT_NE(sample->Source(), nullptr);
  EXPECT_EQ(sample->Source()->Group(), SoundGroup::Effects);
  int played = 0;
  // Counts only the samples that ran to their end; one that was cut short reports false and adds
  // nothing.
  sample->OnCallback().Subscribe([&played](bool endedByItself) { played += endedByItself ? 1 : 0; });
  GameObject& slider = *Find(opened->GetGameObject(), "EffectsSlider");
  PressAlong(slider, 0.5f);
  // Eight steps in 16 frames (0.27 s): two samples, the second after the interval.
  for (int step = 1; step <= 7; ++step) DragAlong(slider, 0.5f - 0.05f * static_cast<float>(step));
  Lift();
  // Gives the last sample time to finish, since it is not counted before that.
  Tick(60);
  EXPECT_EQ(played, 2);
}

TEST_F(SettingsScreenTest, FullscreenAndWindowSizeReachTheWindowAndResetBringsTheDefaultsBack) {
  FakeDisplay display;
  // Set before the screen opens, so that the list of sizes it offers comes from this display.
  settings->SetDisplay(&display);
  SettingsScreen* opened = OpenFrom("PauseScreen");
  ASSERT_NE(opened, nullptr);
  GameObject& root = opened->GetGameObject();
  // The display reports 1024, 800 and 1280 wide in that order; the screen lists them from the
  // smallest up.
  EXPECT_EQ(opened->WindowSizes(), (std::vector<Resolution>{{800, 600}, {1024, 768}, {1280, 720}}));
  EXPECT_EQ(Find(root, "LargerButton"), nullptr);  // the largest size is chosen

  Tap(*Find(root, "FullscreenToggle"));
  EXPECT_TRUE(display.fullscreen);
  Tap(*Find(root, "SmallerButton"));
  // Each tap goes down one entry: 1280×720 to 1024×768, then to 800×600.
  Tap(*Find(root, "SmallerButton"));
  EXPECT_EQ(display.size, (Resolution{800, 600}));
  EXPECT_EQ(Find(root, "SmallerButton"), nullptr);  // the smallest is chosen
  EXPECT_EQ(Find(root, "Size")->GetComponent<engine::uikit::Text>()->GetText(), "800 \u00d7 600");
  PressAlong(*Find(root, "MasterSlider"), 0.5f);
  Lift();
  // Comparing the whole struct also shows that the volumes not touched kept their defaults.
  EXPECT_EQ(settings->Current(), (settings::Settings{.masterVolume = 0.5f, .fullscreen = true,
                                                     .windowWidth = 800, .windowHeight = 600}));

  Tap(*Find(root, "ResetButton"));
  EXPECT_EQ(settings->Current(), settings::Settings{});
  EXPECT_FALSE(display.fullscreen);
  EXPECT_EQ(display.size, (Resolution{1280, 720}));
  EXPECT_FLOAT_EQ(audio->MasterVolume(), 1.0f);
  // The controls themselves must follow the reset, not just the stored settings and the window.
  EXPECT_FALSE(Find(root, "FullscreenToggle")->GetComponent<engine::uikit::Toggle>()->IsOn());
  // The slider counts from 0 to 100 where the settings hold 0 to 1, so a full volume of 1.0 reads
  // 100 here.
  EXPECT_FLOAT_EQ(Find(root, "MasterSlider")->GetComponent<engine::uikit::Slider>()->Value(), 100.0f);
}

}  // namespace
}  // namespace ragduel::ui
