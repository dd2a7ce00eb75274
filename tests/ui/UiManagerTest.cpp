// The UI manager, its containers and elements: showing, pooling, exact-class lookups, moving
// between containers, hiding, and the order of what an element announces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/ContentLoader.h"
#include "engine/uikit/CanvasGroup.h"
#include "ui/AbstractScreen.h"
#include "ui/ScreenAnimations.h"
#include "ui/UiElementTypes.h"
#include "ui/UiFixture.h"

namespace ragduel::ui {
namespace {

// Shows, hides and moves small element classes through a UI manager and checks its lookups, the
// containers' lists, the transform parents and the active flags against one another. A static
// initialiser registers a template builder under a key for each configured class, and the
// fixture's constructor then ties class to key and builds the UI, so a test only has to make its
// containers and call Show. Pooling is judged by pointer identity, which is why tests keep the
// shared pointers across hides. A parameterised test at the end reads a configuration from JSON
// instead.
class Panel : public UiElement {};
// Derives from Panel so that a lookup which accepted subclasses would find it when asked for
// Panel.
class DerivedPanel final : public Panel {};
class KeptPanel final : public UiElement {
 public:
  // With autoRelease off, hiding deactivates the element but leaves it out of the pool until
  // Release() is called by hand.
  KeptPanel() : UiElement(/*autoRelease=*/false) {}
};
// Must stay out of the fixture's AddElement calls: the tests rely on a class that has no contract.
class Unconfigured final : public UiElement {};
class FadingScreen final : public AbstractScreen {};

// Lets JSON name the class as "Panel". The configuration cases below need this entry, and the
// misspelt "Panle" fails for want of one.
RAGDUEL_REGISTER_UI_ELEMENT(Panel);

// The fading screen's template carries its display and hide animations.
engine::GameObject& BuildFadingScreen(engine::Scene& scene, engine::Transform* parent, const engine::json::Json&) {
  auto& object = scene.CreateGameObject("FadingScreen", parent);
  object.AddComponent<engine::uikit::RectTransform>();
  // The animations are attached to the finished screen component, so the screen has to be added
  // first.
  AddScreenAnimations(object.AddComponent<FadingScreen>());
  return object;
}

// The lambda runs during static initialisation, so the keys exist before any fixture asks for
// them. Its result only gives the constant something to hold.
[[maybe_unused]] const bool Builders = [] {
  using testing::UiFixture;
  engine::assets::TemplateBuilders::Register("UiTest.Panel", &UiFixture::BuildElement<Panel>);
  engine::assets::TemplateBuilders::Register("UiTest.DerivedPanel", &UiFixture::BuildElement<DerivedPanel>);
  engine::assets::TemplateBuilders::Register("UiTest.KeptPanel", &UiFixture::BuildElement<KeptPanel>);
  engine::assets::TemplateBuilders::Register("UiTest.FadingScreen", &BuildFadingScreen);
  return true;
}();

class UiManagerTest : public testing::UiFixture {
 protected:
  UiManagerTest() {
    // Each key must equal one registered in Builders above. BuildUi comes after the last
    // AddElement so that the UI is built with the four contracts in place.
    AddElement<Panel>("Panel", "UiTest.Panel");
    AddElement<DerivedPanel>("DerivedPanel", "UiTest.DerivedPanel");
    AddElement<KeptPanel>("KeptPanel", "UiTest.KeptPanel");
    AddElement<FadingScreen>("FadingScreen", "UiTest.FadingScreen");
    BuildUi();
  }
};

TEST_F(UiManagerTest, ASecondShowGivesASecondInstanceAndGetFindsTheFirstPlaced) {
  UiContainer& screens = MakeContainer(1);
  auto first = Show<Panel>();
  auto second = Show<Panel>();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(uiManager->GetUiElement<Panel>(), first.get());
  // The list keeps the order of showing, which is what makes the first instance the one the lookup
  // returns.
  EXPECT_EQ(screens.Elements(), (std::vector<UiElement*>{first.get(), second.get()}));
  EXPECT_EQ(&first->GetTransform().Parent()->GetGameObject(), &screens.GetGameObject());
}

TEST_F(UiManagerTest, ShowHideShowGivesThePooledInstanceBackReactivated) {
  UiContainer& screens = MakeContainer(1);
  auto shown = Show<Panel>();
  ASSERT_TRUE(shown);
  // The local shared pointer keeps the instance reachable here, so its state can still be read
  // after the manager has let go of it.
  uiManager->HideUiElement(shown.get());
  EXPECT_FALSE(shown->GetGameObject().ActiveSelf());
  EXPECT_EQ(shown->GetTransform().Parent(), nullptr) << "a hidden element sits at the scene root";
  EXPECT_FALSE(uiManager->ContainsUiElement<Panel>());
  EXPECT_EQ(shown->Container(), nullptr);

  auto again = Show<Panel>();
  EXPECT_EQ(again, shown);
  EXPECT_TRUE(again->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(again->Container(), &screens);
  // A single entry: the earlier hide removed the old one, so reuse does not list the element
  // twice.
  EXPECT_EQ(screens.Elements(), std::vector<UiElement*>{again.get()});
}

TEST_F(UiManagerTest, LookupsMatchTheExactClassOnly) {
  MakeContainer(1);
  auto derived = Show<DerivedPanel>();
  ASSERT_TRUE(derived);
  EXPECT_EQ(uiManager->GetUiElement<Panel>(), nullptr) << "a subclass of the requested class is not found";
  EXPECT_FALSE(uiManager->ContainsUiElement<Panel>());
  // A run-time type names the class and wins over the type parameter.
  EXPECT_EQ(uiManager->GetUiElement<Panel>(typeid(DerivedPanel)), derived.get());
  // The type parameter is only the type of the returned pointer here, so a base class will do when
  // the run-time type names the real one.
  EXPECT_EQ(uiManager->GetUiElement<UiElement>(typeid(DerivedPanel)), derived.get());
  // Hiding by class leaves the other classes alone.
  auto panel = Show<Panel>();
  // The derived panel is also a Panel in C++, yet it stays active because hiding compares the
  // exact class as well.
  uiManager->HideAllUiElements<Panel>();
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  EXPECT_TRUE(derived->GetGameObject().ActiveSelf());
  // The configuration is looked up by exactly the given class too.
  EXPECT_EQ(config->GetUiElementContract<Panel>(typeid(Unconfigured)), nullptr);
  // The counterpart of the null above: the configuration does hold contracts, so the null came
  // from the class asked for.
  EXPECT_NE(config->GetUiElementContract<Panel>(), nullptr);
}

TEST_F(UiManagerTest, MovingToAnotherContainerLeavesTheElementOnlyThere) {
  UiContainer& a = MakeContainer(1, "A");
  UiContainer& b = MakeContainer(2, "B");
  auto panel = Show<Panel>(&a);
  ASSERT_TRUE(panel);
  std::vector<std::string> seen;
  // Subscribed after Show, so the first placement in A is not recorded and only the move is.
  panel->OnContainerChanged.Subscribe([&](UiElement& element) {
    // The handler reads the container during the event. One "B" therefore means that the new
    // container was already set, and that leaving A was not announced separately as "none".
    seen.push_back(element.Container() ? element.Container()->GetGameObject().Name() : "none");
  });
  b.AddElement(*panel);
  EXPECT_TRUE(a.Elements().empty());
  EXPECT_EQ(b.Elements(), std::vector<UiElement*>{panel.get()});
  EXPECT_EQ(&panel->GetTransform().Parent()->GetGameObject(), &b.GetGameObject());
  EXPECT_EQ(seen, std::vector<std::string>{"B"});
  b.AddElement(*panel);  // already there: nothing happens
  EXPECT_EQ(seen.size(), 1u);
  // A lookup limited to one container sees the move from both sides: nothing in A, the panel in B.
  EXPECT_EQ(uiManager->GetUiElement<Panel>(&a), nullptr);
  EXPECT_EQ(uiManager->GetUiElement<Panel>(&b), panel.get());
}

TEST_F(UiManagerTest, HidingAContainerDetachesEveryElementAndPoolsThem) {
  UiContainer& screens = MakeContainer(1);
  std::vector<std::shared_ptr<Panel>> shown;
  // Nothing is hidden between these shows, so the pool cannot hand one instance out twice and
  // three separate panels exist.
  for (int i = 0; i < 3; ++i) shown.push_back(Show<Panel>());
  uiManager->HideAllUiElements(&screens);
  EXPECT_TRUE(screens.Elements().empty());
  for (const auto& panel : shown) EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  // All three went back to the pool: three more shows make nothing new.
  for (int i = 0; i < 3; ++i) EXPECT_NE(std::find(shown.begin(), shown.end(), Show<Panel>()), shown.end());
  // Without a container argument the hide is not limited to one, so the panels just shown leave
  // this container too.
  uiManager->HideAllUiElements();
  EXPECT_TRUE(screens.Elements().empty());
}

TEST_F(UiManagerTest, HidingReleasesToThePoolBeforeTheOldContainerHearsOfIt) {
  UiContainer& screens = MakeContainer(1);
  auto panel = Show<Panel>();
  std::vector<std::string> order;
  panel->OnReleased.Subscribe([&](services::assets::IAssetInstance&) { order.push_back("released"); });
  // Records whether the container still lists the element at the moment of the event, since
  // afterwards the list would be empty either way.
  panel->OnContainerChanged.Subscribe(
      [&](UiElement&) { order.push_back(screens.Elements().empty() ? "changed, dropped" : "changed, still listed"); });
  uiManager->HideUiElement(panel.get());
  // The container listens before the test's handler, so it has dropped the element by then.
  EXPECT_EQ(order, (std::vector<std::string>{"released", "changed, dropped"}));
}

TEST_F(UiManagerTest, WithoutAutoReleaseAHiddenElementStaysOutOfThePoolUntilReleased) {
  MakeContainer(1);
  auto kept = Show<KeptPanel>();
  uiManager->HideUiElement(kept.get());
  EXPECT_FALSE(kept->GetGameObject().ActiveSelf());
  auto fresh = Show<KeptPanel>();
  EXPECT_NE(fresh, kept) << "the hidden one was never given back";
  // Puts only `kept` in the pool while `fresh` is still on show.
  kept->Release();
  // `fresh` is hidden but not released, so the pool holds just `kept` and the next show has to
  // return that one.
  uiManager->HideUiElement(fresh.get());
  EXPECT_EQ(Show<KeptPanel>(), kept) << "released by hand, it is pooled";
}

TEST_F(UiManagerTest, ContainerChoiceAndItsFallbacks) {
  // No container at all: the element is yielded unplaced, under its asset container.
  auto loose = Show<Panel>(10);
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->Container(), nullptr);
  // Stays where the asset was created, because there was no container to move it to.
  EXPECT_EQ(loose->GetTransform().Parent(), &assetsRoot.GetTransform());

  // Layer orders 1 and 10 exist from here on. Order 10 finds "Loading", while 7 matches neither
  // and falls back to "First".
  UiContainer& first = MakeContainer(1, "First");
  UiContainer& loading = MakeContainer(10, "Loading");
  EXPECT_EQ(Show<Panel>(10)->Container(), &loading);
  EXPECT_EQ(Show<Panel>()->Container(), &first);
  EXPECT_EQ(Show<Panel>(7)->Container(), &first) << "an unknown layer order takes the first container";

  // A disabled container is unregistered: invisible to lookups, and a show into it yields none.
  loading.SetEnabled(false);
  EXPECT_EQ(uiManager->GetUiContainer(10), &first);
  // The panel in "Loading" still exists but is skipped, and so is the unplaced one from the start
  // of the test.
  EXPECT_EQ(uiManager->GetUiElement<Panel>(), first.Elements().front());
  // Naming a disabled container does not fall back to the first one, unlike an unknown layer
  // order.
  EXPECT_EQ(Show<Panel>(&loading), nullptr);
  loading.SetEnabled(true);
  EXPECT_EQ(uiManager->GetUiContainer(10), &loading);

  // No contract for the class: none, nothing placed.
  EXPECT_EQ(Show<Unconfigured>(), nullptr);
  EXPECT_EQ(Show<UiElement>(std::optional<std::type_index>(typeid(Unconfigured))), nullptr);
  // Empty and duplicate registrations are ignored.
  uiManager->RegisterUiContainer(nullptr);
  uiManager->RegisterUiContainer(&first);
  // Only "First" and "Loading" count: neither the null nor the second registration of "First"
  // added an entry.
  EXPECT_EQ(uiManager->Containers().size(), 2u);
  uiManager->HideUiElement(nullptr);
}

TEST_F(UiManagerTest, ScreensFadeInWhenShownAndTellWhenTheirHideAnimationEnds) {
  MakeContainer(1);
  auto screen = Show<FadingScreen>();
  ASSERT_TRUE(screen);
  int displayed = 0, hidden = 0;
  // Subscribing after Show is early enough, because the event comes at the end of the animation,
  // during the ticks.
  screen->OnDisplay.Subscribe([&] { ++displayed; });
  screen->OnHide.Subscribe([&] { ++hidden; });
  Tick(30);  // half a second, longer than a fade
  EXPECT_EQ(displayed, 1);
  auto* group = screen->GetGameObject().GetComponent<engine::uikit::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  screen->Hide();
  Tick(30);
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_TRUE(screen->GetGameObject().ActiveSelf()) << "Hide only animates: the owner hides the screen";
  // Hidden and shown again from the pool, the screen plays its display animation again.
  uiManager->HideUiElement(screen.get());
  // The pool returns the same instance, so the handlers and the `group` pointer taken earlier
  // still apply.
  EXPECT_EQ(Show<FadingScreen>(), screen);
  Tick(30);
  // Counts on from the first display: 1 before the hide, 2 after the second fade.
  EXPECT_EQ(displayed, 2);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(UiManagerTest, AScreenWithoutAnAnimatorNeverEndsAnAnimation) {
  // Added directly instead of through BuildFadingScreen, so it lacks the animations that would
  // raise the two events.
  auto& screen = Create("Bare").AddComponent<FadingScreen>();
  int events = 0;
  screen.OnDisplay.Subscribe([&] { ++events; });
  screen.OnHide.Subscribe([&] { ++events; });
  screen.Display();
  screen.Hide();
  // Twice as many frames as the fade test needs, so a late event would have been counted.
  Tick(60);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(screen.GetAnimator(), nullptr);
}

struct UiConfigCase {
  const char* name;
  const char* json;
  const char* error;  // part of the error; "" when it loads
};

class UiConfigContentTest : public ::testing::TestWithParam<UiConfigCase> {};

TEST_P(UiConfigContentTest, NamesElementClassesThroughTheRegistry) {
  const UiConfigCase& c = GetParam();
  // The second argument names the source in messages, which is why the expected error starts with
  // "content/ui.json".
  auto read = engine::json::ReadContent<UiConfig>(c.json, "content/ui.json");
  if (std::string(c.error).empty()) {
    // Stops the test before Value() is read from a failed result.
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    auto contract = read.Value().GetUiElementContract<Panel>();
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(contract->AssetReference().AssetGUID(), "ui/Panel");
  } else {
    ASSERT_FALSE(read.Ok());
    // Searches for a part of the message, so a case may give the full text or, as with the missing
    // reference, just the field's name.
    EXPECT_NE(read.ErrorMessage().find(c.error), std::string::npos) << read.ErrorMessage();
  }
}

// The unknown class is reported with its path in the document, _elementsContracts.Panle, so an
// author can find the wrong key.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiConfigContentTest,
    ::testing::Values(
        UiConfigCase{"Known", R"({"_elementsContracts": {"Panel": {"_assetReference": "ui/Panel"}}})", ""},
        UiConfigCase{"UnknownClass", R"({"_elementsContracts": {"Panle": {"_assetReference": "ui/Panel"}}})",
                     "content/ui.json: _elementsContracts.Panle: \"Panle\" is not a UI element class"},
        UiConfigCase{"MissingReference", R"({"_elementsContracts": {"Panel": {}}})", "_assetReference"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragduel::ui
