#pragma once
// LevelsController: the level list. Shows the levels screen, pages of S level buttons (S: the
// screen's buttons), with stars and locks, and starts the chosen level by loading its scene group.
//   Execute()            (ignored while executing) show the screen, listen to its buttons, open
//                        the page of the current level, (current - 1) / S; OnExecute
//   SelectLevelsPage(i)  i < 0 ignored, no upper bound. Button k: level i*S + k + 1, its best
//                        stars (0 without a record), passed with a star or more, available up to
//                        the available level. Previous shown from page 1; next shown while
//                        i < available / S. The location: the name of the page's first level.
//   a level button       LoadLevel(id) (only while executing): stop the background music and wait
//                        for it, select the level, load its group (none without level data),
//                        hide the screen. No OnTerminate: the scene is being replaced.
//   the close button     the screen's hide animation; at its end the closing sound and Terminate()
//   Terminate()          (only while executing) hide the screen; OnTerminate
// Sound players are optional. Executing lasts from Execute until the list is closed or a level is
// chosen; a screen that arrives after the list was left is hidden again at once, and the list's
// screen goes with its scene (disabled: hidden, no OnTerminate), never left over the next one.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/di/Injectable.h"

namespace ragduel::audio {
class AudioPlayer;
}
namespace ragduel::levels {
class LevelsManager;
}
namespace ragduel::loading {
class LoadingManager;
}
namespace ragduel::ui {
class LevelsScreen;
class UiManager;
}  // namespace ragduel::ui

namespace ragduel::lobby {

class LevelsController final : public engine::Component, public engine::di::Injectable<LevelsController> {
 public:
  ~LevelsController() override;

  void Construct(std::shared_ptr<levels::LevelsManager> levelsManager, std::shared_ptr<ui::UiManager> uiManager,
                 std::shared_ptr<loading::LoadingManager> loadingManager);
  // Authored; each may be none.
  void SetAudioPlayers(audio::AudioPlayer* background, audio::AudioPlayer* screenClosed,
                       audio::AudioPlayer* contentChanging);

  engine::Task<> Execute();
  void Terminate();
  void SelectLevelsPage(std::int32_t index);
  void SelectNextLevelsPage();
  void SelectPreviousLevelsPage();
  engine::Task<> LoadLevel(std::int32_t id);

  void OnLevelSelectedHandler(std::int32_t id);
  void OnLevelsScreenHideHandler();

  bool IsExecuting() const { return _isExecuting; }
  std::int32_t CurrentLevelsPageIndex() const { return _currentLevelsPageIndex; }
  ui::LevelsScreen* LevelsScreen() const;

  engine::Event<> OnExecute;
  engine::Event<> OnTerminate;

 protected:
  void OnDisable() override;

 private:
  void Listen(ui::LevelsScreen& screen, bool on);
  void HideScreen();

  std::shared_ptr<levels::LevelsManager> _levelsManager;
  std::shared_ptr<ui::UiManager> _uiManager;
  std::shared_ptr<loading::LoadingManager> _loadingManager;
  engine::Ref<audio::AudioPlayer> _backgroundAudioPlayer;
  engine::Ref<audio::AudioPlayer> _screenClosedAudioPlayer;
  engine::Ref<audio::AudioPlayer> _contentChangingAudioPlayer;
  std::shared_ptr<ui::LevelsScreen> _levelsScreen;  // while shown
  std::int32_t _currentLevelsPageIndex = 0;
  bool _isExecuting = false;
};

}  // namespace ragduel::lobby
