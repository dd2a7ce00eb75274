// The workshop's controller: which weapon pieces each choice shows and hides, what a text field
// may write into a weapon (and how it refuses), that the settings text follows the chosen weapon,
// that arena loads run one after another, and that the opponent's sliders and policy list act on
// its next decision.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/agents/Agents.h"
#include "engine/physics/Physics.h"
#include "engine/uikit/UiKit.h"
#include "support/Fixtures.h"
#include "workshop/WorkshopController.h"
#include "workshop/WorkshopField.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using workshop::FieldCheck;
using workshop::WeaponKind;
using workshop::WeaponParameter;
using workshop::WorkshopController;
using workshop::WorkshopControllerDef;
using workshop::WorkshopHand;

// Three weapons of each kind; weapon i's body weighs masses[i], its provider's max velocity is 10 + i.
class WorkshopFixture : public AppFixture {
 protected:
  static constexpr std::array<float, 3> Masses{1.0f, 1.3f, 0.4f};

  // Three parallel lists: the same index in each is the same weapon, so they must be filled
  // together.
  struct Kind {
    std::vector<GameObject*> physical, colliders, visual;
  };

  // Builds every kind's weapons with all pieces hidden, then the controller. It overwrites the
  // weapon lists, the animator and the animation sets in `def`; anything else the caller set
  // there, such as scenes or windows, is kept.
  WorkshopController& Make(WorkshopControllerDef def = {}) {
    world = std::make_unique<physics::PhysicsWorld>(*app);
    animator = &Create("Animator").AddComponent<animation::Animator>();
    // `k` is also the numeric value of a `WeaponKind`: Left, Right, Shield, Twohanded. The lookups
    // below cast the kind to reach its lists.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      sets[k] = std::make_shared<animation::AnimationSet>(animation::AnimationSet{"set " + std::to_string(k), {}});
      for (std::size_t i = 0; i < Masses.size(); ++i) {
        const std::string name = std::to_string(k) + "/" + std::to_string(i);
        GameObject& physical = Create("Physics " + name);
        // Kinematic, so gravity does not move the body while the test ticks. Its mass can still be
        // read and written.
        physical.AddComponent<physics::Rigidbody>(physics::RigidbodyDef{.mass = Masses[i], .kinematic = true});
        GameObject& collider = Create("Collider " + name);
        collider.AddComponent<combat::DamageProvider>(
            combat::DamageProviderDef{.maxVelocity = 10.0f + static_cast<float>(i)});
        GameObject& visual = Create("Visual " + name);
        // Hidden only after their components have been added, so every choice in the tests starts
        // from weapons that are out of sight.
        for (GameObject* piece : {&physical, &collider, &visual}) piece->SetActive(false);
        kinds[k].physical.push_back(&physical);
        kinds[k].colliders.push_back(&collider);
        kinds[k].visual.push_back(&visual);
      }
    }
    auto lists = [&](WeaponKind kind) {
      const Kind& k = kinds[static_cast<std::size_t>(kind)];
      return workshop::WeaponPieceLists{k.physical, k.colliders, k.visual};
    };
    def.leftWeapons = lists(WeaponKind::Left);
    def.rightWeapons = lists(WeaponKind::Right);
    def.shieldWeapons = lists(WeaponKind::Shield);
    def.twohandedWeapons = lists(WeaponKind::Twohanded);
    def.animator = animator;
    // Left and right weapons share the one-handed list, so both lead to `sets[0]`. `sets[1]` is
    // never handed over and would be a wrong answer in any check.
    def.onehandedAnimatorControllers = {sets[0], sets[0], sets[0]};
    def.shieldAnimatorControllers = {sets[2], sets[2], sets[2]};
    def.twohandedAnimatorControllers = {sets[3], sets[3], sets[3]};
    controller = &Create("Workshop").AddComponent<WorkshopController>(std::move(def));
    return *controller;
  }

  // Whether all three pieces of weapon i of a kind are shown (1), all hidden (0), or mixed (-1).
  int Shown(WeaponKind kind, std::size_t i) const {
    const Kind& k = kinds[static_cast<std::size_t>(kind)];
    // Adds up three booleans, so 3 means fully shown and 0 fully hidden. Anything between is a
    // weapon whose pieces disagree, which a plain yes or no would conceal.
    const int active = k.physical[i]->ActiveSelf() + k.colliders[i]->ActiveSelf() + k.visual[i]->ActiveSelf();
    return active == 3 ? 1 : active == 0 ? 0 : -1;
  }
  std::vector<int> ShownOf(WeaponKind kind) const { return {Shown(kind, 0), Shown(kind, 1), Shown(kind, 2)}; }

  std::unique_ptr<physics::PhysicsWorld> world;
  animation::Animator* animator = nullptr;
  std::array<Kind, 4> kinds;
  std::array<std::shared_ptr<const animation::AnimationSet>, 4> sets;
  // Filled in by `Make()`. The field fixture copies this pointer, so `Make()` has to run first.
  WorkshopController* controller = nullptr;
};

