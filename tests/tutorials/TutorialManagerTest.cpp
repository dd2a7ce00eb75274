/*
 * Runs the tutorial manager over a database in a temporary folder, with anchors made in a headless
 * scene. StartScope builds the container and injects the anchors made so far; anchors added later
 * are injected as they are made. A click or a wait completes the current step, the manager moves
 * on to the next, and a passed sequence is saved under "Tutorial". A second scope over the same
 * database plays the part of the next run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "attributes/Attributable.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/SaveFormat.h"
#include "attributes/StatusAttributes.h"
#include "attributes/Tags.h"
#include "engine/di/Container.h"
#include "persistence/SavedState.h"
#include "support/Fixtures.h"
#include "tutorials/TutorialManagerInstaller.h"
#include "tutorials/TutorialStepAutoAnchor.h"
#include "tutorials/TutorialStepBehaviors.h"
#include "tutorials/TutorialStepInteractableAnchor.h"

namespace ragduel::tutorials {
namespace {

// A button without pointer input: Click() raises the event directly, so subscribers have run when
// it returns.
class Clickable : public engine::Component, public IPointerClickSource {
 public:
  engine::Event<>& OnPointerClick() override { return _onPointerClick; }
  void Click() { _onPointerClick(); }

 private:
  engine::Event<> _onPointerClick;
};

// Adds nothing to its base; it gives the handler behaviours something to switch on and off.
class Handler : public attributes::handlers::AbstractHandler {};
class Fighter : public engine::Component, public attributes::AttributableContainer {};

// One sequence of two steps. The key must match the "Tutorial" that Passed() and the corrupt save
// tests use.
std::shared_ptr<TutorialConfig> TwoSteps() {
  auto config = std::make_shared<TutorialConfig>();
  config->_tutorialDatabaseKey = "Tutorial";
  config->_tutorialSequences = {std::make_shared<TutorialSequence>("first_fight", std::vector<std::string>{"A", "B"})};
  return config;
}

class TutorialManagerTest : public testing::AppFixture {
 protected:
  // Builds a game scope holding the manager and injects every anchor made so far, as the scope
  // does with the objects of its scene.
  void StartScope() {
    engine::di::ContainerBuilder builder;
    builder.RegisterInstance(database);
    TutorialManagerInstaller(config).Install(builder);
    auto built = builder.Build();
    ASSERT_TRUE(built) << built.ErrorMessage();
    container = std::move(built).Value();
    // Anchors are injected in the order they were made. `made` is not cleared between scopes, so a
    // second StartScope injects the earlier anchors again too.
    for (auto* object : made) container->Inject(*object);
    manager = container->Resolve<TutorialManager>();
  }
  template <class Anchor, class... Args>
  Anchor& AddAnchor(Args&&... args) {
    auto& object = Create("Anchor");
    auto& anchor = object.AddComponent<Anchor>(std::forward<Args>(args)...);
    made.push_back(&object);
    // Once a scope exists, a new anchor gets the manager straight away, like an object that
    // appears during play.
    if (container) container->Inject(object);
    return anchor;
  }
  Clickable& MakeClickable() { return Create("Button").AddComponent<Clickable>(); }
  // "(nothing)" stands for no saved entry at all, which differs from an entry with an empty list.
  std::string Passed() { return database->Contain("Tutorial") ? database->Provide("Tutorial") : "(nothing)"; }

  // Declared before the database that writes in it, so the folder is removed after the database is
  // gone.
  engine::TemporaryDirectory temporary{"ragduel-tutorials"};
  // Lives outside the container, so resetting the container ends a run and keeps what was saved.
  std::shared_ptr<persistence::DatabaseManager> database =
      std::make_shared<persistence::DatabaseManager>(engine::DataDirectory{temporary.Path()});
  std::shared_ptr<TutorialConfig> config = TwoSteps();
  std::vector<engine::GameObject*> made;
  std::unique_ptr<engine::di::Container> container;
  std::shared_ptr<TutorialManager> manager;
};

TEST_F(TutorialManagerTest, StepsRunInOrderAndAPassedSequenceIsSavedAndNeverRunsAgain) {
  // A wait of 0 completes the step within StartScope, without a single Tick.
  auto& a = AddAnchor<TutorialStepAutoAnchor>("A", std::vector<std::shared_ptr<ITutorialStepBehavior>>{}, 0.0f);
  auto& button = MakeClickable();
  auto& b =
      AddAnchor<TutorialStepInteractableAnchor>("B", std::vector<std::shared_ptr<ITutorialStepBehavior>>{}, &button);
  StartScope();

  // A activated and completed at once; B waits for its click. Nothing is saved before a pass.
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
  EXPECT_EQ(manager->CurrentStep("first_fight"), "B");
  EXPECT_EQ(Passed(), "(nothing)");

  button.Click();
  EXPECT_FALSE(b.IsActive());
  // A passed sequence is no longer found through its steps.
  EXPECT_EQ(manager->GetTutorialSequence("B"), nullptr);
  // The save lists ids of sequences, not of steps.
  EXPECT_EQ(Passed(), attributes::SaveWriter::Texts({"first_fight"}));
  button.Click();  // no longer heard
  EXPECT_EQ(manager->PassedTutorialSequences().size(), 1u);

  // The next run: the passed sequence's anchors stay inactive.
  container.reset();
  // This time B's anchor is made before A's, so the result does not depend on the order in which
  // anchors register.
  auto& b2 =
      AddAnchor<TutorialStepInteractableAnchor>("B", std::vector<std::shared_ptr<ITutorialStepBehavior>>{}, &button);
  auto& a2 = AddAnchor<TutorialStepAutoAnchor>("A", std::vector<std::shared_ptr<ITutorialStepBehavior>>{}, 0.0f);
  StartScope();
  EXPECT_FALSE(a2.IsActive());
  EXPECT_FALSE(b2.IsActive());
  EXPECT_EQ(manager->CurrentStep("first_fight"), "");
}

// Step A is current first, so B's click is dropped and not remembered for later. The second click
// on A comes when B is current and must not complete B.
TEST_F(TutorialManagerTest, ClicksCountOnlyForTheCurrentStep) {
  auto& buttonA = MakeClickable();
  auto& buttonB = MakeClickable();
  AddAnchor<TutorialStepInteractableAnchor>("A", std::vector<std::shared_ptr<ITutorialStepBehavior>>{}, &buttonA);
  AddAnchor<TutorialStepInteractableAnchor>("B", std::vector<std::shared_ptr<ITutorialStepBehavior>>{}, &buttonB);
  StartScope();

  buttonB.Click();
  EXPECT_EQ(manager->CurrentStep("first_fight"), "A");
  buttonA.Click();
  buttonA.Click();
  EXPECT_EQ(manager->CurrentStep("first_fight"), "B");
  manager->CompleteTutorialStep("A");  // not current: no effect
  EXPECT_EQ(manager->CurrentStep("first_fight"), "B");
}

// The wait counts scaled time. 20 frames of 1/60 s give 0.33 s, the 60 frames at scale 0 add
// nothing, and 12 more give 0.53 s, past the 0.5 s needed.
TEST_F(TutorialManagerTest, TheAutomaticAnchorWaitsScaledTimeAndAGoneAnchorCompletesNothing) {
  auto& a = AddAnchor<TutorialStepAutoAnchor>("A", std::vector<std::shared_ptr<ITutorialStepBehavior>>{}, 0.5f);
  StartScope();
  Tick(20);  // 0.33 s
  engine::Time::SetTimeScale(0.0f);
  Tick(60);
  EXPECT_EQ(manager->CurrentStep("first_fight"), "A");
  engine::Time::SetTimeScale(1.0f);
  Tick(12);
  EXPECT_EQ(manager->CurrentStep("first_fight"), "B");

  // B's anchor goes with its scene during its wait: the step stays for an anchor to come.
  auto& b = AddAnchor<TutorialStepAutoAnchor>("B", std::vector<std::shared_ptr<ITutorialStepBehavior>>{}, 0.5f);
  EXPECT_TRUE(b.IsActive());
  Tick(10);
  engine::Destroy(b.GetGameObject());
  // Together with the 10 frames before, this would be 0.83 s, well past the wait, so only the
  // anchor's end explains why B is still current.
  Tick(40);
  EXPECT_EQ(manager->CurrentStep("first_fight"), "B");
  EXPECT_FALSE(a.IsActive());
}

// The anchor is made after the scope has started, so it registers when its step is already
// current.
TEST_F(TutorialManagerTest, AnchorsEnabledLaterActivateAndReRegisteringDoesNotActivateTwice) {
  auto& textObject = Create("Hint");
  auto& text = textObject.AddComponent<engine::uikit::Text>();
  text.SetText("Tap");
  auto& buttonA = MakeClickable();
  StartScope();

  // Enabled after its step became current: activated on registration.
  auto& a = AddAnchor<TutorialStepInteractableAnchor>(
      "A",
      std::vector<std::shared_ptr<ITutorialStepBehavior>>{
          std::make_shared<TutorialStepSetText>(engine::Ref<engine::uikit::Text>(&text), "Swing!", true)},
      &buttonA);
  EXPECT_TRUE(a.IsActive());
  EXPECT_EQ(text.GetText(), "Swing!");

  // Disabled: unregistered but not deactivated; enabled again: registered, not activated twice
  // (a second activation would remember "Swing!" as the text to restore, and click twice).
  a.GetGameObject().SetActive(false);
  EXPECT_TRUE(a.IsActive());
  a.GetGameObject().SetActive(true);
  manager->RegisterTutorialAnchor(a);  // already registered: ignored
  // One subscriber shows that the repeated registration did not subscribe again.
  EXPECT_EQ(buttonA.OnPointerClick().Count(), 1u);
  buttonA.Click();
  EXPECT_EQ(manager->CurrentStep("first_fight"), "B");
  // "Tap" was remembered at the first activation; a second one would have put back "Swing!".
  EXPECT_EQ(text.GetText(), "Tap");
}

// The objects start in the opposite state to the one their behaviour sets, so every action shows.
// The last argument of the enable, disable and text behaviours tells whether to undo it when the
// step ends.
TEST_F(TutorialManagerTest, BehavioursActOnTheirStepAndUndoOnlyWhatTheyAreToldTo) {
  auto& shown = Create("Shown");
  shown.SetActive(false);
  auto& hidden = Create("Hidden");
  auto& keptShown = Create("KeptShown");
  keptShown.SetActive(false);
  auto& resetText = Create("ResetText").AddComponent<engine::uikit::Text>();
  resetText.SetText("before");
  auto& keptText = Create("KeptText").AddComponent<engine::uikit::Text>();
  keptText.SetText("before");
  auto& handler = Create("Handler").AddComponent<Handler>();
  auto& sleeping = Create("Sleeping").AddComponent<Handler>();
  sleeping.Deactivate();
  auto& fighter = Create("Fighter").AddComponent<Fighter>();
  // Gives the fighter the unlocked status beforehand, so that the remove behaviour has something
  // to take away.
  fighter.AddAttribute<attributes::EffectsTag, attributes::IAttribute>(
      nullptr, std::make_shared<attributes::UnlockedStatusAttribute>());
  // The behaviours get the attribute group as an object, while the checks below name the same
  // group as a template argument.
  auto tag = std::make_shared<attributes::EffectsTag>();
  auto& button = MakeClickable();
  AddAnchor<TutorialStepInteractableAnchor>(
      "A",
      std::vector<std::shared_ptr<ITutorialStepBehavior>>{
          std::make_shared<TutorialStepEnableObjects>(GameObjects{&shown}, true),
          std::make_shared<TutorialStepDisableObjects>(GameObjects{&hidden}, true),
          std::make_shared<TutorialStepEnableObjects>(GameObjects{&keptShown}, false),
          std::make_shared<TutorialStepSetText>(engine::Ref<engine::uikit::Text>(&resetText), "step", true),
          std::make_shared<TutorialStepSetText>(engine::Ref<engine::uikit::Text>(&keptText), "step", false),
          std::make_shared<TutorialStepDeactivateHandlers>(Handlers{&handler}),
          std::make_shared<TutorialStepActivateHandlers>(Handlers{&sleeping}),
          std::make_shared<TutorialStepAddAttribute>(&fighter, tag,
                                                     std::make_shared<attributes::SelectedStatusAttribute>()),
          std::make_shared<TutorialStepRemoveAttribute>(&fighter, tag,
                                                        std::make_shared<attributes::UnlockedStatusAttribute>())},
      &button);
  // What every behaviour acted on, in one line.
  auto state = [&] {
    auto flag = [](bool on) { return on ? "on" : "off"; };
    // A single text shows the whole state in a failure message, instead of nine separate checks.
    return std::string("shown ") + flag(shown.ActiveSelf()) + ", hidden " + flag(hidden.ActiveSelf()) + ", kept " +
           flag(keptShown.ActiveSelf()) + ", texts " + resetText.GetText() + "/" + keptText.GetText() + ", handlers " +
           flag(handler.IsActive()) + "/" + flag(sleeping.IsActive()) + ", selected " +
           flag(fighter.ContainAttribute<attributes::EffectsTag, attributes::SelectedStatusAttribute>()) +
           ", unlocked " +
           flag(fighter.ContainAttribute<attributes::EffectsTag, attributes::UnlockedStatusAttribute>());
  };
  StartScope();
  EXPECT_EQ(state(), "shown on, hidden off, kept on, texts step/step, handlers off/on, selected on, unlocked off");
  button.Click();
  // "shown", "hidden" and the first text were told to undo and go back. The kept object and the
  // second text were not, and the handlers and attributes have no such option, so those stay.
  EXPECT_EQ(state(), "shown off, hidden on, kept on, texts before/step, handlers off/on, selected on, unlocked off");
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TutorialCorruptSaveTest : public TutorialManagerTest, public ::testing::WithParamInterface<std::string> {};

// The unreadable text goes in before the scope starts, because the manager reads its save while
// the scope is built and injected.
TEST_P(TutorialCorruptSaveTest, IsKeptAsideAndEverySequenceStartsAgain) {
  database->Receive("Tutorial", GetParam());
  // Puts the text on disk, where the set-aside copy is expected to come from.
  database->Flush();
  // The 1 s wait keeps A active: no frame is ticked, so it cannot complete before the checks.
  auto& a = AddAnchor<TutorialStepAutoAnchor>("A", std::vector<std::shared_ptr<ITutorialStepBehavior>>{}, 1.0f);
  StartScope();

  EXPECT_TRUE(log.Contains("Saved value \"Tutorial\" is unreadable (Tutorial.database"));
  EXPECT_TRUE(log.Contains("kept as Tutorial.database.corrupt"));
  // The set-aside copy must hold the very text that could not be read.
  EXPECT_EQ(ReadFile(persistence::SavedState::CorruptPath(*database, "Tutorial")), GetParam());
  EXPECT_TRUE(a.IsActive());
  EXPECT_TRUE(manager->PassedTutorialSequences().empty());
  EXPECT_FALSE(database->Contain("Tutorial"));  // like a first start: nothing to write until a pass
}

// Four ways to be unreadable: JSON cut off before its closing bracket, a list of integers, a list
// of attributes, and a list declared as strings that holds a number. The last three are
// well-formed, so checking the syntax alone would not catch them.
INSTANTIATE_TEST_SUITE_P(
    Texts, TutorialCorruptSaveTest,
    ::testing::Values(std::string("[\"first_fight\""), attributes::SaveWriter::Integers({1}),
                      attributes::SaveWriter::Attributes({std::make_shared<attributes::MaleAttribute>()}),
                      R"({"$type":"Collections.List<System.String, System>, Ragduel","$values":[1]})"));

}  // namespace
}  // namespace ragduel::tutorials
