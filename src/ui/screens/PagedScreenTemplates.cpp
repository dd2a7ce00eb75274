// The templates of the paged screens ("ui/EquipmentsScreen", "ui/CustomizationScreen"). Both sit
// in a panel on the left of the central 1400 units, so the lobby fighter stays in view on the
// right while pieces are tried on and looks are chosen; tabs run along the panel's top with the
// close control in its corner. Page 0 shows with its tab selected.
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/Tags.h"
#include "customization/CustomizationDatas.h"
#include "economy/InventoryManager.h"
#include "economy/ItemsManager.h"
#include "engine/assets/TemplateBuilders.h"
#include "equipment/EquipmentsDatas.h"
#include "equipment/EquipmentsManager.h"
#include "ui/ScreenAnimations.h"
#include "ui/screens/PagedScreens.h"
#include "ui/screens/TemplateParts.h"
#include "ui/style/ItemPictures.h"
#include "ui/widgets/Datatables.h"
#include "ui/widgets/Indicators.h"
#include "ui/widgets/StatePanels.h"

namespace ragduel::ui {

namespace {

using namespace templates;
using engine::uikit::Alignment;
using engine::uikit::InputField;

// Around the screen's centre the panel spans x from -300 - 390 = -690 to -300 + 390 = 90, just
// inside the left edge, -700, of the central 1400 units.
constexpr Vec2 PanelSize{780.0f, 1000.0f};
constexpr Vec2 PanelPosition{-300.0f, 0.0f};
// Tabs start 24 units down and are 100 high, so they end at 124 and leave 26 units above the first
// row.
constexpr float PageTop = 150.0f;  // below the tabs

// A tab: its face (tinted while selected, or carrying a tinted picture) and its label.
MenuButton& Tab(Scene& scene, Transform& panel, const std::string& name, const std::string& label, float x, float width,
                const std::string& picture) {
  GameObject& object = style::At(scene, panel, "Tab" + name, TopLeft, {width, 100.0f}, {x, 24.0f});
  auto& face = style::Panel(object, palette::Neutral, style::ButtonRadius);
  GameObject& selected =
      style::At(scene, object.GetTransform(), "Selected", Bottom, {width - 24.0f, 8.0f}, {0.0f, -6.0f});
  // Takes no pointer hits, so a click on the bar still reaches the tab's face. The other
  // decorative parts in these templates are set up the same way.
  style::Panel(selected, palette::Accent, 4).SetRaycastTarget(false);
  auto& tab = object.AddComponent<MenuButton>();
  tab.SetSelectedStateObject(&selected);
  // The label is drawn just when there is no picture; a label given along with a picture is
  // ignored. A text tab passes its own face as the icon, so selection tints the whole tab.
  if (picture.empty()) {
    style::Label(style::Fill(scene, object.GetTransform(), "Label", 8.0f), label, type::Caption);
    tab.SetIcon(&face, palette::Selected, palette::Neutral);
  } else {
    GameObject& icon = style::At(scene, object.GetTransform(), "Icon", Top, {70.0f, 70.0f}, {0.0f, 12.0f});
    auto& image = icon.AddComponent<Image>();
    image.SetSprite(style::ItemPicture(picture));
    image.SetRaycastTarget(false);
    tab.SetIcon(&image, palette::Accent, palette::TextDim);
  }
  return tab;
}

// Pages fill the whole panel and lie on top of one another, so one at a time may be active. Their
// rows must start at PageTop or lower to stay clear of the tabs.
GameObject& Page(Scene& scene, Transform& panel, const std::string& name) {
  GameObject& page = style::Fill(scene, panel, "Page" + name);
  return page;
}

// Selects the first tab and shows the first page only.
void StartOnFirstPage(const PagedScreenParts& parts) {
  // Tabs and pages are matched by position: button i belongs to page i. Both vectors must
  // therefore be filled in the same order and hold no null pointers.
  for (std::size_t i = 0; i < parts.menuButtons.size(); ++i) {
    if (i == 0)
      parts.menuButtons[i]->Select();
    else
      parts.menuButtons[i]->Deselect();
  }
  for (std::size_t i = 0; i < parts.contentObjects.size(); ++i) parts.contentObjects[i]->SetActive(i == 0);
}

// The selected look of a list button: a gold rim around a lighter face (shown by Select()).
GameObject& SelectedRim(Scene& scene, GameObject& button) {
  // Both callers create the rim before the picture and labels, so that it lies beneath them; it
  // fills the whole button and would cover them otherwise.
  GameObject& selected = style::Fill(scene, button.GetTransform(), "Selected");
  style::Panel(selected, palette::Accent, style::ButtonRadius).SetRaycastTarget(false);
  // Inset by 5 units on each side, which leaves that much of the accent panel visible as the rim.
  // The smaller radius keeps the inner corners in line with the outer ones.
  style::Panel(style::Fill(scene, selected.GetTransform(), "Inner", 5.0f), palette::Selected, style::ButtonRadius - 4)
      .SetRaycastTarget(false);
  return selected;
}

// One piece of the shop: its picture, a selected rim, the novelty mark, the price strip or the
// level it needs.
EquipmentButton& PieceButton(Scene& scene, Transform& row, int index, float x) {
  // Object names count from one: index 0 gives "Piece1".
  GameObject& object =
      style::At(scene, row, "Piece" + std::to_string(index + 1), {0.0f, 0.5f}, {170.0f, 150.0f}, {x, 0.0f});
  style::Panel(object, palette::Neutral, style::ButtonRadius);
  GameObject& selected = SelectedRim(scene, object);
  GameObject& picture = style::At(scene, object.GetTransform(), "Picture", Top, {96.0f, 96.0f}, {0.0f, 6.0f});
  auto& image = picture.AddComponent<Image>();
  image.SetRaycastTarget(false);
  GameObject& novelty = style::At(scene, object.GetTransform(), "New", TopRight, {64.0f, 30.0f}, {-6.0f, 6.0f});
  style::Panel(novelty, palette::Accent, 12).SetRaycastTarget(false);
  style::Label(style::Fill(scene, novelty.GetTransform(), "Label"), "NEW", 20, palette::TextDark);
  GameObject& price = style::At(scene, object.GetTransform(), "Price", Bottom, {160.0f, 40.0f}, {0.0f, -4.0f});
  style::IconImage(style::At(scene, price.GetTransform(), "Coin", {0.0f, 0.5f}, {34.0f, 34.0f}, {14.0f, 0.0f}),
                   Icon::Coin);
  auto& priceText =
      style::Label(style::At(scene, price.GetTransform(), "PriceText", {1.0f, 0.5f}, {106.0f, 40.0f}, {-8.0f, 0.0f}),
                   "", type::Caption, palette::Text, Alignment::MiddleLeft);
  // The price text is created empty and handed to the pricer, which gets one colour for a price
  // within the player's means and one for a price beyond them.
  auto& pricer = price.AddComponent<ItemPricer>();
  pricer.SetView(&priceText, "", palette::Affordable, palette::Unaffordable);
  // Has the same anchor, size and offset as the price strip, because the two stand in for each
  // other in one place.
  auto& level = style::Label(style::At(scene, object.GetTransform(), "Level", Bottom, {160.0f, 40.0f}, {0.0f, -4.0f}),
                             "", 26, palette::TextDim);
  auto& button = object.AddComponent<EquipmentButton>();
  button.SetParts(&image, &selected);
  button.SetEquipmentParts(&pricer, &level, &novelty, palette::Text, {0.25f, 0.27f, 0.32f, 1.0f});
  // The rim is built active, so it is switched off here to start unselected; the button already
  // holds the pointer it needs to show it.
  selected.SetActive(false);
  return button;
}

// A row of three pieces of one class with its name and its own novelty mark.
void PieceRow(Scene& scene, Transform& page, PagedScreenParts& parts, std::type_index type, const std::string& label,
              int row) {
  // Rows are 150 high and start every 162 units, leaving gaps of 12. Row 4 starts at 150 + 4 * 162
  // = 798 and ends at 948, inside the panel's height of 1000.
  GameObject& object = style::At(scene, page, label + "Row", TopLeft, {720.0f, 150.0f},
                                 {30.0f, PageTop + static_cast<float>(row) * 162.0f});
  style::Label(style::At(scene, object.GetTransform(), "Label", {0.0f, 0.5f}, {160.0f, 60.0f}), label, type::Caption,
               palette::TextDim, Alignment::MiddleLeft);
  // Offsets grow downwards, so -38 puts the mark above the row's middle, at the upper edge of the
  // 60-high label.
  GameObject& marker = style::At(scene, object.GetTransform(), "New", {0.0f, 0.5f}, {16.0f, 16.0f}, {0.0f, -38.0f});
  style::Panel(marker, palette::Accent, 8).SetRaycastTarget(false);
  marker.SetActive(false);
  std::vector<DatatableUiElement*> slots;
  // Pieces are 170 wide and start every 182 units, at 170, 352 and 534; the last ends at 704 of
  // the row's 720. The first 160 units belong to the label.
  for (int i = 0; i < 3; ++i)
    slots.push_back(&PieceButton(scene, object.GetTransform(), i, 170.0f + static_cast<float>(i) * 182.0f));
  auto& list = object.AddComponent<EquipmentsDatatableUiElementsController>(type);
  list.SetSlots(slots);
  list.SetNoveltyStatusObject(&marker);
  // Lists of all pages go into this one vector in the order they are built; it does not record
  // which page a list is on.
  parts.lists.push_back(&list);
}

// The lobby fighter's totals while pieces are tried on, at the bottom right, clear of the panel.
// "Player" is the id under which the lobby announces its fighter (the equipment configuration's
// attributable key).
void FighterStats(Scene& scene, Transform& at) {
  GameObject& panel = style::At(scene, at, "FighterStats", {1.0f, 1.0f}, {580.0f, 250.0f}, {-30.0f, -30.0f});
  style::Panel(panel, {palette::Panel.r, palette::Panel.g, palette::Panel.b, 0.9f}).SetRaycastTarget(false);
  Transform& body = style::Fill(scene, panel.GetTransform(), "Rows", 10.0f).GetTransform();
  style::Label(style::At(scene, body, "Title", TopLeft, {560.0f, 50.0f}), "Your fighter", type::Caption,
               palette::Accent, Alignment::MiddleLeft);
  // The attributes built here tell SetSource which stat a row follows; they are not given any
  // values.
  const std::vector<std::tuple<const char*, const char*, std::shared_ptr<attributes::IAttribute>>> stats{
      {"AttackTotal", "Attack", std::make_shared<attributes::AttackAttribute>()},
      {"DefenceTotal", "Defence", std::make_shared<attributes::DefenseAttribute>()},
      {"WeightTotal", "Weight", std::make_shared<attributes::WeightAttribute>()}};
  // The title takes the first 50 units, and the three rows then start at 55, 115 and 175.
  float y = 55.0f;
  for (const auto& [name, label, attribute] : stats) {
    StatRow<AttributeStatProgress>(scene, body, name, label, y)
        .SetSource(nullptr, std::make_shared<attributes::CharacteristicsTag>(), attribute, "Player");
    y += 60.0f;
  }
}

GameObject& BuildEquipmentsScreen(Scene& scene, Transform* parent, const engine::json::Json&) {
  // Set by ScreenRoot through its last argument, so it may be used from the next statement on.
  GameObject* root = nullptr;
  // The clear background keeps the lobby visible around the panel.
  auto& screen = ScreenRoot<EquipmentsScreen>(scene, parent, "EquipmentsScreen", render::Color::Clear(), root);
  GameObject& panel = style::Dialog(scene, root->GetTransform(), "Panel", PanelSize, PanelPosition);
  Transform& at = panel.GetTransform();
  PagedScreenParts parts;
  struct PageRows {
    const char* name;
    const char* picture;
    std::vector<std::pair<std::type_index, const char*>> rows;
  };
  // The order here is the order of the tabs, and inside an entry the order of the rows from top to
  // bottom. Five rows are the limit for a page: a sixth would start at 150 + 5 * 162 = 960 and run
  // past the panel's bottom edge.
  const std::vector<PageRows> pages{
      {"OneHanded",
       "sword",
       {{typeid(equipment::SwordData), "Swords"},
        {typeid(equipment::AxeData), "Axes"},
        {typeid(equipment::DaggerData), "Daggers"},
        {typeid(equipment::HammerData), "Hammers"},
        {typeid(equipment::MaceData), "Maces"}}},
      {"TwoHanded",
       "greatsword",
       {{typeid(equipment::SwordTwoHandedData), "Greatswords"}, {typeid(equipment::SpearData), "Spears"}}},
      {"Shields", "shield", {{typeid(equipment::ShieldData), "Shields"}}},
      {"Armour",
       "helmet",
       {{typeid(equipment::HelmetData), "Helmets"},
        {typeid(equipment::ArmorData), "Armour"},
        {typeid(equipment::GlovesData), "Gloves"},
        {typeid(equipment::PantsData), "Trousers"},
        {typeid(equipment::BootsData), "Boots"}}},
  };
  // Tabs are 150 wide and start every 160 units, at 24, 184, 344 and 504, so the last ends at 654.
  // The close button covers 660 to 756 of the panel's 780 units, so a fifth tab of this width
  // would run into it.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    parts.menuButtons.push_back(
        &Tab(scene, at, pages[i].name, "", 24.0f + static_cast<float>(i) * 160.0f, 150.0f, pages[i].picture));
    GameObject& page = Page(scene, at, pages[i].name);
    for (std::size_t row = 0; row < pages[i].rows.size(); ++row)
      PieceRow(scene, page.GetTransform(), parts, pages[i].rows[row].first, pages[i].rows[row].second,
               static_cast<int>(row));
    parts.contentObjects.push_back(&page);
  }
  parts.hideButton = &IconButton(scene, at, "HideButton", TopRight, 96.0f, {-24.0f, 26.0f}, Icon::Close, palette::Stop);
  // Attached to the root and not to the panel, so it sits in the corner of the whole screen and
  // stays visible whichever page is open. The same goes for the fighter's totals.
  CoinsCounter(scene, root->GetTransform(), TopRight, {-30.0f, 30.0f});
  FighterStats(scene, root->GetTransform());
  // Needs the complete vectors: a tab or page added after this call would keep whatever state it
  // was built with.
  StartOnFirstPage(parts);
  screen.SetParts(parts);
  AddScreenAnimations(screen);
  return *root;
}