TEST_F(WorkshopFixture, ChoosingTheShownWeaponAgainTogglesItAndAnotherReplacesIt) {
  WorkshopController& workshop = Make();
  workshop.UseLeftWeapon(0);  // current from the start: its hidden pieces show
  EXPECT_EQ(ShownOf(WeaponKind::Left), (std::vector<int>{1, 0, 0}));
  workshop.UseLeftWeapon(2);
  EXPECT_EQ(ShownOf(WeaponKind::Left), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(workshop.CurrentIndex(WeaponKind::Left), 2);
  // The same index again hides the weapon, yet it stays current, so the next call with 2 shows it
  // once more.
  workshop.UseLeftWeapon(2);
  EXPECT_EQ(ShownOf(WeaponKind::Left), (std::vector<int>{0, 0, 0}));
  workshop.UseLeftWeapon(2);
  EXPECT_EQ(ShownOf(WeaponKind::Left), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(animator->CurrentAnimationSet(), sets[0].get());

  // A piece whose parts drifted apart flips each part on its own.
  kinds[0].visual[2]->SetActive(false);
  workshop.UseLeftWeapon(2);
  // Each part is inverted, not set to a common state. The physical piece was shown and goes, while
  // the visual one was hidden and comes back, so the two remain out of step.
  EXPECT_FALSE(kinds[0].physical[2]->ActiveSelf());
  EXPECT_TRUE(kinds[0].visual[2]->ActiveSelf());
}

// What choosing weapon 2 of a kind hides (every kind starts with its current weapon 1 shown).
struct CrossCase {
  const char* name;
  WeaponKind chosen;
  std::array<int, 4> shownAfter;  // weapon 1 of Left, Right, Shield, Twohanded
  int set;                        // the animation set the animator takes
};

class WorkshopCrossTest : public WorkshopFixture, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(WorkshopCrossTest, AChoiceHidesWhatCannotBeHeldWithIt) {
  const CrossCase& c = GetParam();
  WorkshopController& workshop = Make();
  // Weapon 1 current in every kind, then all four shown at once.
  for (WeaponKind kind : {WeaponKind::Left, WeaponKind::Right, WeaponKind::Shield, WeaponKind::Twohanded})
    workshop.Use(kind, 1);
  // Choosing kinds one after another hides the ones that conflict, so the loop above leaves only
  // some weapon 1 pieces in sight. Showing all of them by hand gives every row the same start,
  // from which each hidden entry is the work of the choice under test.
  for (const Kind& k : kinds)
    for (GameObject* piece : {k.physical[1], k.colliders[1], k.visual[1]}) piece->SetActive(true);
  workshop.Use(c.chosen, 2);
  std::array<int, 4> shown{};
  // The index of the result is the kind's numeric value, matching the order of `shownAfter`.
  for (std::size_t k = 0; k < 4; ++k) shown[k] = Shown(static_cast<WeaponKind>(k), 1);
  EXPECT_EQ(shown, c.shownAfter);  // the chosen kind's own weapon 1 gave way to its weapon 2
  // The new weapon must show all three of its pieces; a mixed state would read -1 and fail.
  EXPECT_EQ(Shown(c.chosen, 2), 1);
  EXPECT_EQ(animator->CurrentAnimationSet(), sets[static_cast<std::size_t>(c.set)].get());
}

// A left weapon puts away the shield and the two-handed weapon but leaves the right hand alone. A
// right weapon puts away only the two-handed one, and a shield only the left weapon. A two-handed
// weapon clears left and right and leaves the shield. In each row the chosen kind's own entry is
// 0, since weapon 2 took the place of weapon 1.
INSTANTIATE_TEST_SUITE_P(Kinds, WorkshopCrossTest,
                         ::testing::Values(CrossCase{"Left", WeaponKind::Left, {0, 1, 0, 0}, 0},
                                           CrossCase{"Right", WeaponKind::Right, {1, 0, 1, 0}, 0},
                                           CrossCase{"Shield", WeaponKind::Shield, {0, 1, 0, 1}, 2},
                                           CrossCase{"Twohanded", WeaponKind::Twohanded, {0, 0, 1, 0}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkshopFixture, AnIndexOutsideTheListChangesNothing) {
  WorkshopController& workshop = Make();
  workshop.UseShield(0);
  // The lists hold three weapons, so 3 is the first index past the end and -1 lies before the
  // start. Each is refused with one error, and the shield chosen before stays both shown and
  // current.
  workshop.UseShield(3);
  workshop.UseTwohanded(-1);
  EXPECT_EQ(ShownOf(WeaponKind::Shield), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(workshop.CurrentIndex(WeaponKind::Shield), 0);
  EXPECT_EQ(log.CountAt(LogLevel::Error), 2);
}

// One typed text and what becomes of it. `applied` and `warning` are separate because a blank text
// is neither written nor complained about.
struct FieldCase {
  const char* name;
  WeaponParameter parameter;
  const char* text;
  bool applied;
  const char* warning;  // "" when none
  float valueAfter;     // starting from the weapon's 1.3 kg and 11 m/s
};

class WorkshopFieldTextTest : public WorkshopFixture, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(WorkshopFieldTextTest, ATextIsWrittenOnlyWhenItIsANumberTheParameterCanTake) {
  const FieldCase& c = GetParam();
  WorkshopController& workshop = Make();
  // Weapon 1 gives the right hand 1.3 kg and 11 m/s, the values a refused text must leave in
  // place. No left weapon is chosen, so the left hand's mass reads 0 at the end.
  workshop.UseRightWeapon(1);
  // The outcome is checked in three places: the returned result, the value read back from the
  // weapon, and the log, where a refusal must appear once.
  const FieldCheck check = workshop.SetWeaponParameter(WorkshopHand::Right, c.parameter, c.text);
  EXPECT_EQ(check.applied, c.applied);
  EXPECT_EQ(check.warning, c.warning);
  EXPECT_FLOAT_EQ(workshop.WeaponParameterValue(WorkshopHand::Right, c.parameter), c.valueAfter);
  EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), *c.warning ? 1 : 0);
  // The other hand is untouched.
  EXPECT_FLOAT_EQ(workshop.WeaponParameterValue(WorkshopHand::Left, WeaponParameter::Mass), 0.0f);
}

// The whole text has to be a number, apart from blanks around it, so "2kg" and "1,5" fail. "nan"
// and "inf" are read as numbers but refused as not finite, and so is "1e40", which is beyond the
// largest float of about 3.4e38. The limit above 0 belongs to the mass alone: a max velocity of -2
// is accepted. Each refusal names the value that is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, WorkshopFieldTextTest,
    ::testing::Values(
        FieldCase{"MassNumber", WeaponParameter::Mass, "2.5", true, "", 2.5f},
        FieldCase{"MassWithBlanks", WeaponParameter::Mass, "  3 ", true, "", 3.0f},
        FieldCase{"MassEmpty", WeaponParameter::Mass, "", false, "", 1.3f},
        FieldCase{"MassBlank", WeaponParameter::Mass, "   ", false, "", 1.3f},
        FieldCase{"MassWord", WeaponParameter::Mass, "heavy", false,
                  "Right weapon mass: \"heavy\" is not a number; keeps 1.3", 1.3f},
        FieldCase{"MassComma", WeaponParameter::Mass, "1,5", false,
                  "Right weapon mass: \"1,5\" is not a number; keeps 1.3", 1.3f},
        FieldCase{"MassTrailing", WeaponParameter::Mass, "2kg", false,
                  "Right weapon mass: \"2kg\" is not a number; keeps 1.3", 1.3f},
        FieldCase{"MassZero", WeaponParameter::Mass, "0", false,
                  "Right weapon mass: 0 kg is refused: a weapon's mass must be above 0 (a body of mass 0 is static); "
                  "keeps 1.3",
                  1.3f},
        FieldCase{"MassNegative", WeaponParameter::Mass, "-1", false,
                  "Right weapon mass: -1 kg is refused: a weapon's mass must be above 0 (a body of mass 0 is "
                  "static); keeps 1.3",
                  1.3f},
        FieldCase{"MassNaN", WeaponParameter::Mass, "nan", false,
                  "Right weapon mass: \"nan\" is not a finite number; keeps 1.3", 1.3f},
        FieldCase{"MassInfinity", WeaponParameter::Mass, "inf", false,
                  "Right weapon mass: \"inf\" is not a finite number; keeps 1.3", 1.3f},
        FieldCase{"MassTooLarge", WeaponParameter::Mass, "1e40", false,
                  "Right weapon mass: \"1e40\" is not a finite number; keeps 1.3", 1.3f},
        FieldCase{"VelocityNegative", WeaponParameter::MaxVelocity, "-2", true, "", -2.0f},
        FieldCase{"VelocityWord", WeaponParameter::MaxVelocity, "fast", false,
                  "Right weapon max velocity: \"fast\" is not a number; keeps 11", 11.0f},
        FieldCase{"UnpinNumber", WeaponParameter::MinUnpinPower, "0.25", true, "", 0.25f},
        FieldCase{"PowerNumber", WeaponParameter::MaxPower, "30", true, "", 30.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkshopFixture, TheNamedFieldsWriteTheirHandsParameter) {
  WorkshopController& workshop = Make();
  workshop.UseLeftWeapon(1);
  workshop.UseRightWeapon(2);
  using Method = FieldCheck (WorkshopController::*)(const std::string&);
  // The position in this table is the parameter's numeric value, and each pair holds the left and
  // right method. A new or reordered `WeaponParameter` needs the same change here, or the loop
  // checks a method against the wrong parameter.
  const std::array<std::pair<Method, Method>, workshop::WeaponParameterCount> methods{{
      {&WorkshopController::OnLeftWeaponMassChanged, &WorkshopController::OnRightWeaponMassChanged},
      {&WorkshopController::OnLeftWeaponMinUnpinChanged, &WorkshopController::OnRightWeaponMinUnpinChanged},
      {&WorkshopController::OnLeftWeaponMaxUnpinChanged, &WorkshopController::OnRightWeaponMaxUnpinChanged},
      {&WorkshopController::OnLeftWeaponMinPowerChanged, &WorkshopController::OnRightWeaponMinPowerChanged},
      {&WorkshopController::OnLeftWeaponMaxPowerChanged, &WorkshopController::OnRightWeaponMaxPowerChanged},
      {&WorkshopController::OnLeftWeaponMaxVelocityChanged, &WorkshopController::OnRightWeaponMaxVelocityChanged},
  }};
  // Left values run from 2 to 7 and right values from 20 to 25, so no two writes share a number
  // and a method wired to the wrong hand or parameter shows up. They are all above 0, which the
  // mass requires.
  for (int p = 0; p < workshop::WeaponParameterCount; ++p) {
    const auto parameter = static_cast<WeaponParameter>(p);
    EXPECT_TRUE((workshop.*methods[static_cast<std::size_t>(p)].first)(std::to_string(p + 2)).applied);
    EXPECT_TRUE((workshop.*methods[static_cast<std::size_t>(p)].second)(std::to_string(p + 20)).applied);
    EXPECT_FLOAT_EQ(workshop.WeaponParameterValue(WorkshopHand::Left, parameter), static_cast<float>(p + 2));
    EXPECT_FLOAT_EQ(workshop.WeaponParameterValue(WorkshopHand::Right, parameter), static_cast<float>(p + 20));
  }
  // Written to the chosen pieces' own body and provider.
  EXPECT_FLOAT_EQ(kinds[0].physical[1]->GetComponent<physics::Rigidbody>()->Mass(), 2.0f);
  // The max velocity is the last parameter, index 5, so the right hand got 5 + 20 = 25. The right
  // weapon in use is number 2, hence the third provider.
  EXPECT_FLOAT_EQ(kinds[1].colliders[2]->GetComponent<combat::DamageProvider>()->MaxVelocity(), 25.0f);
}

// The settings window's mass field of the left hand.
class WorkshopFieldFixture : public WorkshopFixture {
 protected:
  // Call it after `Make()`, because the definition takes the controller pointer as it is at that
  // moment.
  workshop::WorkshopField& Field() {
    GameObject& object = Create("Mass Field");
    object.AddComponent<uikit::RectTransform>();
    background = &object.AddComponent<uikit::Image>();
    // A known colour to come back to: the tint test compares its green of 0.4 before and after.
    background->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    input = &object.AddComponent<uikit::InputField>();
    warning = &Create("Warning").AddComponent<uikit::Text>();
    return object.AddComponent<workshop::WorkshopField>(workshop::WorkshopFieldDef{.controller = controller,
                                                                                   .hand = WorkshopHand::Left,
                                                                                   .parameter = WeaponParameter::Mass,
                                                                                   .field = input,
                                                                                   .background = background,
                                                                                   .warning = warning});
  }
  // An edit as the player makes it: focus, type, Enter.
  void Edit(const std::string& text) {
    input->ActivateInputField();
    input->SetText(text);
    // Ends the edit, as Enter would. The tests look at the weapon and the field only after this.
    input->DeactivateInputField();
  }

  uikit::Image* background = nullptr;
  uikit::InputField* input = nullptr;
  uikit::Text* warning = nullptr;
};

TEST_F(WorkshopFieldFixture, TheMassTextFollowsTheChosenWeapon) {
  WorkshopController& workshop = Make();
  Field();
  workshop.UseLeftWeapon(1);
  // The text is the short form a player would type, not the long decimal expansion of the float
  // nearest to 1.3.
  EXPECT_EQ(input->GetText(), "1.3");
  Edit("2.5");
  EXPECT_EQ(input->GetText(), "2.5");
  workshop.UseLeftWeapon(2);
  // The other weapon shows its own 0.4, so the 2.5 typed before went to weapon 1 alone.
  EXPECT_EQ(input->GetText(), "0.4");
  workshop.UseLeftWeapon(1);
  EXPECT_EQ(input->GetText(), "2.5");  // that weapon kept its tuned mass
  // A shield is the left hand's too; a right-hand choice is not this field's.
  workshop.UseShield(2);
  // The text went from "2.5" to the shield's 0.4, so the field follows whichever left-hand kind
  // was chosen last.
  EXPECT_EQ(input->GetText(), "0.4");
  // Right weapon 1 weighs 1.3, so a field that wrongly followed the right hand would change its
  // text here.
  workshop.UseRightWeapon(1);
  EXPECT_EQ(input->GetText(), "0.4");
}

TEST_F(WorkshopFieldFixture, ABadNumberIsTintedWithAWarningAndTheLastGoodValueStays) {
  WorkshopController& workshop = Make();
  workshop::WorkshopField& field = Field();
  workshop.UseLeftWeapon(1);
  // Sets a good value different from the weapon's own 1.3, so the test can tell the last accepted
  // number from the starting one.
  Edit("2.5");
  Edit("0");
  EXPECT_TRUE(field.IsTinted());
  EXPECT_EQ(input->GetText(), "0");  // the typed text stays in sight, marked
  EXPECT_EQ(warning->GetText(),
            "Left weapon mass: 0 kg is refused: a weapon's mass must be above 0 (a body of mass 0 is static); keeps "
            "2.5");
  // The field shows "0" while the weapon keeps 2.5: after a refusal the text and the value differ
  // on purpose, and the tint is what tells the player.
  EXPECT_FLOAT_EQ(workshop.WeaponParameterValue(WorkshopHand::Left, WeaponParameter::Mass), 2.5f);
  const render::Color tinted = background->GetColor();
  // Comparing one channel is enough to show that the colour changed, without fixing the exact tint
  // here.
  EXPECT_NE(tinted.g, 0.4f);

  // A good number clears both; an empty edit changes nothing (the tint stays with its text).
  Edit("3");
  EXPECT_FALSE(field.IsTinted());
  EXPECT_EQ(warning->GetText(), "");
  // The original colour returns, so the field must remember it from before the tint.
  EXPECT_FLOAT_EQ(background->GetColor().g, 0.4f);
  EXPECT_FLOAT_EQ(workshop.WeaponParameterValue(WorkshopHand::Left, WeaponParameter::Mass), 3.0f);
  Edit("oops");
  // A blank edit is no error, but it is no good number either, so the mark left by "oops" remains
  // and the mass stays at 3.
  Edit("");
  EXPECT_TRUE(field.IsTinted());
  EXPECT_FLOAT_EQ(workshop.WeaponParameterValue(WorkshopHand::Left, WeaponParameter::Mass), 3.0f);
  // Choosing a weapon shows its value untinted.
  workshop.UseLeftWeapon(0);
  EXPECT_FALSE(field.IsTinted());
  // Weapon 0 still has its own mass of 1, and its number replaces the rejected text.
  EXPECT_EQ(input->GetText(), "1");
}

TEST_F(WorkshopFixture, ArenaLoadsRequestedTogetherRunOneAfterTheOther) {
  // Gets a name each time a scene's builder runs, so it shows both the order of the loads and
  // whether one was left out.
  std::vector<std::string> built;
  for (const char* name : {"Arena A", "Arena B"})
    app->Scenes().Register(name, [&built, name](Scene& arena) {
      // The builder runs long after the loop has moved on, so it captures `name` by value. `built`
      // is captured by reference and has to outlive the loads.
      built.push_back(name);
      arena.CreateGameObject(std::string(name) + " Floor");
    });
  WorkshopControllerDef def;
  def.defaultScene = "Arena A";
  def.scenes = {"Arena A", "Arena B"};
  WorkshopController& workshop = Make(std::move(def));
  Tick();  // the default load starts before the controller's first frame
  // Two more asked for at once: the first begins, the second waits for it.
  workshop.LoadScene(1);
  // Asks for the arena that is also the default, so the order of builds has to be A, B, A. A load
  // that was dropped or merged with another would leave a shorter list.
  workshop.LoadScene(0);
  EXPECT_TRUE(workshop.IsSceneLoading());
  // Asking while a load is under way is allowed: the request waits and logs no error.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
  std::vector<std::vector<std::string>> loadedEachFrame;
  // Twelve frames give all three loads time to finish. The scenes are listed after every frame,
  // since an overlap of two arenas might last only one.
  for (int frame = 0; frame < 12; ++frame) {
    Tick();
    std::vector<std::string> arenas;
    // Searching backwards from position 0 matches only at the start, so this picks names that
    // begin with "Arena" and leaves out any other loaded scene.
    for (Scene* loaded : app->Scenes().LoadedScenes())
      if (loaded->Name().rfind("Arena", 0) == 0) arenas.push_back(loaded->Name());
    loadedEachFrame.push_back(arenas);
    // Never two arenas at once once a load has begun unloading the one before.
    EXPECT_LE(arenas.size(), 1u) << "frame " << frame;
  }
  // The first "Arena A" is the default load, and the other two are the requests in the order they
  // were made.
  EXPECT_EQ(built, (std::vector<std::string>{"Arena A", "Arena B", "Arena A"}));
  EXPECT_FALSE(workshop.IsSceneLoading());
  EXPECT_EQ(workshop.CurrentScene(), "Arena A");
  ASSERT_NE(app->Scenes().ActiveScene(), nullptr);
  // The last arena has to be the active scene too, not merely a loaded one, so new objects end up
  // in it.
  EXPECT_EQ(app->Scenes().ActiveScene()->Name(), "Arena A");
  EXPECT_EQ(loadedEachFrame.back(), (std::vector<std::string>{"Arena A"}));

  // Two scenes are listed, so 2 is the first index outside. It is the first error of the test.
  workshop.LoadScene(2);
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

TEST_F(WorkshopFixture, TheWindowButtonsToggleTheirPanels) {
  GameObject& selection = Create("Selection");
  GameObject& settings = Create("Settings");
  settings.SetActive(false);
  WorkshopControllerDef def;
  def.weaponSelectionWindow = &selection;
  def.weaponSettingsWindow = &settings;
  WorkshopController& workshop = Make(std::move(def));
  // The two windows start in opposite states, so a button that only showed or only hid its panel
  // would fail one of the checks.
  workshop.DisplayWeaponSelectionWindow();
  workshop.DisplayWeaponSettingsWindow();
  EXPECT_FALSE(selection.ActiveSelf());
  EXPECT_TRUE(settings.ActiveSelf());
  // The second press brings the window back, so the method inverts the present state.
  workshop.DisplayWeaponSelectionWindow();
  EXPECT_TRUE(selection.ActiveSelf());
}

// An agent of one branch (3 values) that records the action of every physics step.
class StepAgent : public agents::Agent {
 public:
  std::vector<int> actions;

 protected:
  // One constant value, matching the `observationSize` of 1 in the behaviour. Its content does not
  // matter, because the models used here ignore it.
  void CollectObservations(agents::VectorSensor& sensor) override { sensor.AddObservation(0.0f); }
  void OnActionReceived(const agents::ActionBuffers& buffers) override {
    // Runs on each physics step, also on those that repeat the last decision, so the list shows
    // which step first used a new model.
    actions.push_back(buffers.DiscreteActions()[0]);
  }
};

// Builds a policy that picks the given action whatever it observes; `action` must be 0, 1 or 2.
// The zero weights cancel the observation, leaving the biases as scores: 50 for the wanted value
// and -50 for the others. Under a softmax the others would have a chance of about e^-100, so even
// drawing at random would give the wanted one.
std::shared_ptr<const agents::PolicyModel> Always(int action) {
  agents::Mlp<float> network;
  // Three rows for the branch's three values and one column for the single observation. With no
  // layer before it, the head reads the observation directly.
  network.headWeights = {Eigen::MatrixXf::Zero(3, 1)};
  network.headBiases = {Eigen::VectorXf::Constant(3, -50.0f)};
  network.headBiases[0](action) = 50.0f;
  return std::make_shared<const agents::PolicyModel>(network);
}

TEST_F(WorkshopFixture, APolicySwapAndPeriodChangeTakeEffectAtTheNextDecision) {
  GameObject& enemy = Create("Enemy Steps");
  auto& parameters = enemy.AddComponent<agents::BehaviourParameters>(
      agents::BehaviourDescription{.name = "Locomotion", .observationSize = 1, .branchSizes = {3}});
  auto& requester = enemy.AddComponent<agents::DecisionRequester>(agents::DecisionRequesterDef{.period = 5});
  auto& agent = enemy.AddComponent<StepAgent>();
  // The fight requester sits on an object of its own, so its period can be changed and checked
  // apart from the locomotion's.
  GameObject& fight = Create("Enemy Fight");
  auto& fightRequester = fight.AddComponent<agents::DecisionRequester>(agents::DecisionRequesterDef{.period = 5});
  // Kept in a local as well as handed to the controller, so the end of the test can compare the
  // model in use by address.
  const std::vector<std::shared_ptr<const agents::PolicyModel>> brains{Always(1), Always(2)};
  WorkshopControllerDef def;
  def.locomotionBehaviorParameters = &parameters;
  def.locomotionDecisionRequester = &requester;
  def.fightDecisionRequester = &fightRequester;
  def.aiBrains = brains;
  WorkshopController& workshop = Make(std::move(def));
  // Chosen before the first tick, so the decision at step 0 already uses the model that answers 1.
  workshop.SetAIBrain(0);
  // Ticking by exactly one fixed step makes each tick run one physics step, so the counts below
  // are steps.
  const float step = app->GetTime().fixedDeltaTime;
  Tick(2, step);  // steps 0 (a decision) and 1
  // Swapped in the middle of a period, when the decision of step 0 is still being repeated.
  workshop.SetAIBrain(1);
  Tick(4, step);  // steps 2..4 repeat the last decision; step 5 decides with the new model
  // With a period of 5, decisions fall on steps 0 and 5. The new model's 2 appears only at step 5,
  // though it was set after step 1.
  EXPECT_EQ(agent.actions, (std::vector<int>{1, 1, 1, 1, 1, 2}));

  // Sliders give fractions and the period is a whole number of steps, so the value is rounded to
  // the nearest: 2.4 becomes 2 and 12.6 becomes 13, where cutting off would give 12. Activity sets
  // the locomotion's period and aggressiveness the fight's.
  workshop.OnEnemyActivityChanged(2.4f);
  workshop.OnEnemyAggressiveChanged(12.6f);
  EXPECT_EQ(requester.DecisionPeriod(), 2);
  EXPECT_EQ(fightRequester.DecisionPeriod(), 13);
  // Not a number cannot be rounded to a period, so the call leaves the last one, 2, in place.
  workshop.OnEnemyActivityChanged(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(requester.DecisionPeriod(), 2);

  // Two policies are listed, so index 2 is just past the end. It is refused with the only error of
  // the test.
  workshop.SetAIBrain(2);  // not listed: the model in use stays
  EXPECT_EQ(parameters.Model(), brains[1]);
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

}  // namespace
}  // namespace ragduel::testing
