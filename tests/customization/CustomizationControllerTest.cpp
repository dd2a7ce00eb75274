// The customization flow as a player drives it: tabs, choices, the name field, the sex switch and
// the closing controls, tapped through the input manager on the game's own screen and content,
// with the customization state mirroring the lobby fighter and saving every choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attributes/CustomizationAttributes.h"
#include "attributes/SaveFormat.h"
#include "attributes/StatusAttributes.h"
#include "attributes/Tags.h"
#include "customization/CustomizationController.h"
#include "customization/CustomizationDatas.h"
#include "engine/uikit/InputField.h"
#include "ui/LobbyFlowFixture.h"
#include "ui/screens/PagedScreens.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Datatables.h"

namespace ragduel::customization {
namespace {

using namespace attributes;

// Goes through the attributable interface, so a null record, a record that is not attributable and
// one without an IdAttribute under StaticsTag all come out as "". Callers can compare ids without
// checking first.
std::string IdOf(const ui::DataRecord& data) {
  auto* holder = dynamic_cast<IAttributable*>(data.get());
  auto id = holder ? holder->GetAttribute<StaticsTag, IdAttribute>() : nullptr;
  return id ? id->Value() : "";
}

// The mark is the mere presence of SelectedStatusAttribute on the record, under DynamicsTag. This
// is the data side of a selection; LooksSelected() on a button is the visible side, and the tests
// check them separately.
bool Selected(const ui::DataRecord& data) {
  auto* holder = dynamic_cast<IAttributable*>(data.get());
  return holder && holder->ContainAttribute<DynamicsTag, SelectedStatusAttribute>();
}

// A test calls Start() once, then Execute() for each opening of the screen. Open(), Choose() and
// Listed() act on the screen, while Worn() and SavedChoice() read the two places a choice must
// reach: the live fighter and the stored text.
class CustomizationControllerTest : public testing::LobbyFlowFixture {
 protected:
  // The fighter has to exist before it is handed to the controller, and the camera callback is set
  // before Execute() because opening the screen already asks for the first page's camera.
  void Start() {
    StartLobby(200);
    fighter = &AnnounceFighter();
    controller = &Create("Customization").AddComponent<CustomizationController>();
    controller->Construct(customizationConfig, uiManager);
    controller->SetAttributable(fighter);
    controller->SetCamerasIds({"fighter", "face"});
    controller->SetCameraActivation([this](const std::string& id) { cameras.push_back(id); });
    controller->OnTerminate.Subscribe([this] { ++terminated; });
    // What the lobby does on its way in.
    controller->SetIsNeedToDisplay(customizations->IsNeedToDisplay());
  }
  // A failed ASSERT here leaves only this helper, not the test that called it. The controller's
  // screen exists once the awaited opening is done.
  void Execute() {
    ASSERT_TRUE(TickUntilDone(controller->Execute()));
    ASSERT_TRUE(controller->Screen());
    Tick(20);  // the fade-in
  }

  // The list showing records of `type`, on the page it sits on (tapping that tab first).
  ui::StaticDatatableUiElementsController& Open(std::type_index type) {
    const ui::PagedScreenParts& parts = controller->Screen()->Parts();
    // Searches page by page because the page index also picks the menu button that leads there.
    // Pages other than the current one are inactive, so the search has to reach inactive children
    // as well.
    for (std::size_t page = 0; page < parts.contentObjects.size(); ++page)
      for (auto* list :
           parts.contentObjects[page]->GetComponentsInChildren<ui::StaticDatatableUiElementsController>(true))
        if (list->DataType() == type) {
          // Taps only when the page differs: a tap on the current tab still asks for a camera and
          // would add an entry to `cameras`.
          if (controller->Screen()->CurrentContentIndex() != static_cast<std::int32_t>(page))
            Tap(*parts.menuButtons[page]);
          return *list;
        }
    ADD_FAILURE() << "no list for the type";
    // The failure above does not stop the function, and a reference must be returned, so the first
    // list stands in and the test runs on, already marked as failed.
    return *parts.lists.front()->GetGameObject().GetComponent<ui::StaticDatatableUiElementsController>();
  }
  // Taps the first active slot whose record has the id. Inactive slots are passed over, so a
  // record the player cannot see counts as not listed.
  void Choose(std::type_index type, const std::string& id) {
    for (ui::DatatableUiElement* slot : Open(type).Slots())
      if (slot->GetGameObject().ActiveSelf() && IdOf(slot->Data()) == id) return Tap(*slot);
    ADD_FAILURE() << id << " is not listed";
  }
  // Returns ids in slot order, so comparisons also check the order. It may switch the page through
  // Open(), so read the page index or the camera requests before calling it.
  std::vector<std::string> Listed(std::type_index type) {
    std::vector<std::string> ids;
    for (ui::DatatableUiElement* slot : Open(type).Slots())
      if (slot->GetGameObject().ActiveSelf()) ids.push_back(IdOf(slot->Data()));
    return ids;
  }
  template <class T>
  std::string Worn() {
    // "(none)" means the fighter has no such attribute at all, which keeps it apart from an
    // attribute holding an empty value.
    auto attribute = fighter->GetAttribute<CustomizationTag, T>();
    return attribute ? attribute->Value() : "(none)";
  }
  // "HairAttribute:male_hair_crew" for one saved choice, "" when it is not saved.
  template <class T>
  std::string SavedChoice() {
    // Parses the stored text anew on each call, so a test sees what a later start would read and
    // not an object in memory.
    auto list = SaveReader::Attributes(Saved("Customization"), "test");
    if (!list) return "unreadable";
    for (const auto& attribute : list.Value())
      if (auto* choice = dynamic_cast<const T*>(attribute.get())) {
        // The branch is picked at compile time, so a T without Id() or Value() still compiles. The
        // sex classes fall through to "present", as they carry neither an id nor a text.
        if constexpr (std::is_base_of_v<CustomizationAttribute, T>)
          return choice->Id();
        else if constexpr (std::is_base_of_v<StringAttribute, T>)
          return choice->Value();
        else
          return "present";
      }
    return "";
  }