// A choice: a swatch (tinted by a colour record), its name, and a selected rim.
DatatableButton& ChoiceButton(Scene& scene, Transform& row, int index, float x, Vec2 size) {
  // The 56 units down clear the row's 48-high label and leave 8 between them.
  GameObject& object = style::At(scene, row, "Choice" + std::to_string(index + 1), {0.0f, 0.0f}, size, {x, 56.0f});
  style::Panel(object, palette::Neutral, style::ButtonRadius);
  GameObject& selected = SelectedRim(scene, object);
  // The swatch's height follows from the button's. At 140 high the swatch is 84, running from 10
  // to 94, and the label below it starts at 140 - 4 - 40 = 96.
  GameObject& swatch =
      style::At(scene, object.GetTransform(), "Swatch", Top, {size.x - 40.0f, size.y - 56.0f}, {0.0f, 10.0f});
  auto& image = style::Panel(swatch, palette::Inset, 14);
  image.SetRaycastTarget(false);
  auto& label =
      style::Label(style::At(scene, object.GetTransform(), "Label", Bottom, {size.x - 8.0f, 40.0f}, {0.0f, -4.0f}), "",
                   26, palette::Text);
  auto& button = object.AddComponent<DatatableButton>();
  button.SetParts(&image, &selected, &label);
  selected.SetActive(false);
  return button;
}

