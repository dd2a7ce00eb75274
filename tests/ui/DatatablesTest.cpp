// The list widgets and the panels that read the game state: a record's look on its button and the
// statuses it follows, an equipment piece's price, level and novelty, the slots a list fills or
// hides, the list's novelty marker, and the waits for injection of the counter, the bar and the
// novelty panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/ColorAttribute.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/DataRecords.h"
#include "attributes/ItemAttributes.h"
#include "attributes/MarkerAttribute.h"
#include "attributes/ReferenceAttributes.h"
#include "attributes/StatusAttributes.h"
#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"
#include "customization/CustomizationDatas.h"
#include "economy/InventoryConfig.h"
#include "economy/InventoryManager.h"
#include "economy/ItemPrice.h"
#include "economy/ItemsConfig.h"
#include "economy/ItemsManager.h"
#include "economy/PriceAttribute.h"
#include "engine/uikit/UiKit.h"
#include "equipment/EquipmentsDatas.h"
#include "equipment/EquipmentsManager.h"
#include "input/InputData.h"
#include "persistence/DataManager.h"
#include "persistence/DatabaseManager.h"
#include "support/Fixtures.h"
#include "ui/widgets/Datatables.h"
#include "ui/widgets/StatePanels.h"

namespace ragduel::ui {
namespace {

using namespace attributes;
using engine::GameObject;

// Files an attribute where the widgets look for it: a type derived from MarkerAttribute of itself,
// such as a status, goes under DynamicsTag, and others, such as a name or a picture, under
// StaticsTag. Without an argument a default one is made.
template <class T>
void Add(IAttributable& holder, std::shared_ptr<T> attribute = nullptr) {
  if (!attribute) attribute = std::make_shared<T>();
  if constexpr (std::is_base_of_v<MarkerAttribute<T>, T>)
    holder.AddAttribute<DynamicsTag, T>(nullptr, attribute);
  else
    holder.AddAttribute<StaticsTag, T>(nullptr, attribute);
}
// Looks under DynamicsTag only, so it undoes Add for markers and not for names, pictures or
// prices.
template <class T>
void Remove(IAttributable& holder) {
  holder.RemoveAttribute<DynamicsTag, T>();
}

// A weight with a maximum, as the fighter's gauges have.
class Gauge : public WeightAttribute {
 public:
  // Gauge(50, 200) stands at a quarter, which is what the bar test reads as 0.25.
  Gauge(float value, float maxValue) {
    StoreBounds(0.0f, maxValue);
    StoreValue(value);
  }
};

class LevelThree : public LevelAttribute {
 public:
  // The first field is the level that the button shows as "Level 3".
  LevelThree() { SetFields(3, 0, 100); }
};

// Builds widgets from plain scene objects, without a screen file. Equipment tests must call
// StartInventory before making buttons, since `items` and `inventory` are null until then.
class DatatablesTest : public testing::AppFixture {
 protected:
  // A list button with an image, a selected look and a label, under `parent`.
  template <class T = DatatableButton>
  T& MakeButton(GameObject* parent = nullptr) {
    // Without a parent the button stands at the root of the scene; with one it becomes a child, as
    // a list's slot.
    GameObject& object = Create("Button", parent ? &parent->GetTransform() : nullptr);
    auto& image = Create("Image", &object.GetTransform()).AddComponent<engine::uikit::Image>();
    GameObject& selected = Create("Selected", &object.GetTransform());
    auto& label = Create("Label", &object.GetTransform()).AddComponent<engine::uikit::Text>();
    auto& button = object.AddComponent<T>();
    button.SetParts(&image, &selected, &label);
    return button;
  }

  // 150 coins, and sword_01 (a picture) in the catalogue, on a save store of the test's own.
  void StartInventory() {
    // An item is a record whose id is an attribute. It is added first with its default value and
    // then set through the record.
    auto sword = std::make_shared<economy::ItemData>();
    Add(*sword, std::make_shared<IdAttribute>());
    sword->GetAttribute<StaticsTag, IdAttribute>()->SetValue("sword_01");
    Add(*sword, std::make_shared<SpriteAttribute>(swordPicture));
    auto coins = std::make_shared<economy::ItemData>();
    Add(*coins, std::make_shared<IdAttribute>());
    coins->GetAttribute<StaticsTag, IdAttribute>()->SetValue("Coins");
    Add(*coins, std::make_shared<SpriteAttribute>(coinPicture));
    items = std::make_shared<economy::ItemsManager>(
        std::make_shared<economy::ItemsConfig>(std::vector<std::shared_ptr<SerializedData>>{coins, sword}));
    inventory = std::make_shared<economy::InventoryManager>();
    // The inventory needs its configuration, catalogue and database before Initialize, which
    // brings in the starting 150 coins.
    inventory->Construct(
        std::make_shared<economy::InventoryConfig>("Inventory", std::vector<economy::ItemParameters>{{"Coins", 150}}),
        items, std::make_shared<persistence::DatabaseManager>(engine::DataDirectory{saves.Path()}));
    inventory->Initialize();
  }

