/*
 * Shows one UI screen, picked by class name, over the running game and fills it with sample data.
 * Creation checks the name and registers the object as a frame system; from then on PreFrame moves
 * it along a step at a time: wait for the UI manager, start the show task, wait for that task,
 * then keep the element and fill it. The two members that hold the task and the shown element are
 * the whole state, so a frame after the screen is up does nothing. Filling goes by the element's
 * dynamic type and takes real records from the game's managers where the container has them.
 */
#include "app/ScreenPreview.h"

#include "app/GameScope.h"
#include "app/Startup.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/ItemAttributes.h"
#include "attributes/StatusAttributes.h"
#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"
#include "customization/CustomizationDatas.h"
#include "customization/CustomizationManager.h"
#include "economy/ItemPrice.h"
#include "economy/PriceAttribute.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Text.h"
#include "equipment/EquipmentsDatas.h"
#include "equipment/EquipmentsManager.h"
#include "loading/LoadingScreen.h"
#include "ui/UiElementTypes.h"
#include "ui/UiManager.h"
#include "ui/screens/EquipmentScreen.h"
#include "ui/screens/PagedScreens.h"
#include "ui/screens/Screens.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::app {

engine::Result<std::unique_ptr<ScreenPreview>> ScreenPreview::Create(engine::Application& application,
                                                                     const std::string& className) {
  // An unknown name is refused here, before anything is registered, with the accepted names joined
  // by commas in the message.
  const auto type = ui::UiElementTypes::Find(className);
  if (!type) {
    std::string known;
    for (const std::string& name : ui::UiElementTypes::Names()) known += (known.empty() ? "" : ", ") + name;
    return engine::Error{"--screen: \"" + className + "\" is not a UI element class (known: " + known + ")"};
  }
  // The constructor is private, so std::make_unique cannot call it; the new object goes straight
  // into its owner instead.
  return std::unique_ptr<ScreenPreview>(new ScreenPreview(application, *type));
}

ScreenPreview::ScreenPreview(engine::Application& application, std::type_index type)
    : _application(application), _type(type) {
  // The application is handed this very object, so the destructor has to take it out again before
  // the memory goes.
  _application.AddSystem(*this);
}

ScreenPreview::~ScreenPreview() { _application.RemoveSystem(*this); }

void ScreenPreview::PreFrame() {
  if (_shown) return;
  if (_show) {
    // The task is polled, never blocked on. If it faulted or gave no element, _shown stays empty,
    // and dropping the task makes the next frame ask the manager afresh.
    if (!_show->IsDone()) return;
    if (!_show->IsFaulted() && _show->Result()) {
      _shown = _show->Result();
      GameScope* scope = FindGameScope(_application.Scenes());
      FillSampleData(*_shown, scope ? scope->Container() : nullptr);
    }
    _show.reset();
    return;
  }
  GameScope* scope = FindGameScope(_application.Scenes());
  engine::di::Container* container = scope ? scope->Container() : nullptr;
  auto manager = container ? container->TryResolve<ui::UiManager>() : nullptr;
  // Until the manager exists and the loading screen is gone this returns without changing
  // anything, so the same test simply runs again next frame.
  if (!manager || manager->ContainsUiElement<loading::LoadingScreen>()) return;
  _show = manager->ShowUiElement<ui::UiElement>(_type);
}