// A labelled row of up to `count` choices of one record class.
void ChoiceRow(Scene& scene, Transform& page, PagedScreenParts& parts, std::type_index type, const std::string& label,
               float y, int count) {
  GameObject& object = style::At(scene, page, label + "Row", TopLeft, {720.0f, 200.0f}, {30.0f, y});
  style::Label(style::At(scene, object.GetTransform(), "Label", TopLeft, {700.0f, 48.0f}), label, type::Caption,
               palette::TextDim, Alignment::MiddleLeft);
  const float gap = 12.0f;
  // The gaps are taken off first and the rest is split evenly: five choices get (720 - 48) / 5 =
  // 134.4 units each, two get (720 - 12) / 2 = 354. The count must be at least 1, as it is the
  // divisor.
  const float width = (720.0f - gap * static_cast<float>(count - 1)) / static_cast<float>(count);
  std::vector<DatatableUiElement*> slots;
  // With five choices the last starts at 4 * 146.4 = 585.6 and ends at 720, the row's full width.
  // Rows of one or two choices use lower buttons, 110 units instead of 140.
  for (int i = 0; i < count; ++i)
    slots.push_back(&ChoiceButton(scene, object.GetTransform(), i, static_cast<float>(i) * (width + gap),
                                  {width, count > 2 ? 140.0f : 110.0f}));
  auto& list = object.AddComponent<StaticDatatableUiElementsController>(type);
  list.SetSlots(slots);
  parts.lists.push_back(&list);
}

