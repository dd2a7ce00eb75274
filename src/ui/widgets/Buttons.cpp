/*
 * Switches the looks of buttons and passes taps on as events. Select and Deselect change the
 * visible state first and raise their event last, so listeners find the new look in place. A level
 * button is filled by Initialize, which stores the number and availability that OnClicked later
 * reads; it listens to its own clicks only while enabled.
 */
#include "ui/widgets/Buttons.h"

#include <algorithm>
#include <string>

#include "audio/AudioPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"

namespace ragduel::ui {

namespace {

// An unset reference is skipped, which lets templates leave parts out.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void Button::Select() {
  Show(_selectedStateObject, true);
  _onSelected.Invoke(*this);
}

void Button::Deselect() {
  Show(_selectedStateObject, false);
  _onDeselected.Invoke(*this);
}

void MenuButton::SetIcon(engine::uikit::Image* icon, engine::render::Color selected, engine::render::Color unselected) {
  _iconImage = icon;
  _selectedStateColor = selected;
  _unselectedStateColor = unselected;
}

void MenuButton::Select() {
  // The tint comes before the base call because that call raises the event.
  if (engine::uikit::Image* icon = _iconImage.Get()) icon->SetColor(_selectedStateColor);
  Button::Select();
}

void MenuButton::Deselect() {
  if (engine::uikit::Image* icon = _iconImage.Get()) icon->SetColor(_unselectedStateColor);
  Button::Deselect();
}

void LevelButton::SetStarsObjects(std::vector<engine::GameObject*> stars) {
  _starsObjects.assign(stars.begin(), stars.end());
}

void LevelButton::SetStateObjects(engine::GameObject* notAvailable, engine::GameObject* available,
                                  engine::GameObject* passed) {
  _notAvailableStateObject = notAvailable;
  _availableStateObject = available;
  _passedStateObject = passed;
}

void LevelButton::SetAudioPlayers(audio::AudioPlayer* available, audio::AudioPlayer* notAvailable) {
  _availableLevelSelectAudioPlayer = available;
  _notAvailableLevelSelectAudioPlayer = notAvailable;
}

void LevelButton::Initialize(std::int32_t id, std::int32_t starsCount, bool isAvailable, bool isPassed) {
  _id = id;
  if (engine::uikit::Text* text = _idText.Get()) text->SetText(std::to_string(id));
  // A negative count is clamped before the cast, which would otherwise turn it into a huge number
  // and light every star. A count of 2 with three objects shows the first two.
  const auto shownStars = static_cast<std::size_t>(std::max(starsCount, 0));
  for (std::size_t i = 0; i < _starsObjects.size(); ++i) Show(_starsObjects[i], i < shownStars);
  _isAvailable = isAvailable;
  // The three conditions exclude one another, so at most one look is on.
  Show(_notAvailableStateObject, !isPassed && !isAvailable);
  Show(_availableStateObject, isAvailable && !isPassed);
  Show(_passedStateObject, isAvailable && isPassed);
}

void LevelButton::OnEnable() {
  Button::OnEnable();
  // Must stay paired with the Unsubscribe in OnDisable; otherwise enabling the button again would
  // add a second subscription.
  OnPointerClick().Subscribe(this, &LevelButton::OnClicked);
}

void LevelButton::OnDisable() {
  OnPointerClick().Unsubscribe(this, &LevelButton::OnClicked);
  Button::OnDisable();
}

void LevelButton::OnClicked() {
  if (_isAvailable) {
    // The sound is started without waiting for it, so the event follows at once.
    if (audio::AudioPlayer* player = _availableLevelSelectAudioPlayer.Get()) player->Play().Forget();
    OnLevelSelected.Invoke(_id);
  } else if (audio::AudioPlayer* player = _notAvailableLevelSelectAudioPlayer.Get()) {
    player->Play().Forget();
  }
}

}  // namespace ragduel::ui
