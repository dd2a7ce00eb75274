// The equipment flow as a player drives it: tabs, pieces and the detail screen's controls tapped
// through the input manager, on the game's own screens and content, with the equipment state
// mirroring the lobby fighter and saving what the flow applies or restores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attributes/EquipmentAttributes.h"
#include "attributes/SaveFormat.h"
#include "attributes/StatusAttributes.h"
#include "attributes/Tags.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Toggle.h"
#include "equipment/EquipmentsController.h"
#include "equipment/EquipmentsDatas.h"
#include "ui/LobbyFlowFixture.h"
#include "ui/screens/EquipmentScreen.h"
#include "ui/screens/PagedScreens.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Datatables.h"

namespace ragduel::equipment {
namespace {

using namespace attributes;

// Helmet, armor, gloves, pants, boots, left and right hand.
using Worn = std::vector<std::string>;

// Drives one controller over the lobby's screens. A test calls Start first, picks a piece and then
// compares three views of the equipment: what the fighter wears, what is saved and what the
// controls show.
class EquipmentsControllerTest : public testing::LobbyFlowFixture {
 protected:
  // The fighter, the camera callback and the termination counter are connected before Execute, so
  // that the first run already reports to them. The coin count goes to the lobby, which has to
  // exist before the controller is constructed with its managers.
  void Start(int coins) {
    StartLobby(coins);
    fighter = &AnnounceFighter();
    controller = &Create("Equipments").AddComponent<EquipmentsController>();
    controller->Construct(equipmentsConfig, equipments, uiManager, inventory);
    controller->SetAttributable(fighter);
    controller->SetCameraId("equipment");
    controller->SetCameraActivation([this](const std::string& id) { cameras.push_back(id); });
    controller->OnTerminate.Subscribe([this] { ++terminated; });
    ASSERT_TRUE(TickUntilDone(controller->Execute()));
    ASSERT_TRUE(controller->ListScreen());
  }

  // Reads the fighter's own slots in their stored order; an empty string is an empty slot.
  Worn WornIds() {
    Worn ids;
    for (const auto& slot : fighter->GetAttributes<EquipmentsTag, EquipmentAttribute>()) ids.push_back(slot->Value());
    return ids;
  }
  // Decodes the saved text instead of asking the equipment manager, so it shows what a later start
  // would read. An unreadable save gives an empty list, which cannot equal the seven entries the
  // tests expect.
  Worn SavedIds() {
    auto list = SaveReader::Attributes(Saved("Equipments"), "test");
    Worn ids;
    if (list)
      for (const auto& slot : list.Value()) ids.push_back(static_cast<const EquipmentAttribute&>(*slot).Value());
    return ids;
  }
  int Coins() { return inventory->GetItem("Coins")->Amount()->Value(); }

  // Opens the tab of the page that lists `type` and taps the piece `id` on it; ticks until its
  // detail screen is up.
  ui::EquipmentScreen& Pick(std::type_index type, const std::string& id) {
    // Pages and tab buttons are matched by index. The search for the right type runs before the
    // tab is tapped, so it has to reach pages that are not open yet.
    ui::EquipmentsScreen& list = *controller->ListScreen();
    const ui::PagedScreenParts& parts = list.Parts();
    for (std::size_t page = 0; page < parts.contentObjects.size(); ++page)
      for (ui::DatatableUiElementsController* each :
           parts.contentObjects[page]->GetComponentsInChildren<ui::DatatableUiElementsController>(true))
        if (each->DataType() == type) {
          // The tab is tapped before the piece, because the piece has to be on the open page to
          // receive its own tap.
          Tap(*parts.menuButtons[page]);
          for (ui::DatatableUiElement* slot : static_cast<ui::StaticDatatableUiElementsController*>(each)->Slots())
            if (IdOf(slot->Data()) == id) Tap(*slot);
        }
    // Waits for any detail screen, not for one of this particular piece. An earlier detail screen
    // must therefore be closed before the next Pick, or the wait would end at once on the old one.
    EXPECT_TRUE(TickUntil([this] { return controller->DetailScreen() != nullptr; })) << "no detail screen for " << id;
    Tick(20);  // its fade-in
    return *controller->DetailScreen();
  }
  // A null record, one without attributes and one without an id all give an empty string, so such
  // slots never match the id a test asks for.
  static std::string IdOf(const ui::DataRecord& data) {
    auto* holder = dynamic_cast<IAttributable*>(data.get());
    auto id = holder ? holder->GetAttribute<StaticsTag, IdAttribute>() : nullptr;
    return id ? id->Value() : "";
  }
  // Closes the detail screen with its own close control and lets the hide animation end.
  void CloseDetail(ui::EquipmentScreen& detail) {
    // The close control is tapped as a player would, and nothing is applied on the way. The ticks
    // matter to callers that pick another piece next.
    Tap(*detail.Parts().close);
    Tick(30);
  }

