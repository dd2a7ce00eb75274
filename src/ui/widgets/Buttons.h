#pragma once
// The buttons of the screens.
//   Button       a UI element with a selected look: Select() shows the selected-state object and
//                raises OnSelected, Deselect() hides it and raises OnDeselected. Neither changes
//                IsSelected, which keeps what the template authored (whether it starts selected).
//   MenuButton   a tab: Select()/Deselect() also tint its icon with the selected/unselected colour.
//   LevelButton  one level of the levels page: its number, up to three stars, and one of three
//                looks (locked, open, passed). A tap raises OnLevelSelected with the level number
//                only while the level is available; each tap plays the matching sound, if any.
#include <cstdint>
#include <vector>

#include "attributes/ISelectable.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "ui/UiElement.h"
#include "ui/UiElementTypes.h"

namespace ragduel::audio {
class AudioPlayer;
}

namespace ragduel::ui {

class Button : public UiElement, public attributes::ISelectable {
 public:
  using UiElement::UiElement;

  // Authored: the object shown while selected (may be none) and whether the button starts selected.
  void SetSelectedStateObject(engine::GameObject* object) { _selectedStateObject = object; }
  engine::GameObject* SelectedStateObject() const { return _selectedStateObject.Get(); }
  void SetStartsSelected(bool selected) { _isSelected = selected; }

  engine::Event<ISelectable&>& OnSelected() override { return _onSelected; }
  engine::Event<ISelectable&>& OnDeselected() override { return _onDeselected; }
  bool IsSelected() const override { return _isSelected; }
  void Select() override;
  void Deselect() override;

 private:
  engine::Ref<engine::GameObject> _selectedStateObject;
  bool _isSelected = false;
  engine::Event<ISelectable&> _onSelected;
  engine::Event<ISelectable&> _onDeselected;
};

class MenuButton : public Button {
 public:
  void SetIcon(engine::uikit::Image* icon, engine::render::Color selected, engine::render::Color unselected);
  void Select() override;
  void Deselect() override;

 private:
  engine::Ref<engine::uikit::Image> _iconImage;
  engine::render::Color _selectedStateColor = engine::render::Color::White();
  engine::render::Color _unselectedStateColor = engine::render::Color::White();
};

class LevelButton final : public Button {
 public:
  // Authored parts; each may be none.
  void SetIdText(engine::uikit::Text* text) { _idText = text; }
  void SetStarsObjects(std::vector<engine::GameObject*> stars);
  void SetStateObjects(engine::GameObject* notAvailable, engine::GameObject* available, engine::GameObject* passed);
  void SetAudioPlayers(audio::AudioPlayer* available, audio::AudioPlayer* notAvailable);

  void Initialize(std::int32_t id, std::int32_t starsCount, bool isAvailable, bool isPassed);

  std::int32_t Id() const { return _id; }
  bool IsAvailable() const { return _isAvailable; }

  engine::Event<std::int32_t> OnLevelSelected;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClicked();

  engine::Ref<engine::uikit::Text> _idText;
  std::vector<engine::Ref<engine::GameObject>> _starsObjects;
  engine::Ref<engine::GameObject> _notAvailableStateObject;
  engine::Ref<engine::GameObject> _availableStateObject;
  engine::Ref<engine::GameObject> _passedStateObject;
  engine::Ref<audio::AudioPlayer> _availableLevelSelectAudioPlayer;
  engine::Ref<audio::AudioPlayer> _notAvailableLevelSelectAudioPlayer;
  std::int32_t _id = 0;
  bool _isAvailable = false;
};

RAGDUEL_REGISTER_UI_ELEMENT(Button);
RAGDUEL_REGISTER_UI_ELEMENT(MenuButton);
RAGDUEL_REGISTER_UI_ELEMENT(LevelButton);

}  // namespace ragduel::ui