  // An equipment piece of the sword: available or not, owned or not, new or not, level 3, 100 coins.
  std::shared_ptr<equipment::SwordData> Piece(bool available, bool unlocked, bool isNew) {
    auto piece = std::make_shared<equipment::SwordData>();
    // Matches the id of the catalogue's sword; through it the button finds the picture, which the
    // piece itself does not hold.
    Add(*piece, std::make_shared<ItemAttribute>(std::string("sword_01")));
    Add(*piece, std::make_shared<LevelThree>());
    Add(*piece, std::make_shared<economy::PriceAttribute>(std::make_shared<economy::ItemPrice>("Coins", 100)));
    if (available) Add<AvailableStatusAttribute>(*piece);
    if (unlocked) Add<UnlockedStatusAttribute>(*piece);
    if (isNew) Add<NoveltyStatusAttribute>(*piece);
    return piece;
  }

  // Adds price, level and novelty parts to a plain list button. Construct gives it the catalogue
  // and must come before a record is shown.
  EquipmentButton& MakeEquipmentButton(GameObject* parent = nullptr) {
    auto& button = MakeButton<EquipmentButton>(parent);
    GameObject& object = button.GetGameObject();
    auto& pricer = Create("Price", &object.GetTransform()).AddComponent<ItemPricer>();
    pricer.Construct(inventory);
    auto& level = Create("Level", &object.GetTransform()).AddComponent<engine::uikit::Text>();
    GameObject& novelty = Create("New", &object.GetTransform());
    button.SetEquipmentParts(&pricer, &level, &novelty, available, notAvailable);
    button.Construct(items);
    return button;
  }

  // Looks at the object's own flag, so a hidden parent does not count. A null part counts as not
  // shown.
  static bool Shown(engine::Component* part) { return part && part->GetGameObject().ActiveSelf(); }
  static bool Shown(GameObject* object) { return object && object->ActiveSelf(); }