  // In the order of Worn: five empty garment slots, then the shield at index 5 (left hand) and the
  // sword at index 6 (right hand).
  const Worn starting{"", "", "", "", "", "shield_01", "sword_01"};
  // Null until Start sets it, like the controller below.
  testing::LobbyFighter* fighter = nullptr;
  EquipmentsController* controller = nullptr;
  // The camera ids the controller asked for, in the order of the calls.
  std::vector<std::string> cameras;
  int terminated = 0;
};

TEST_F(EquipmentsControllerTest, TriesAPieceOnAtOnceAndClosingWithoutApplyingPutsTheWornPiecesBack) {
  Start(200);
  EXPECT_EQ(cameras, std::vector<std::string>{"equipment"});
  ui::EquipmentScreen& detail = Pick(typeid(HelmetData), "helmet_01");
  // The helmet is worn although it was never bought: trying on needs no ownership.
  EXPECT_EQ(WornIds(), (Worn{"helmet_01", "", "", "", "", "shield_01", "sword_01"})) << "tried on";
  EXPECT_EQ(detail.Parts().itemNameText->GetText(), "Iron Helmet");
  // Worn once, the piece is no longer new: its mark goes and the viewed pieces are saved.
  auto helmet = equipments->GetEquipmentsData("helmet_01");
  EXPECT_FALSE((helmet->ContainAttribute<DynamicsTag, NoveltyStatusAttribute>()));
  // The button is found by its record, so the check holds on whichever page it sits.
  for (auto* button : controller->ListScreen()->GetGameObject().GetComponentsInChildren<ui::EquipmentButton>(true))
    if (button->Data() == helmet) {
      EXPECT_FALSE(button->NoveltyStatusObject()->ActiveSelf());
    }
  auto viewed = SaveReader::Texts(Saved("EquipmentsViewedIds"), "test");
  ASSERT_TRUE(viewed);
  // The two pieces worn at the start come first; the tried helmet is appended after them.
  EXPECT_EQ(viewed.Value(), (std::vector<std::string>{"shield_01", "sword_01", "helmet_01"}));

  CloseDetail(detail);
  EXPECT_EQ(controller->DetailScreen(), nullptr);
  EXPECT_EQ(WornIds(), starting);
  // Neither the try nor its undoing may reach the saved equipment.
  EXPECT_EQ(SavedIds(), starting);
  EXPECT_EQ(Coins(), 200);
}

struct TryOnCase {
  const char* id;
  // 99 lies beyond the seven slots and stands for "no slot".
  std::size_t slot;  // index into Worn; none: nothing is tried on
};

class EquipmentsTryOnTest : public EquipmentsControllerTest, public ::testing::WithParamInterface<TryOnCase> {};

TEST_P(EquipmentsTryOnTest, APieceGoesIntoTheSlotOfItsClass) {
  Start(200);
  const TryOnCase& c = GetParam();
  // Calls the controller's handler directly, without tabs and taps, so the test covers only the
  // choice of slot and the opening of the detail screen.
  controller->OnEquipmentsScreenDataProvideHandler(equipments->GetEquipmentsData(c.id));
  Worn expected = starting;
  // For axe_01 index 6 changes from sword_01 to axe_01 and the other six entries stay. For
  // spear_01 the index 99 fails the bound check, so the starting set is expected unchanged.
  if (c.slot < expected.size()) expected[c.slot] = c.id;
  EXPECT_EQ(WornIds(), expected);
  EXPECT_TRUE(TickUntil([this] { return controller->DetailScreen() != nullptr; })) << "its detail screen opens";
}

// A one-handed weapon goes to the right hand and a shield to the left. The spear and the
// two-handed sword still open their detail screen, but the fighter keeps what he wears.
INSTANTIATE_TEST_SUITE_P(Pieces, EquipmentsTryOnTest,
                         ::testing::Values(TryOnCase{"helmet_02", 0}, TryOnCase{"armor_01", 1},
                                           TryOnCase{"gloves_01", 2}, TryOnCase{"pants_01", 3},
                                           TryOnCase{"boots_03", 4}, TryOnCase{"shield_02", 5}, TryOnCase{"axe_01", 6},
                                           TryOnCase{"dagger_02", 6}, TryOnCase{"spear_01", 99},
                                           TryOnCase{"sword_two_handed_01", 99}),
                         [](const auto& info) { return std::string(info.param.id); });

// `bought` is the expected outcome of tapping the buy button with `coins` in hand.
struct PurchaseCase {
  const char* name;
  int coins;
  bool bought;
};

class EquipmentsPurchaseTest : public EquipmentsControllerTest, public ::testing::WithParamInterface<PurchaseCase> {};

// The cases sit around the price of 120: 119 coins stay 119, 120 become 0 and 500 become 380.
TEST_P(EquipmentsPurchaseTest, TheBuyButtonPaysOnlyWhatThePlayerHas) {
  const PurchaseCase& c = GetParam();
  Start(c.coins);
  ui::EquipmentScreen& detail = Pick(typeid(HelmetData), "helmet_01");  // 120 coins
  Tap(*detail.Parts().purchase);
  Tick(2);
  EXPECT_EQ(inventory->ContainsItem("helmet_01"), c.bought);
  EXPECT_EQ(Coins(), c.bought ? c.coins - 120 : c.coins);
  auto helmet = equipments->GetEquipmentsData("helmet_01");
  EXPECT_EQ((helmet->ContainAttribute<DynamicsTag, UnlockedStatusAttribute>()), c.bought);
  EXPECT_EQ(detail.Parts().apply->GetGameObject().ActiveSelf(), c.bought) << "an owned piece can be equipped";
  EXPECT_EQ(detail.Parts().purchase->GetGameObject().ActiveSelf(), !c.bought);
  EXPECT_EQ(WornIds()[0], "helmet_01") << "buying neither equips nor takes off what is tried on";
  // A purchase changes the inventory, not the saved equipment; that waits for the apply button.
  EXPECT_EQ(SavedIds(), starting);
  // Without a purchase the apply button is hidden, so the rest has nothing to tap.
  if (!c.bought) return;
  Tap(*detail.Parts().apply);
  Tick(2);
  EXPECT_EQ(controller->DetailScreen(), nullptr);
  const Worn helmeted{"helmet_01", "", "", "", "", "shield_01", "sword_01"};
  EXPECT_EQ(SavedIds(), helmeted) << "applied and saved";
  // A later try ends on what was applied, not on what the fighter wore at the start.
  CloseDetail(Pick(typeid(HelmetData), "helmet_01"));
  EXPECT_EQ(WornIds(), helmeted);
}

INSTANTIATE_TEST_SUITE_P(Coins, EquipmentsPurchaseTest,
                         ::testing::Values(PurchaseCase{"OneCoinShort", 119, false}, PurchaseCase{"Exact", 120, true},
                                           PurchaseCase{"Plenty", 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each hand toggle writes to its own slot only, so the axe can be in both hands at once. Switching
// a hand off restores the last applied piece, not simply an empty slot.
TEST_F(EquipmentsControllerTest, HandTogglesPutTheShownWeaponInOrBackTheAppliedOne) {
  Start(500);
  ui::EquipmentScreen& axe = Pick(typeid(AxeData), "axe_01");
  // The piece is bought first; the hand toggles are then expected to be shown.
  Tap(*axe.Parts().purchase);
  Tick(2);
  ASSERT_TRUE(axe.Parts().rightHand->GetGameObject().ActiveSelf());
  EXPECT_TRUE(axe.Parts().rightHand->IsOn()) << "tried on in the right hand";
  Tap(*axe.Parts().leftHand);
  EXPECT_EQ(WornIds()[5], "axe_01");
  Tap(*axe.Parts().leftHand);
  EXPECT_EQ(WornIds()[5], "shield_01") << "off: the applied left-hand piece comes back";
  Tap(*axe.Parts().rightHand);
  EXPECT_EQ(WornIds()[6], "sword_01") << "off: the applied sword comes back";

  // Closing drops the axe, so the sword's screen starts from the applied pieces again.
  CloseDetail(axe);
  ui::EquipmentScreen& sword = Pick(typeid(SwordData), "sword_01");
  ASSERT_TRUE(sword.Parts().rightHand->IsOn());
  // Here the shown piece and the applied one are the same, so there is no other piece to return to
  // and the hand becomes empty.
  Tap(*sword.Parts().rightHand);
  EXPECT_EQ(WornIds()[6], "") << "off on the applied piece itself: an empty hand";
  Tap(*sword.Parts().apply);
  Tick(2);
  // Only the emptied right hand was applied. The axe, tried in both hands before, leaves no trace
  // in the save.
  EXPECT_EQ(SavedIds(), (Worn{"", "", "", "", "", "shield_01", ""}));
}

TEST_F(EquipmentsControllerTest, ClosingTheListEndsTheFlowOnceAndTakesOffWhatIsStillTriedOn) {
  Start(200);
  Pick(typeid(HelmetData), "helmet_01");
  // The list is hidden while the detail screen is still open. No tick follows before the checks,
  // so both screens and the tried helmet must be gone by the time Hide returns.
  controller->ListScreen()->Hide();
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(controller->ListScreen(), nullptr);
  EXPECT_EQ(controller->DetailScreen(), nullptr);
  EXPECT_EQ(WornIds(), starting);
  EXPECT_FALSE(uiManager->ContainsUiElement<ui::EquipmentsScreen>());
  EXPECT_FALSE(uiManager->ContainsUiElement<ui::EquipmentScreen>());

  // Shown again from the pool, the list listens to its new owner only.
  ASSERT_TRUE(TickUntilDone(controller->Execute()));
  // One tap must raise the count by exactly one, from 1 to 2; a listener left over from the first
  // run could raise it further.
  Tap(*controller->ListScreen()->Parts().hideButton);
  EXPECT_EQ(terminated, 2);
}

}  // namespace
}  // namespace ragduel::equipment
