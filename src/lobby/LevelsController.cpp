/*
 * Drives the level list from opening to choice. Execute shows the screen, subscribes to its
 * buttons and fills the page that holds the current level; page changes refill the same buttons,
 * and a pressed level button leads to LoadLevel. The _isExecuting flag links these routes:
 * choosing, closing or disabling clears it, and a later choice or close is then ignored.
 */
#include "lobby/LevelsController.h"

#include <algorithm>
#include <limits>

#include "audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "levels/LevelsManager.h"
#include "loading/LoadingManager.h"
#include "ui/UiManager.h"
#include "ui/screens/Screens.h"
#include "ui/widgets/Buttons.h"

namespace ragduel::lobby {

LevelsController::~LevelsController() = default;

void LevelsController::Construct(std::shared_ptr<levels::LevelsManager> levelsManager,
                                 std::shared_ptr<ui::UiManager> uiManager,
                                 std::shared_ptr<loading::LoadingManager> loadingManager) {
  _levelsManager = std::move(levelsManager);
  _uiManager = std::move(uiManager);
  _loadingManager = std::move(loadingManager);
}

void LevelsController::SetAudioPlayers(audio::AudioPlayer* background, audio::AudioPlayer* screenClosed,
                                       audio::AudioPlayer* contentChanging) {
  _backgroundAudioPlayer = background;
  _screenClosedAudioPlayer = screenClosed;
  _contentChangingAudioPlayer = contentChanging;
}

ui::LevelsScreen* LevelsController::LevelsScreen() const { return _levelsScreen.get(); }

engine::Task<> LevelsController::Execute() {
  // The flag is set before the first wait, so a second call returns at once even while the screen
  // is still on its way.
  if (_isExecuting || !_uiManager || !_levelsManager) co_return;
  _isExecuting = true;
  std::shared_ptr<ui::LevelsScreen> screen = co_await _uiManager->ShowUiElement<ui::LevelsScreen>();
  if (!screen) {
    // Nothing to choose from: back to whoever opened the list rather than waiting for ever.
    engine::Log::Error("lobby", "the levels screen could not be shown");
    _isExecuting = false;
    OnTerminate.Invoke();
    co_return;
  }
  // OnDisable or Terminate may have cleared the flag during the wait. Nothing is subscribed yet,
  // so hiding the screen is all the cleanup it needs.
  if (!_isExecuting || IsDestroyed()) {
    _uiManager->HideUiElement(screen.get());  // the list was left while it was coming
    co_return;
  }
  _levelsScreen = std::move(screen);
  Listen(*_levelsScreen, true);
  const auto pageSize = static_cast<std::int32_t>(_levelsScreen->LevelButtons().size());
  // With 12 buttons, level 12 gives 11 / 12 = 0 and level 13 gives 12 / 12 = 1. A screen without
  // buttons falls back to page 0 and avoids a division by zero.
  SelectLevelsPage(pageSize > 0 ? (_levelsManager->CurrentLevel() - 1) / pageSize : 0);
  OnExecute.Invoke();
}

void LevelsController::Listen(ui::LevelsScreen& screen, bool on) {
  // One helper serves both directions, so the events unsubscribed are the same set as those
  // subscribed. The pack A lets it take handlers with and without arguments.
  auto bind = [this, on]<class... A>(engine::Event<A...>& event, void (LevelsController::*handler)(A...)) {
    if (on)
      event.Subscribe(this, handler);
    else
      event.Unsubscribe(this, handler);
  };
  bind(screen.OnHide, &LevelsController::OnLevelsScreenHideHandler);
  for (ui::LevelButton* button : screen.LevelButtons()) bind(button->OnLevelSelected, &LevelsController::OnLevelSelectedHandler);
  if (ui::Button* previous = screen.PreviousLevelsPageButton())
    bind(previous->OnPointerClick(), &LevelsController::SelectPreviousLevelsPage);
  if (ui::Button* next = screen.NextLevelsPageButton()) bind(next->OnPointerClick(), &LevelsController::SelectNextLevelsPage);
}

void LevelsController::SelectLevelsPage(std::int32_t index) {
  // SelectPreviousLevelsPage relies on the negative check: from page 0 it asks for -1 and nothing
  // changes.
  if (index < 0 || !_levelsScreen || !_levelsManager) return;
  const std::vector<ui::LevelButton*>& buttons = _levelsScreen->LevelButtons();
  const auto pageSize = static_cast<std::int64_t>(buttons.size());
  const std::int32_t available = _levelsManager->AvailableLevel();
  // Level numbers are counted wide: a page far out must not wrap around.
  auto levelAt = [&](std::int64_t position) {
    // The product is 64 bits wide because pageSize is, and the result is capped before narrowing.
    // Page 2 with 12 buttons starts at 2 * 12 + 0 + 1 = 25.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(index * pageSize + position + 1, std::numeric_limits<std::int32_t>::max()));
  };
  for (std::int64_t i = 0; i < pageSize; ++i) {
    const std::int32_t id = levelAt(i);
    const auto parameters = _levelsManager->GetLevelParameters(id);
    const std::int32_t stars = parameters ? parameters->StarsCount() : 0;
    buttons[static_cast<std::size_t>(i)]->Initialize(id, stars, id <= available, stars > 0);
  }
  _levelsScreen->SetActivePreviousPageLevelsButton(index - 1 >= 0);
  // With 30 levels available and 12 buttons, 30 / 12 = 2, so pages 0 and 1 offer a next page and
  // page 2 does not.
  _levelsScreen->SetActiveNextPageLevelsButton(pageSize > 0 && index < available / pageSize);
  const auto first = _levelsManager->GetLeveData(levelAt(0));
  _levelsScreen->SetLocationName(first ? first->Name() : std::string());
  _currentLevelsPageIndex = index;
  // Execute opens its first page through here as well, so this sound also plays when the list
  // appears.
  if (audio::AudioPlayer* changing = _contentChangingAudioPlayer.Get()) changing->Play().Forget();
}

void LevelsController::SelectNextLevelsPage() {
  // Stops at the largest index, because adding 1 to it would be signed overflow.
  if (_currentLevelsPageIndex < std::numeric_limits<std::int32_t>::max()) SelectLevelsPage(_currentLevelsPageIndex + 1);
}

void LevelsController::SelectPreviousLevelsPage() { SelectLevelsPage(_currentLevelsPageIndex - 1); }

void LevelsController::OnLevelSelectedHandler(std::int32_t id) { LoadLevel(id).Forget(); }

engine::Task<> LevelsController::LoadLevel(std::int32_t id) {
  if (!_isExecuting) co_return;
  // Cleared before waiting for the music, so a second press during the wait is ignored and closing
  // the screen then raises no OnTerminate.
  _isExecuting = false;
  if (audio::AudioPlayer* background = _backgroundAudioPlayer.Get()) co_await background->Stop();
  const auto level = _levelsManager ? _levelsManager->SelectLevel(id) : nullptr;
  // The aliasing pointer refers to the loading data inside the level but shares ownership of the
  // whole level, which keeps the data alive while the detached load runs. Without a level, Load
  // gets null and returns at once.
  if (_loadingManager)
    _loadingManager
        ->Load(level ? std::shared_ptr<const levels::LoadingData>(level, &level->LoadingData()) : nullptr)
        .Forget();
  HideScreen();
}

void LevelsController::OnLevelsScreenHideHandler() {
  if (audio::AudioPlayer* closed = _screenClosedAudioPlayer.Get()) closed->Play().Forget();
  Terminate();
}

void LevelsController::HideScreen() {
  // Moving the pointer out empties the member first, so a nested call finds no screen and returns.
  std::shared_ptr<ui::LevelsScreen> screen = std::move(_levelsScreen);
  // A destroyed screen (the game shutting down) took its buttons and their events with it.
  if (!screen || screen->IsDestroyed()) return;
  // Unsubscribed before hiding, so an OnHide raised by this hide does not come back into
  // OnLevelsScreenHideHandler.
  Listen(*screen, false);
  if (_uiManager) _uiManager->HideUiElement(screen.get());
}

void LevelsController::OnDisable() {
  _isExecuting = false;
  HideScreen();
}

void LevelsController::Terminate() {
  if (!_isExecuting) return;
  // The flag is cleared and the screen released before the event, so a listener can call Execute
  // again from within OnTerminate.
  _isExecuting = false;
  HideScreen();
  OnTerminate.Invoke();
}

}  // namespace ragduel::lobby
