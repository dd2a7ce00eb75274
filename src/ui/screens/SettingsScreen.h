#pragma once
// SettingsScreen: the player's settings over whatever screen opened it — the master, music and
// effects volumes (sliders in whole percent, applied as they move; the effects slider plays a
// sample of an effect), fullscreen on or off, the window size among the display's sizes (previous
// and next), the controls as a picture of both sticks with their keys and gamepad buttons, and a
// reset to the defaults. It runs on the unscaled clock, so it works while the game is paused.
// The screen looks after itself: its close button saves the settings and plays the hide
// animation, and at its end the screen hides itself through the UI manager; leaving view any other
// way also saves.
//
// SettingsButton: a button that opens the settings screen by itself (the lobby's and the pause
// screen's), through the UI manager on the screens' layer, one at a time, whoever controls the
// screen it sits on.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/di/Container.h"
#include "engine/platform/Resolution.h"
#include "ui/AbstractScreen.h"
#include "ui/UiElementTypes.h"
#include "ui/widgets/Buttons.h"

namespace ragduel::engine::uikit {
class Slider;
class Text;
class Toggle;
}  // namespace ragduel::engine::uikit
namespace ragduel::audio {
class AudioPlayer;
}
namespace ragduel::settings {
class SettingsManager;
struct Settings;
}  // namespace ragduel::settings

namespace ragduel::ui {

class UiManager;

// The template's controls; each may be none.
struct SettingsScreenParts {
  engine::uikit::Slider* masterVolume = nullptr;  // 0..100, whole numbers
  engine::uikit::Slider* musicVolume = nullptr;
  engine::uikit::Slider* effectsVolume = nullptr;
  engine::uikit::Text* masterVolumeText = nullptr;  // "80%"
  engine::uikit::Text* musicVolumeText = nullptr;
  engine::uikit::Text* effectsVolumeText = nullptr;
  engine::uikit::Toggle* fullscreen = nullptr;
  Button* smallerWindow = nullptr;
  Button* largerWindow = nullptr;
  engine::uikit::Text* windowSizeText = nullptr;  // "1280 × 720"
  Button* reset = nullptr;
  Button* close = nullptr;
  audio::AudioPlayer* effectsSample = nullptr;  // an effect, played as the effects volume moves
};

class SettingsScreen final : public AbstractScreen, public engine::di::Injectable<SettingsScreen> {
 public:
  static constexpr float SampleInterval = 0.15f;  // unscaled seconds between two effect samples

  void Construct(UiManager& uiManager, std::shared_ptr<settings::SettingsManager> settings);
  void SetParts(SettingsScreenParts parts);
  const SettingsScreenParts& Parts() const { return _parts; }
  settings::SettingsManager* Settings() const { return _settings.get(); }

  // The window sizes offered while the screen is shown, smallest first.
  const std::vector<engine::platform::Resolution>& WindowSizes() const { return _windowSizes; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen(bool listen);
  void ShowValues();
  void ChangeVolume(float settings::Settings::*member, float percent);
  void OnMasterVolume(float percent);
  void OnMusicVolume(float percent);
  void OnEffectsVolume(float percent);
  void OnFullscreen(bool fullscreen);
  void OnSmallerWindow() { StepWindowSize(-1); }
  void OnLargerWindow() { StepWindowSize(+1); }
  void StepWindowSize(int step);
  void OnReset();
  void OnClose();
  void OnHidden();

  UiManager* _uiManager = nullptr;  // a shared instance of the container; outlives every screen
  std::shared_ptr<settings::SettingsManager> _settings;
  SettingsScreenParts _parts;
  std::vector<engine::platform::Resolution> _windowSizes;
  float _sampleCooldown = 0.0f;  // unscaled seconds until the effects sample may play again
  bool _listening = false;
};

class SettingsButton final : public Button, public engine::di::Injectable<SettingsButton> {
 public:
  void Construct(UiManager& uiManager) { _uiManager = &uiManager; }
  // Shows the settings screen unless one is shown or on its way.
  void Open();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> Show();

  UiManager* _uiManager = nullptr;  // a shared instance of the container
  bool _opening = false;
};

RAGDUEL_REGISTER_UI_ELEMENT(SettingsScreen);
RAGDUEL_REGISTER_UI_ELEMENT(SettingsButton);

}  // namespace ragduel::ui

// Made where the collaborators' classes are complete (SettingsScreen.cpp).
extern template class ragduel::engine::di::Injectable<ragduel::ui::SettingsScreen>;
extern template class ragduel::engine::di::Injectable<ragduel::ui::SettingsButton>;