// The fighter's name: a field that edits the name record.
void NameRow(Scene& scene, Transform& page, PagedScreenParts& parts) {
  GameObject& object = style::At(scene, page, "NameRow", TopLeft, {720.0f, 160.0f}, {30.0f, PageTop});
  style::Label(style::At(scene, object.GetTransform(), "Label", TopLeft, {700.0f, 48.0f}), "Name", type::Caption,
               palette::TextDim, Alignment::MiddleLeft);
  GameObject& fieldObject =
      style::At(scene, object.GetTransform(), "NameField", TopLeft, {720.0f, 100.0f}, {0.0f, 56.0f});
  // This panel is the field's target graphic, so its raycast target is not switched off as it is
  // for the decorative panels.
  auto& face = style::Panel(fieldObject, palette::Inset, style::ButtonRadius);
  auto& text = style::Label(style::Fill(scene, fieldObject.GetTransform(), "Text", 20.0f), "", type::Body,
                            palette::Text, Alignment::MiddleLeft);
  auto& field = fieldObject.AddComponent<InputField>();
  field.SetTargetGraphic(&face);
  field.SetTextComponent(&text);
  field.SetCharacterLimit(16);
  // Makes the input field a slot like the choice buttons, so the name goes through the same kind
  // of list controller, here with a single slot.
  auto& slot = fieldObject.AddComponent<DatatableField>();
  slot.SetInputField(&field);
  auto& list = object.AddComponent<StaticDatatableUiElementsController>(typeid(customization::NameCustomizationData));
  list.SetSlots({&slot});
  parts.lists.push_back(&list);
}

