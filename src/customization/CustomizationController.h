#pragma once
// CustomizationController: the lobby's customization flow. It lists the records that fit the
// lobby fighter's sex, marks the ones the fighter wears, shows the customization screen and writes
// every choice into the fighter's customization attributes at once (the customization state
// mirrors and saves them; the handlers redraw the fighter). There is no apply or cancel step.
//
//   Execute    the list: a name record holding the fighter's name, the sex records, then every
//              record marked with the fighter's sex, in catalogue order; the worn record of each
//              kind gets the selected status (the others lose it); the screen is shown with its
//              apply control when IsNeedToDisplay (the first start), which is then cleared
//   a choice   the name: the fighter's NameAttribute; a face, facial hair or hair shape, a facial
//              hair or hair colour, a skin: when it is not the current one of its kind, the
//              selected status moves to it and its id goes onto the fighter's attribute
//   a sex      the other sex: its attribute is added to the fighter, which the customization state
//              takes as the switch to that sex's defaults (saved, and every later change saved
//              too); the list is then built anew for that sex and the screen keeps its page
//   a page     the page's camera id (the first one for a page without its own)
//   closing    (the screen's hide animation ended) the screen is hidden, the closing sound plays,
//              OnTerminate returns to the lobby menu
// Body, feet, hands and legs records are listed but choosing them writes nothing. The camera is
// reached through SetCameraActivation, which the lobby wires to its camera rig.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "attributes/Contracts.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/di/Injectable.h"

namespace ragduel::attributes {
class IAttributable;
}
namespace ragduel::audio {
class AudioPlayer;
}
namespace ragduel::ui {
class CustomizationScreen;
class UiManager;
}  // namespace ragduel::ui

namespace ragduel::customization {

class CustomizationConfig;

class CustomizationController final : public engine::Component, public engine::di::Injectable<CustomizationController> {
 public:
  using CameraActivation = std::function<void(const std::string& cameraId)>;
  using Records = std::vector<std::shared_ptr<attributes::ModelObject>>;

  ~CustomizationController() override;

  void Construct(std::shared_ptr<const CustomizationConfig> customizationConfig,
                 std::shared_ptr<ui::UiManager> uiManager);
  // Authored: the lobby fighter (a scene object that is an attributable), the camera id of each
  // page by page index, the closing sound (may be none).
  void SetAttributable(engine::Object* fighter) { _attributable = fighter; }
  void SetCamerasIds(std::vector<std::string> camerasIds) { _camerasIds = std::move(camerasIds); }
  void SetCameraActivation(CameraActivation activate) { _activateCamera = std::move(activate); }
  void SetScreenClosingAudioPlayer(audio::AudioPlayer* player);

  bool IsNeedToDisplay() const { return _isNeedToDisplay; }
  void SetIsNeedToDisplay(bool value) { _isNeedToDisplay = value; }

  engine::Task<> Execute();
  void Terminate();

  void OnDataProvideHandler(const std::shared_ptr<attributes::ModelObject>& data);
  void OnContentChangeHandler(std::int32_t index);
  void OnHideHandler() { Terminate(); }

  ui::CustomizationScreen* Screen() const { return _customizationScreen.get(); }
  // The list the screen was last given.
  const Records& Listed() const { return _listed; }

  engine::Event<> OnExecute;
  engine::Event<> OnTerminate;

 protected:
  void OnDestroy() override;

 private:
  // The kinds that carry a selected status: the six choices of the screen, then the sex.
  static constexpr std::size_t KindCount = 7;
  static constexpr std::size_t SexKind = 6;

  attributes::IAttributable* Fighter() const;
  Records BuildList();
  void MarkSelected(const Records& list);
  void Select(std::size_t kind, const std::shared_ptr<attributes::ModelObject>& record);
  void SwitchSex(const std::shared_ptr<attributes::ModelObject>& record);
  void Listen(bool listen);

  std::shared_ptr<const CustomizationConfig> _customizationConfig;
  std::shared_ptr<ui::UiManager> _uiManager;
  engine::Ref<engine::Object> _attributable;
  std::vector<std::string> _camerasIds;
  CameraActivation _activateCamera;
  engine::Ref<audio::AudioPlayer> _screenClosingAudioPlayer;
  std::shared_ptr<ui::CustomizationScreen> _customizationScreen;
  // The record of each kind that carries the selected status (none before the first Execute).
  std::array<std::shared_ptr<attributes::ModelObject>, KindCount> _current;
  Records _listed;
  bool _isNeedToDisplay = false;
};

}  // namespace ragduel::customization
