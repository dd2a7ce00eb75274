#include "app/ScreenPreview.h"

#include "app/GameScope.h"
#include "app/Startup.h"
#include "attributes/ItemAttributes.h"
#include "attributes/Tags.h"
#include "economy/ItemPrice.h"
#include "economy/PriceAttribute.h"
#include "equipment/EquipmentsDatas.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Text.h"
#include "loading/LoadingScreen.h"
#include "ui/UiElementTypes.h"
#include "ui/UiManager.h"
#include "ui/screens/EquipmentScreen.h"
#include "ui/screens/Screens.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Indicators.h"

namespace ragduel::app {

engine::Result<std::unique_ptr<ScreenPreview>> ScreenPreview::Create(engine::Application& application,
                                                                     const std::string& className) {
  const auto type = ui::UiElementTypes::Find(className);
  if (!type) {
    std::string known;
    for (const std::string& name : ui::UiElementTypes::Names()) known += (known.empty() ? "" : ", ") + name;
    return engine::Error{"--screen: \"" + className + "\" is not a UI element class (known: " + known + ")"};
  }
  return std::unique_ptr<ScreenPreview>(new ScreenPreview(application, *type));
}

ScreenPreview::ScreenPreview(engine::Application& application, std::type_index type)
    : _application(application), _type(type) {
  _application.AddSystem(*this);
}

ScreenPreview::~ScreenPreview() { _application.RemoveSystem(*this); }

void ScreenPreview::PreFrame() {
  if (_shown) return;
  if (_show) {
    if (!_show->IsDone()) return;
    if (!_show->IsFaulted() && _show->Result()) {
      _shown = _show->Result();
      FillSampleData(*_shown);
    }
    _show.reset();
    return;
  }
  GameScope* scope = FindGameScope(_application.Scenes());
  engine::di::Container* container = scope ? scope->Container() : nullptr;
  auto manager = container ? container->TryResolve<ui::UiManager>() : nullptr;
  if (!manager || manager->ContainsUiElement<loading::LoadingScreen>()) return;
  _show = manager->ShowUiElement<ui::UiElement>(_type);
}

void FillSampleData(ui::UiElement& element) {
  if (auto* levels = dynamic_cast<ui::LevelsScreen*>(&element)) {
    levels->SetLocationName("Meadow");  // the first page's place, with its picture
    levels->SetActivePreviousPageLevelsButton(false);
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
  }
}

}  // namespace ragduel::app