GameObject& BuildCustomizationScreen(Scene& scene, Transform* parent, const engine::json::Json&) {
  GameObject* root = nullptr;
  auto& screen = ScreenRoot<CustomizationScreen>(scene, parent, "CustomizationScreen", render::Color::Clear(), root);
  GameObject& panel = style::Dialog(scene, root->GetTransform(), "Panel", PanelSize, PanelPosition);
  Transform& at = panel.GetTransform();
  PagedScreenParts parts;
  // The first string names the tab and page objects, the second is the text on the tab. The empty
  // picture passed below selects the text form of Tab.
  const std::vector<std::pair<const char*, const char*>> tabs{
      {"Fighter", "Fighter"}, {"Face", "Face"}, {"Hair", "Hair"}, {"Beard", "Beard"}, {"Skin", "Skin"}};
  // Tabs are 120 wide and start every 126 units from 24, so the fifth starts at 528 and ends at
  // 648, just short of the close button at 660.
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    parts.menuButtons.push_back(
        &Tab(scene, at, tabs[i].first, tabs[i].second, 24.0f + static_cast<float>(i) * 126.0f, 120.0f, ""));
    parts.contentObjects.push_back(&Page(scene, at, tabs[i].first));
  }
  using namespace customization;
  // The page indexes used from here on follow the order of the tabs: 0 Fighter, 1 Face, 2 Hair, 3
  // Beard, 4 Skin. Reordering the tabs means changing these indexes too.
  Transform& fighter = parts.contentObjects[0]->GetTransform();
  NameRow(scene, fighter, parts);
  // The name row runs from 150 to 310, so this one, starting at 340, leaves 30 units between them.
  ChoiceRow(scene, fighter, parts, typeid(SexCustomizationData), "Sex", PageTop + 190.0f, 2);
  ChoiceRow(scene, parts.contentObjects[1]->GetTransform(), parts, typeid(FaceShapeCustomizationData), "Face", PageTop,
            5);
  ChoiceRow(scene, parts.contentObjects[2]->GetTransform(), parts, typeid(HairShapeCustomizationData), "Style", PageTop,
            5);
  // The style row above is 200 high and ends at 350; starting at 380 keeps the same 30 units of
  // space.
  ChoiceRow(scene, parts.contentObjects[2]->GetTransform(), parts, typeid(HairColorCustomizationData), "Colour",
            PageTop + 230.0f, 5);
  // The label also names the row object, so Hair and Beard each have a "StyleRow" and a
  // "ColourRow", kept apart by their parent page.
  ChoiceRow(scene, parts.contentObjects[3]->GetTransform(), parts, typeid(FacialHairShapeCustomizationData), "Style",
            PageTop, 5);
  ChoiceRow(scene, parts.contentObjects[3]->GetTransform(), parts, typeid(FacialHairColorCustomizationData), "Colour",
            PageTop + 230.0f, 5);
  ChoiceRow(scene, parts.contentObjects[4]->GetTransform(), parts, typeid(SkinColorCustomizationData), "Skin", PageTop,
            5);
  parts.hideButton = &IconButton(scene, at, "HideButton", TopRight, 96.0f, {-24.0f, 26.0f}, Icon::Close, palette::Stop);
  parts.applyButton =
      &MakeButton(scene, at, "ApplyButton", Bottom, {420.0f, 110.0f}, {0.0f, -40.0f}, "Done", palette::Go);
  // The button is handed to the screen inactive, so it stays out of sight until something
  // activates it.
  parts.applyButton->GetGameObject().SetActive(false);
  StartOnFirstPage(parts);
  screen.SetParts(parts);
  AddScreenAnimations(screen);
  return *root;
}

// The lambda runs during static initialization, so linking this object file into the program is
// enough to register both builders. The returned value merely gives the variable something to
// hold.
[[maybe_unused]] const bool TemplatesRegistered = [] {
  using engine::assets::TemplateBuilders;
  TemplateBuilders::Register("EquipmentsScreen", &BuildEquipmentsScreen);
  TemplateBuilders::Register("CustomizationScreen", &BuildCustomizationScreen);
  return true;
}();

}  // namespace

}  // namespace ragduel::ui