  // Both pointers are null until Start() and do not own what they point to.
  testing::LobbyFighter* fighter = nullptr;
  CustomizationController* controller = nullptr;
  std::vector<std::string> cameras;
  int terminated = 0;
};

TEST_F(CustomizationControllerTest, AFirstStartNamesTheFighterChoosesItsLookAndEndsWithTheApplyControl) {
  Start();
  ASSERT_TRUE(controller->IsNeedToDisplay()) << "a first start";
  Execute();
  const ui::PagedScreenParts& parts = controller->Screen()->Parts();
  EXPECT_TRUE(parts.applyButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(parts.hideButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(controller->IsNeedToDisplay());
  // Checked before the first Open() or Listed(), since a tab tapped by those would add further
  // requests.
  EXPECT_EQ(cameras, std::vector<std::string>{"fighter"}) << "the first page's camera";
  EXPECT_EQ(Listed(typeid(SexCustomizationData)), (std::vector<std::string>{"sex_male", "sex_female"}));
  EXPECT_EQ(Listed(typeid(HairShapeCustomizationData)),
            (std::vector<std::string>{"male_hair_short", "male_hair_crew", "male_hair_mohawk", "male_hair_long",
                                      "male_hair_bald"}))
      << "only the fighter's sex";
  // Comparing two booleans checks both directions: the default hair looks selected and every other
  // slot does not.
  for (ui::DatatableUiElement* slot : Open(typeid(HairShapeCustomizationData)).Slots())
    EXPECT_EQ(static_cast<ui::DatatableButton*>(slot)->LooksSelected(), IdOf(slot->Data()) == "male_hair_short");

  // The name field edits the fighter's name, saved as it is typed.
  auto& nameList = Open(typeid(NameCustomizationData));
  auto* field = static_cast<ui::DatatableField*>(nameList.Slots()[0])->InputField();
  EXPECT_EQ(field->GetText(), "Player");
  field->SetText("Brakk");
  EXPECT_EQ(Worn<NameAttribute>(), "Brakk");
  EXPECT_EQ(SavedChoice<NameAttribute>(), "Brakk");

  Choose(typeid(HairShapeCustomizationData), "male_hair_mohawk");
  EXPECT_EQ(Worn<HairAttribute>(), "male_hair_mohawk");
  EXPECT_EQ(SavedChoice<HairAttribute>(), "male_hair_mohawk");
  Choose(typeid(SkinColorCustomizationData), "male_skin_dark");
  EXPECT_EQ(SavedChoice<SkinAttribute>(), "male_skin_dark");
  // Reads the marks after another list was used in between: the mohawk record holds the mark and
  // the earlier male_hair_short has lost it.
  for (ui::DatatableUiElement* slot : Open(typeid(HairShapeCustomizationData)).Slots())
    EXPECT_EQ(Selected(slot->Data()), IdOf(slot->Data()) == "male_hair_mohawk") << IdOf(slot->Data());

  // `parts` refers into the screen that this tap closes, so everything after it goes through
  // controller->Screen() again.
  Tap(*parts.applyButton);
  Tick(30);
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(controller->Screen(), nullptr);
  EXPECT_FALSE(uiManager->ContainsUiElement<ui::CustomizationScreen>());

  // Every later opening offers the close control instead, and shows what is worn.
  Execute();
  EXPECT_FALSE(controller->Screen()->Parts().applyButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(controller->Screen()->Parts().hideButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(static_cast<ui::DatatableField*>(Open(typeid(NameCustomizationData)).Slots()[0])->InputField()->GetText(),
            "Brakk");
  Tap(*controller->Screen()->Parts().hideButton);
  Tick(30);
  // The count runs over both openings: one end by the apply control and one by the close control.
  EXPECT_EQ(terminated, 2);
}

TEST_F(CustomizationControllerTest, ChoosingTheOtherSexPutsOnItsDefaultsListsItsRecordsAndKeepsSaving) {
  Start();
  Execute();
  Open(typeid(NameCustomizationData));
  // The name is changed away from its default first; otherwise the check after the switch could
  // not tell a kept name from a reset one.
  static_cast<ui::DatatableField*>(Open(typeid(NameCustomizationData)).Slots()[0])->InputField()->SetText("Vesna");
  ASSERT_EQ(Worn<NameAttribute>(), "Vesna");
  Choose(typeid(SexCustomizationData), "sex_female");
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((fighter->GetAttribute<CustomizationTag, FemaleAttribute>()));
  EXPECT_FALSE((fighter->GetAttribute<CustomizationTag, MaleAttribute>())) << "one sex at a time";
  EXPECT_EQ(Worn<HairAttribute>(), "female_hair_bob");
  EXPECT_EQ(Worn<SkinAttribute>(), "female_skin_light");
  EXPECT_EQ(Worn<NameAttribute>(), "Vesna") << "the name is the player's, not the look's";
  EXPECT_EQ(SavedChoice<FemaleAttribute>(), "present");
  EXPECT_EQ(SavedChoice<MaleAttribute>(), "");
  EXPECT_EQ(SavedChoice<HairAttribute>(), "female_hair_bob");
  EXPECT_EQ(SavedChoice<NameAttribute>(), "Vesna");
  // Must come before the hair list is read, because Listed() may tap another tab.
  EXPECT_EQ(controller->Screen()->CurrentContentIndex(), 0) << "the page stays";
  EXPECT_EQ(Listed(typeid(HairShapeCustomizationData)),
            (std::vector<std::string>{"female_hair_bob", "female_hair_ponytail", "female_hair_braid",
                                      "female_hair_long", "female_hair_bun"}));
  for (ui::DatatableUiElement* slot : Open(typeid(SexCustomizationData)).Slots())
    EXPECT_EQ(static_cast<ui::DatatableButton*>(slot)->LooksSelected(), IdOf(slot->Data()) == "sex_female");

  // The rebuilt choices are heard: a later change is saved too.
  Choose(typeid(HairShapeCustomizationData), "female_hair_braid");
  EXPECT_EQ(SavedChoice<HairAttribute>(), "female_hair_braid");
  // Choosing the sex already worn changes nothing.
  Choose(typeid(SexCustomizationData), "sex_female");
  // Had the defaults been put on again, the hair would be back at female_hair_bob.
  EXPECT_EQ(Worn<HairAttribute>(), "female_hair_braid");
  EXPECT_EQ(SavedChoice<HairAttribute>(), "female_hair_braid");
}

TEST_F(CustomizationControllerTest, EachPageAsksForItsCameraAndAPageWithoutOneForTheFirst) {
  Start();
  Execute();
  const ui::PagedScreenParts& parts = controller->Screen()->Parts();
  Tap(*parts.menuButtons[1]);
  Tap(*parts.menuButtons[3]);
  Tap(*parts.menuButtons[3]);  // the current page again: no page change, the request still heard
  // Opening gives "fighter", page 1 gives "face", and page 3 lies beyond the two ids, so each of
  // its two taps falls back to the first, "fighter".
  EXPECT_EQ(cameras, (std::vector<std::string>{"fighter", "face", "fighter", "fighter"}));
  EXPECT_EQ(controller->Screen()->CurrentContentIndex(), 3);
  for (std::size_t i = 0; i < parts.contentObjects.size(); ++i) {
    EXPECT_EQ(parts.contentObjects[i]->ActiveSelf(), i == 3);
    EXPECT_EQ(static_cast<ui::Button*>(parts.menuButtons[i])->SelectedStateObject()->ActiveSelf(), i == 3);
  }
}

}  // namespace
}  // namespace ragduel::customization