namespace {

// The records the customization screen lists for the first sex's default look, the worn ones
// marked selected (as the customization flow marks them).
ui::DataRecords SampleLooks(const customization::CustomizationManager& manager) {
  const auto& defaults = manager.GetDefaultAttributes(nullptr);
  auto name = std::make_shared<customization::NameCustomizationData>();
  name->SetValue("Player");
  ui::DataRecords list{name};
  const attributes::IAttribute* sex = nullptr;
  // Only the dynamic type of this attribute is used below: it tells which sex the default look
  // has.
  for (const auto& choice : defaults)
    if (dynamic_cast<const attributes::SexAttribute*>(choice.get())) sex = choice.get();
  for (const auto& data : manager.GetCustomizationDatas()) {
    auto* record = dynamic_cast<attributes::IAttributable*>(data.get());
    if (!record) continue;
    auto recordSex = record->GetAttribute<attributes::StaticsTag, attributes::SexAttribute>();
    const bool isSexRecord = dynamic_cast<const customization::SexCustomizationData*>(data.get()) != nullptr;
    // Sex records are all kept, so that each sex can be chosen. Another record is kept only if it
    // carries a sex attribute of the same dynamic type as the default one; a record with no sex
    // attribute is left out.
    if (!isSexRecord && !(recordSex && sex && typeid(*recordSex) == typeid(*sex))) continue;
    auto id = record->GetAttribute<attributes::StaticsTag, attributes::IdAttribute>();
    bool worn = isSexRecord && recordSex && sex && typeid(*recordSex) == typeid(*sex);
    // Apart from the sex record, a record counts as worn when one of the default choices names its
    // id.
    for (const auto& choice : defaults)
      if (auto* chosen = dynamic_cast<const attributes::CustomizationAttribute*>(choice.get()))
        worn = worn || (id && chosen->Id() == id->Value());
    if (worn)
      record->AddAttribute<attributes::DynamicsTag, attributes::SelectedStatusAttribute>(
          nullptr, std::make_shared<attributes::SelectedStatusAttribute>());
    list.push_back(data);
  }
  return list;
}

}  // namespace

void FillSampleData(ui::UiElement& element, engine::di::Container* container) {
  if (auto* levels = dynamic_cast<ui::LevelsScreen*>(&element)) {
    levels->SetLocationName("Meadow");  // the first page's place, with its picture
    levels->SetActivePreviousPageLevelsButton(false);
    // Levels 1, 2 and 3 are passed with 3, 2 and 1 stars, level 4 is open with none, and from 5 on
    // they are locked. The array is read only for passed levels, so more buttons than entries do
    // no harm.
    const int stars[] = {3, 2, 1, 0};
    int id = 1;
    for (ui::LevelButton* button : levels->LevelButtons()) {
      const bool passed = id <= 3;
      button->Initialize(id, passed ? stars[id - 1] : 0, id <= 4, passed);
      ++id;
    }
  } else if (auto* victory = dynamic_cast<ui::VictoryScreen*>(&element)) {
    const auto& stars = victory->StarsSwitchableUiElements();
    for (std::size_t i = 0; i < stars.size() && i < 2; ++i) stars[i]->Activate();
    if (engine::GameObject* reward = victory->RewardObject()) reward->SetActive(true);
    if (engine::uikit::Text* text = victory->RewardText()) text->SetText("+150");
  } else if (auto* ad = dynamic_cast<ui::RewardedAdScreen*>(&element)) {
    ad->Begin(5.0f);
  } else if (auto* equipment = dynamic_cast<ui::EquipmentScreen*>(&element)) {
    // A bronze axe, not bought yet.
    auto axe = std::make_shared<equipment::AxeData>();
    axe->AddAttribute<attributes::StaticsTag, attributes::ItemAttribute>(
        nullptr, std::make_shared<attributes::ItemAttribute>(std::string("axe_02")));
    axe->AddAttribute<attributes::StaticsTag, economy::PriceAttribute>(
        nullptr, std::make_shared<economy::PriceAttribute>(std::make_shared<economy::ItemPrice>("Coins", 300)));
    equipment->Initialize(axe);
  } else if (auto* shop = dynamic_cast<ui::EquipmentsScreen*>(&element)) {
    auto manager = container ? container->TryResolve<equipment::EquipmentsManager>() : nullptr;
    ui::DataRecords records;
    // Without a manager the shop is still initialized, with an empty list.
    if (manager)
      for (const auto& [id, data] : manager->EquipmentsDatas()) records.push_back(data);
    shop->Initialize(records);
  } else if (auto* looks = dynamic_cast<ui::CustomizationScreen*>(&element)) {
    auto manager = container ? container->TryResolve<customization::CustomizationManager>() : nullptr;
    if (manager) looks->Initialize(SampleLooks(*manager));
    looks->EnableContent(2);  // the hair: a page with shapes and colours
  }
}

}  // namespace ragduel::app