  engine::TemporaryDirectory saves{"ragduel-datatables"};
  std::shared_ptr<engine::render::Sprite> swordPicture = std::make_shared<engine::render::Sprite>();
  std::shared_ptr<engine::render::Sprite> coinPicture = std::make_shared<engine::render::Sprite>();
  std::shared_ptr<economy::ItemsManager> items;
  std::shared_ptr<economy::InventoryManager> inventory;
  // The tints for pieces that can and cannot be had; they only need to differ for the checks to
  // tell them apart.
  const engine::render::Color available{1.0f, 1.0f, 1.0f, 1.0f}, notAvailable{0.3f, 0.3f, 0.3f, 1.0f};
};

// One button is given four records in turn: a selected colour, none, a plain colour and a text
// record. It must follow only the one it shows now.
TEST_F(DatatablesTest, AButtonShowsItsRecordFollowsItsSelectionAndForgetsTheLastRecord) {
  auto& button = MakeButton();
  auto red = std::make_shared<customization::HairColorCustomizationData>();
  const engine::render::Color redColor{0.8f, 0.1f, 0.1f, 1.0f};
  Add(*red, std::make_shared<ColorAttribute>(redColor));
  Add(*red, std::make_shared<NameAttribute>());
  red->GetAttribute<StaticsTag, NameAttribute>()->SetValue("Red");
  Add<SelectedStatusAttribute>(*red);
  std::vector<std::string> heard;
  // Subscribed before the first record is shown, so the "selected" raised by Initialize is heard
  // as well.
  button.OnSelected().Subscribe([&](ISelectable&) { heard.push_back("selected"); });
  button.OnDeselected().Subscribe([&](ISelectable&) { heard.push_back("deselected"); });

  button.Initialize(red);
  EXPECT_EQ(button.GetImage()->GetColor(), redColor);
  EXPECT_EQ(button.GetGameObject().GetComponentInChildren<engine::uikit::Text>()->GetText(), "Red");
  EXPECT_TRUE(button.LooksSelected());
  Remove<SelectedStatusAttribute>(*red);
  EXPECT_FALSE(button.LooksSelected());
  Add<SelectedStatusAttribute>(*red);
  EXPECT_TRUE(button.LooksSelected());
  // The first comes from showing a record that is already selected, the other two from removing
  // and adding its status.
  EXPECT_EQ(heard, (std::vector<std::string>{"selected", "deselected", "selected"}));

  // A slot left without a record hides; given one again it shows, and the old one is not heard.
  button.Initialize(nullptr);
  EXPECT_FALSE(button.GetGameObject().ActiveSelf());
  auto plain = std::make_shared<customization::HairColorCustomizationData>();
  button.Initialize(plain);
  EXPECT_TRUE(button.GetGameObject().ActiveSelf());
  // The red record was still selected when it was replaced, so the look must be taken from the new
  // record and not carried over.
  EXPECT_FALSE(button.LooksSelected());
  heard.clear();
  // If the button still followed the red record, this would raise "deselected".
  Remove<SelectedStatusAttribute>(*red);
  EXPECT_TRUE(heard.empty());

  // A record that holds no attributes shows nothing and is not followed.
  button.Initialize(std::make_shared<StringData>());
  EXPECT_TRUE(button.GetGameObject().ActiveSelf());
  EXPECT_TRUE(heard.empty());
}

struct PieceCase {
  const char* name;
  // How the piece stands: the input of the case.
  bool available, unlocked, isNew;
  // What must follow: which parts are visible, and whether a tap hands the record on.
  bool pricer, level, novelty, tapHeard;
};

class EquipmentButtonTest : public DatatablesTest, public ::testing::WithParamInterface<PieceCase> {};

// Checks each part at first sight, then changes the piece under the button to see that the parts
// follow without another Initialize.
TEST_P(EquipmentButtonTest, ShowsPriceLevelAndNoveltyAsThePieceStands) {
  const PieceCase& c = GetParam();
  StartInventory();
  auto& button = MakeEquipmentButton();
  auto piece = Piece(c.available, c.unlocked, c.isNew);
  button.Initialize(piece);
  EXPECT_EQ(button.GetImage()->GetSprite(), swordPicture) << "the item's picture";
  // Only availability picks the tint; owning the piece plays no part.
  EXPECT_EQ(button.GetImage()->GetColor(), c.available ? available : notAvailable);
  EXPECT_EQ(Shown(button.Pricer()), c.pricer);
  EXPECT_EQ(Shown(button.LevelText()), c.level);
  // The text is set even in the cases where the label is hidden.
  EXPECT_EQ(button.LevelText()->GetText(), "Level 3");
  EXPECT_EQ(Shown(button.NoveltyStatusObject()), c.novelty);
  int heard = 0;
  button.OnDataProvide().Subscribe([&](const DataRecord& data) {
    EXPECT_EQ(data, piece);
    ++heard;
  });
  // A piece that is for sale is passed on too, although it is not owned; only the unavailable one
  // is not.
  button.PointerClick(input::InputData());
  EXPECT_EQ(heard, c.tapHeard ? 1 : 0);

  // Bought and worn while shown: the price and the novelty mark go.
  Add<UnlockedStatusAttribute>(*piece);
  Remove<NoveltyStatusAttribute>(*piece);
  EXPECT_FALSE(Shown(button.Pricer()));
  EXPECT_FALSE(Shown(button.NoveltyStatusObject()));
}

// The first three flags are available, unlocked and new; the last four are price, level, novelty
// and tap. The level label shows only for the piece that is out of reach, and the price only for
// the available one that is not owned.
INSTANTIATE_TEST_SUITE_P(Pieces, EquipmentButtonTest,
                         ::testing::Values(PieceCase{"ForSale", true, false, true, true, false, true, true},
                                           PieceCase{"Owned", true, true, false, false, false, false, true},
                                           PieceCase{"OutOfReach", false, false, false, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three slots and two records: the records go to the slots in order and the third slot hides.
TEST_F(DatatablesTest, AListFillsItsSlotsInOrderHidesTheRestAndForwardsWhileEnabled) {
  GameObject& object = Create("List");
  std::vector<DatatableUiElement*> slots;
  // The slots are children of the list's object, so disabling that object affects them all.
  for (int i = 0; i < 3; ++i) slots.push_back(&MakeButton(&object));
  auto& list =
      object.AddComponent<StaticDatatableUiElementsController>(typeid(customization::HairShapeCustomizationData));
  list.SetSlots(slots);
  const DataRecords records{std::make_shared<customization::HairShapeCustomizationData>(),
                            std::make_shared<customization::HairShapeCustomizationData>()};
  list.Initialize(records);
  EXPECT_EQ(slots[0]->Data(), records[0]);
  EXPECT_EQ(slots[1]->Data(), records[1]);
  EXPECT_FALSE(slots[2]->GetGameObject().ActiveSelf()) << "more slots than records";
  EXPECT_EQ(list.Datas(), records);

  std::vector<DataRecord> heard;
  list.OnDataProvide().Subscribe([&](const DataRecord& data) { heard.push_back(data); });
  slots[1]->PointerClick(input::InputData());
  // Only the tapped slot's record arrives, and once.
  EXPECT_EQ(heard, std::vector<DataRecord>{records[1]});
  object.SetActive(false);
  // The slot is clicked directly although its list is off, so the count of 1 shows that the list
  // itself stopped forwarding.
  slots[0]->PointerClick(input::InputData());
  EXPECT_EQ(heard.size(), 1u) << "a disabled list forwards nothing";
}

// The marker is shared by all listed pieces, so removing one novelty status must lead to a look at
// the others before it hides.
TEST_F(DatatablesTest, TheListsNoveltyMarkerStaysWhileAnyListedPieceIsNew) {
  StartInventory();
  GameObject& object = Create("List");
  GameObject& marker = Create("New", &object.GetTransform());
  marker.SetActive(false);
  std::vector<DatatableUiElement*> slots{&MakeEquipmentButton(&object), &MakeEquipmentButton(&object),
                                         &MakeEquipmentButton(&object)};
  auto& list = object.AddComponent<EquipmentsDatatableUiElementsController>(typeid(equipment::SwordData));
  list.SetSlots(slots);
  list.SetNoveltyStatusObject(&marker);
  auto first = Piece(true, false, true), second = Piece(true, false, true), old = Piece(true, true, false);
  // Two new pieces and an old one: the marker goes only when the second of the new ones is seen.
  list.Initialize({first, second, old});
  EXPECT_TRUE(marker.ActiveSelf());
  Remove<NoveltyStatusAttribute>(*first);
  EXPECT_TRUE(marker.ActiveSelf()) << "the second piece is still new";
  Remove<NoveltyStatusAttribute>(*second);
  EXPECT_FALSE(marker.ActiveSelf());

  Add<NoveltyStatusAttribute>(*first);
  // Fewer records than slots again; the marker must follow the records now listed.
  list.Initialize({first});
  EXPECT_TRUE(marker.ActiveSelf());
  list.Initialize({old});
  EXPECT_FALSE(marker.ActiveSelf()) << "a reused list keeps no marker of what it showed before";
}

// Showing a record writes its text into the input field, which must not count as an edit. The list
// of heard values at the end holds "Brakk" alone, so neither Initialize raised anything.
TEST_F(DatatablesTest, ANameFieldEditsItsRecordAndRaisesItOnEveryChangeButNotWhenShown) {
  GameObject& object = Create("Field");
  auto& text = Create("Text", &object.GetTransform()).AddComponent<engine::uikit::Text>();
  auto& input = object.AddComponent<engine::uikit::InputField>();
  input.SetTextComponent(&text);
  auto& field = object.AddComponent<DatatableField>();
  field.SetInputField(&input);
  std::vector<std::string> heard;
  field.OnDataProvide().Subscribe(
      [&](const DataRecord& data) { heard.push_back(std::static_pointer_cast<StringData>(data)->Value()); });
  auto name = std::make_shared<customization::NameCustomizationData>();
  name->SetValue("Player");
  field.Initialize(name);
  EXPECT_EQ(input.GetText(), "Player");
  // The second record has no text to edit and is refused, so the field stays tied to the name.
  field.Initialize(std::make_shared<customization::HairShapeCustomizationData>());
  EXPECT_EQ(field.Data(), name) << "only a text record";
  input.SetText("Brakk");
  EXPECT_EQ(name->Value(), "Brakk");
  EXPECT_EQ(heard, std::vector<std::string>{"Brakk"});
}

// Covers the counter's three phases: waiting for injection, following, and catching up after being
// disabled.
TEST_F(DatatablesTest, TheCounterWaitsForItsInventoryThenFollowsTheAmount) {
  StartInventory();
  GameObject& object = Create("Counter");
  auto& count = Create("Count", &object.GetTransform()).AddComponent<engine::uikit::Text>();
  auto& icon = Create("Icon", &object.GetTransform()).AddComponent<engine::uikit::Image>();
  auto& counter = object.AddComponent<ItemCounter>();
  counter.SetView(&count, &icon, "Coins");
  // Several frames without an inventory must pass without an error and leave the label untouched.
  Tick(3);
  EXPECT_EQ(count.GetText(), "") << "not injected yet";
  counter.Construct(inventory);
  Tick();
  EXPECT_EQ(count.GetText(), "150");
  EXPECT_EQ(icon.GetSprite(), coinPicture);
  // 150 and 25 make 175, and the label changes at once, without a Tick.
  inventory->AddItem("Coins", 25);
  EXPECT_EQ(count.GetText(), "175");
  object.SetActive(false);
  // Leaves 100 coins, but the label keeps 175 while the counter is disabled.
  inventory->RemoveItem("Coins", 75);
  EXPECT_EQ(count.GetText(), "175") << "disabled: not following";
  object.SetActive(true);
  // Enabled again, the counter reads the present amount and not just later changes.
  Tick();
  EXPECT_EQ(count.GetText(), "100");
}

// The bar is given a key instead of a holder. It looks the holder up in the registry and moves
// over when another is stored under that key.
TEST_F(DatatablesTest, TheBarFindsItsHolderInTheRegistryAndFollowsTheNextOne) {
  class Fighter : public engine::Component, public AttributableContainer {};
  auto withStamina = [&](const char* name, float value) -> Fighter& {
    auto& fighter = Create(name).AddComponent<Fighter>();
    // The maximum is 200 for both fighters, so the progress is the value divided by 200.
    fighter.AddAttribute<CharacteristicsTag, IAttribute>(nullptr, std::make_shared<Gauge>(value, 200.0f));
    return fighter;
  };
  persistence::DataManager data;
  Fighter& first = withStamina("First", 50.0f);
  data.SetData<IAttributable>("Player", &first);
  GameObject& object = Create("Bar");
  auto& fill = Create("Fill", &object.GetTransform()).AddComponent<engine::uikit::Image>();
  // Starts empty, so that any early fill would show while the bar waits.
  fill.SetFillAmount(0.0f);
  auto& marker = Create("Marker", &object.GetTransform()).AddComponent<engine::uikit::RectTransform>();
  // The height of 7 is there to prove that the bar moves the marker sideways only.
  marker.SetAnchoredPosition({0.0f, 7.0f});
  auto& bar = object.AddComponent<AttributeStatProgress>();
  bar.SetProgressImage(&fill);
  // The null holder makes the bar use the key "Player". The empty gauge only tells which attribute
  // to look for; its own zeros are not shown.
  bar.SetSource(nullptr, std::make_shared<CharacteristicsTag>(), std::make_shared<Gauge>(0.0f, 0.0f), "Player");
  bar.SetThreshold(&marker, 400.0f);
  Tick(2);
  EXPECT_EQ(bar.Progress(), 0.0f) << "waits for its injection";
  bar.Construct(data);
  Tick();
  // 50 of 200.
  EXPECT_FLOAT_EQ(bar.Progress(), 0.25f);
  // A quarter of the length 400 puts the marker at x 100.
  EXPECT_EQ(marker.AnchoredPosition(), engine::Vec2(100.0f, 7.0f));
  first.GetAttribute<CharacteristicsTag, Gauge>()->SetValue(100.0f);
  // 100 of 200, followed at once without a Tick.
  EXPECT_FLOAT_EQ(bar.Progress(), 0.5f);

  Fighter& second = withStamina("Second", 150.0f);
  data.SetData<IAttributable>("Player", &second);
  // Storing the second fighter under the same key is enough to switch: 150 of 200.
  EXPECT_FLOAT_EQ(bar.Progress(), 0.75f);
  // Would drop the bar to 0 if the first fighter were still followed.
  first.GetAttribute<CharacteristicsTag, Gauge>()->SetValue(0.0f);
  EXPECT_FLOAT_EQ(bar.Progress(), 0.75f) << "the first holder is not heard any more";
}

// Tells "not injected yet" from "injected without a manager": the first leaves the mark alone, the
// second hides it.
TEST_F(DatatablesTest, TheNoveltyPanelWaitsForItsManagerAndShowsNothingWithoutOne) {
  GameObject& object = Create("Panel");
  GameObject& mark = Create("New", &object.GetTransform());
  // The mark starts visible, so that hiding it is a change the test can see.
  mark.SetActive(true);
  auto& panel = object.AddComponent<EquipmentsNoveltyPanel>();
  panel.SetNoveltyStatusObject(&mark);
  Tick(3);
  EXPECT_TRUE(mark.ActiveSelf()) << "untouched until injected";
  // Null counts as an answer and ends the wait; the next frame then updates the mark.
  panel.Construct(nullptr);
  Tick();
  EXPECT_FALSE(mark.ActiveSelf()) << "no manager: nothing is new";
}

}  // namespace
}  // namespace ragduel::ui
