/*
 * Shows the player's settings and writes changes back through the settings manager. A control's
 * event enters a handler, which copies the current settings, alters the copy, passes it to Change
 * and then refreshes the widgets with ShowValues. That refresh sets sliders and toggle without
 * notifying, which keeps it from re-entering the handlers. Construct, SetParts and OnEnable may
 * come in different orders, so the handlers check for missing settings and the parts for null. The
 * button at the end opens the screen and guards against opening it twice.
 */
#include "ui/screens/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/uikit/Slider.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/Toggle.h"
#include "settings/SettingsManager.h"
#include "ui/UiManager.h"

// These definitions pair with the header's extern template declarations, which keep other sources
// from instantiating the same classes implicitly.
template class ragduel::engine::di::Injectable<ragduel::ui::SettingsScreen>;
template class ragduel::engine::di::Injectable<ragduel::ui::SettingsButton>;

namespace ragduel::ui {

namespace {

// Settings hold volumes as 0..1, the sliders as 0..100; this factor converts both ways.
constexpr float Percent = 100.0f;

// Rounds to the nearest percent, because a float product just under a whole number would lose one
// if truncated.
std::string PercentText(float volume) { return std::to_string(static_cast<int>(std::lround(volume * Percent))) + "%"; }

void ShowVolume(engine::uikit::Slider* slider, engine::uikit::Text* text, float volume) {
  if (slider) slider->SetValueWithoutNotify(std::round(volume * Percent));
  if (text) text->SetText(PercentText(volume));
}

}  // namespace


void SettingsScreen::Construct(UiManager& uiManager, std::shared_ptr<settings::SettingsManager> settings) {
  _uiManager = &uiManager;
  _settings = std::move(settings);
  // Injection may follow enabling, when OnEnable found no settings to show; this fills the widgets
  // then.
  if (IsActiveAndEnabled()) ShowValues();
}

void SettingsScreen::SetParts(SettingsScreenParts parts) {
  // Subscriptions belong to the old parts, so they are dropped before _parts is overwritten and
  // made anew on the new ones. The ranges are set in between, while the handlers cannot hear a
  // value being adjusted.
  const bool listening = _listening;
  if (listening) Listen(false);
  _parts = parts;
  for (engine::uikit::Slider* slider : {_parts.masterVolume, _parts.musicVolume, _parts.effectsVolume}) {
    if (!slider) continue;
    slider->SetRange(0.0f, Percent);
    slider->SetWholeNumbers(true);
  }
  if (listening) Listen(true);
  if (IsActiveAndEnabled()) ShowValues();
}

void SettingsScreen::OnEnable() {
  AbstractScreen::OnEnable();
  OnHide.Subscribe(this, &SettingsScreen::OnHidden);
  _sampleCooldown = 0.0f;
  ShowValues();
  Listen(true);
}

void SettingsScreen::OnDisable() {
  Listen(false);
  OnHide.Unsubscribe(this, &SettingsScreen::OnHidden);
  // However the screen left view, what the player set is kept.
  if (_settings) (void)_settings->Save();
  AbstractScreen::OnDisable();
}

void SettingsScreen::Update() {
  AbstractScreen::Update();
  _sampleCooldown = std::max(0.0f, _sampleCooldown - engine::Time::UnscaledDeltaTime());
}

void SettingsScreen::Listen(bool listen) {
  // The flag keeps calls paired: a second Listen(true) would otherwise subscribe the handlers
  // twice.
  if (listen == _listening) return;
  _listening = listen;
  const auto bind = [listen](auto* control, auto& event, auto* self, auto method) {
    if (!control) return;
    if (listen)
      event.Subscribe(self, method);
    else
      event.Unsubscribe(self, method);
  };
  // The null check must come before the call, because the argument itself reaches into the control
  // for its event.
  if (auto* s = _parts.masterVolume) bind(s, s->OnValueChanged, this, &SettingsScreen::OnMasterVolume);
  if (auto* s = _parts.musicVolume) bind(s, s->OnValueChanged, this, &SettingsScreen::OnMusicVolume);
  if (auto* s = _parts.effectsVolume) bind(s, s->OnValueChanged, this, &SettingsScreen::OnEffectsVolume);
  if (auto* t = _parts.fullscreen) bind(t, t->OnValueChanged, this, &SettingsScreen::OnFullscreen);
  if (auto* b = _parts.smallerWindow) bind(b, b->OnPointerClick(), this, &SettingsScreen::OnSmallerWindow);
  if (auto* b = _parts.largerWindow) bind(b, b->OnPointerClick(), this, &SettingsScreen::OnLargerWindow);
  if (auto* b = _parts.reset) bind(b, b->OnPointerClick(), this, &SettingsScreen::OnReset);
  if (auto* b = _parts.close) bind(b, b->OnPointerClick(), this, &SettingsScreen::OnClose);
}

void SettingsScreen::ShowValues() {
  if (!_settings) return;
  const settings::Settings& current = _settings->Current();
  ShowVolume(_parts.masterVolume, _parts.masterVolumeText, current.masterVolume);
  ShowVolume(_parts.musicVolume, _parts.musicVolumeText, current.musicVolume);
  ShowVolume(_parts.effectsVolume, _parts.effectsVolumeText, current.effectsVolume);
  // F11 switches the window without changing the setting: show what the window does.
  const engine::platform::IDisplay* display = _settings->Display();
  if (_parts.fullscreen) _parts.fullscreen->SetIsOnWithoutNotify(display ? display->IsFullscreen() : current.fullscreen);
  // Kept as a member because StepWindowSize walks this same list when an arrow is pressed.
  _windowSizes = _settings->WindowSizes();
  const engine::platform::Resolution size{current.windowWidth, current.windowHeight};
  const auto at = std::find(_windowSizes.begin(), _windowSizes.end(), size);
  if (_parts.windowSizeText)
    _parts.windowSizeText->SetText(std::to_string(size.width) + " \u00d7 " + std::to_string(size.height));
  // An arrow is hidden when there is nothing further that way. With three sizes and the first one
  // current, just the larger arrow shows. A size missing from the list gives end(): larger is
  // hidden, and smaller stays unless the list is empty.
  if (_parts.smallerWindow) _parts.smallerWindow->GetGameObject().SetActive(at != _windowSizes.begin());
  if (_parts.largerWindow) _parts.largerWindow->GetGameObject().SetActive(at != _windowSizes.end() && at + 1 != _windowSizes.end());
}

// The member pointer picks which volume to alter, so the three sliders share this path. A slider
// at 45 stores 0.45, and the clamp holds the result within 0..1.
void SettingsScreen::ChangeVolume(float settings::Settings::*member, float percent) {
  if (!_settings) return;
  settings::Settings chosen = _settings->Current();
  chosen.*member = std::clamp(percent / Percent, 0.0f, 1.0f);
  _settings->Change(chosen);
  ShowValues();
}

void SettingsScreen::OnMasterVolume(float percent) { ChangeVolume(&settings::Settings::masterVolume, percent); }

void SettingsScreen::OnMusicVolume(float percent) { ChangeVolume(&settings::Settings::musicVolume, percent); }

void SettingsScreen::OnEffectsVolume(float percent) {
  ChangeVolume(&settings::Settings::effectsVolume, percent);
  // Heard as it moves, at most every SampleInterval while dragged.
  if (_sampleCooldown > 0.0f || !_parts.effectsSample) return;
  _sampleCooldown = SampleInterval;
  _parts.effectsSample->Play().Forget();
}

void SettingsScreen::OnFullscreen(bool fullscreen) {
  if (!_settings) return;
  settings::Settings chosen = _settings->Current();
  chosen.fullscreen = fullscreen;
  _settings->Change(chosen);
  // The setting may already have said so while F11 had switched the window back.
  if (engine::platform::IDisplay* display = _settings->Display(); display && display->IsFullscreen() != fullscreen)
    display->SetFullscreen(fullscreen);
  ShowValues();
}

void SettingsScreen::StepWindowSize(int step) {
  if (!_settings || _windowSizes.empty()) return;
  settings::Settings chosen = _settings->Current();
  const engine::platform::Resolution size{chosen.windowWidth, chosen.windowHeight};
  const auto at = std::find(_windowSizes.begin(), _windowSizes.end(), size);
  // A size not in the list gets an index one past the end. With three sizes that is 3, and either
  // arrow then lands on index 2, the largest: 3 - 1 is 2, and 3 + 1 is clamped to 2.
  const auto index = static_cast<int>(at - _windowSizes.begin());
  const int next = std::clamp(index + step, 0, static_cast<int>(_windowSizes.size()) - 1);
  chosen.windowWidth = _windowSizes[static_cast<std::size_t>(next)].width;
  chosen.windowHeight = _windowSizes[static_cast<std::size_t>(next)].height;
  _settings->Change(chosen);
  ShowValues();
}

void SettingsScreen::OnReset() {
  if (!_settings) return;
  _settings->ResetToDefaults();
  // Asks the display and not the settings, since F11 may have made the window fullscreen without
  // the setting knowing.
  if (engine::platform::IDisplay* display = _settings->Display(); display && display->IsFullscreen())
    display->SetFullscreen(false);
  ShowValues();
}

// Hide starts the animation; the screen stays with the UI manager until OnHide reaches OnHidden.
void SettingsScreen::OnClose() {
  if (_settings) (void)_settings->Save();
  Hide();
}

void SettingsScreen::OnHidden() {
  if (_uiManager) _uiManager->HideUiElement(this);
}

void SettingsButton::Open() {
  // ContainsUiElement covers a screen already there, and _opening covers the wait before that,
  // when a second press would request another.
  if (_opening || !_uiManager || _uiManager->ContainsUiElement<SettingsScreen>()) return;
  _opening = true;
  Show().Forget();
}

engine::Task<> SettingsButton::Show() {
  [[maybe_unused]] auto shown = co_await _uiManager->ShowUiElement<SettingsScreen>();
  // Lowered after the wait ends; from then on the check in Open relies on the UI manager knowing
  // the screen.
  _opening = false;
}

void SettingsButton::OnEnable() {
  Button::OnEnable();
  OnPointerClick().Subscribe(this, &SettingsButton::Open);
}

void SettingsButton::OnDisable() {
  OnPointerClick().Unsubscribe(this, &SettingsButton::Open);
  Button::OnDisable();
}

}  // namespace ragduel::ui
