#pragma once
// EquipmentsController: the lobby's equipment flow, on the lobby fighter's equipment attributes
// (the equipment state mirrors them; this controller saves the equipped list on apply and cancel).
//
//   Execute        remember the seven worn ids (the applied ones), activate the list's camera,
//                  show the list screen with the catalogue, raise OnExecute
//   pick a piece   try it on (a garment in its slot, a shield in the left hand, another one-handed
//                  weapon in the right; a two-handed weapon is not tried), then its detail screen
//   buy            the purchase transaction (piece added, then the price taken); sound on success
//   hand toggles   for a weapon on show: on puts it into that hand; off empties the hand when the
//                  applied id there is this piece, else puts the applied id back
//   apply          the worn ids become the applied ones; the detail screen closes; the garment or
//                  weapon sound; the equipped list is saved
//   cancel         (the detail screen hid without applying) the applied ids go back on, the
//                  screen is hidden, the closing sound; the equipped list is saved
//   close the list (Terminate) the list screen is hidden with the closing sound, an open detail
//                  screen is hidden too (which cancels), OnTerminate returns to the lobby menu
//
// The camera is reached through SetCameraActivation, which the lobby wires to its camera rig
// (nothing happens without one). Buying does not equip; applying does not check ownership (the
// detail screen offers apply only for an owned piece).
#include <functional>
#include <memory>
#include <string>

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
namespace ragduel::economy {
class InventoryManager;
}
namespace ragduel::ui {
class EquipmentScreen;
class EquipmentsScreen;
class UiManager;
}  // namespace ragduel::ui

namespace ragduel::equipment {

class EquipmentsConfig;
class EquipmentsManager;

struct EquipmentsSounds {
  audio::AudioPlayer* screenClosing = nullptr;
  audio::AudioPlayer* purchase = nullptr;
  audio::AudioPlayer* equipArmor = nullptr;
  audio::AudioPlayer* equipWeapon = nullptr;
};

class EquipmentsController final : public engine::Component, public engine::di::Injectable<EquipmentsController> {
 public:
  using CameraActivation = std::function<void(const std::string& cameraId)>;

  ~EquipmentsController() override;

  void Construct(std::shared_ptr<const EquipmentsConfig> equipmentsConfig,
                 std::shared_ptr<EquipmentsManager> equipmentsManager, std::shared_ptr<ui::UiManager> uiManager,
                 std::shared_ptr<economy::InventoryManager> inventoryManager);
  // Authored: the lobby fighter (a scene object that is an attributable), the list's camera id,
  // the sounds (each may be none).
  void SetAttributable(engine::Object* fighter);
  void SetCameraId(std::string cameraId) { _cameraId = std::move(cameraId); }
  const std::string& CameraId() const { return _cameraId; }
  void SetCameraActivation(CameraActivation activate) { _activateCamera = std::move(activate); }
  void SetSounds(const EquipmentsSounds& sounds);

  engine::Task<> Execute();
  engine::Task<> DisplayEquipmentScreen(std::shared_ptr<attributes::ModelObject> data);
  void Terminate();

  void OnEquipmentsScreenDataProvideHandler(const std::shared_ptr<attributes::ModelObject>& data);
  void OnEquipmentsScreenHideHandler() { Terminate(); }
  void OnEquipmentScreenDataProvideHandler(const std::shared_ptr<attributes::IData>& data);
  void OnLeftWeaponSelectHandler(bool value);
  void OnRightWeaponSelectHandler(bool value);
  void OnApplyEquipHandler();
  void OnCancelEquipHandler();

  void EquipHelmet(const std::string& id);
  void EquipArmor(const std::string& id);
  void EquipGloves(const std::string& id);
  void EquipPants(const std::string& id);
  void EquipBoots(const std::string& id);
  void EquipLeftWeapon(const std::string& id);
  void EquipRightWeapon(const std::string& id);

  // The screens while shown (none otherwise) and the piece last picked.
  ui::EquipmentsScreen* ListScreen() const { return _equipmentsScreen.get(); }
  ui::EquipmentScreen* DetailScreen() const { return _equipmentScreen.get(); }
  const std::shared_ptr<attributes::ModelObject>& CurrentData() const { return _currentData; }

  engine::Event<> OnExecute;
  engine::Event<> OnTerminate;

 protected:
  void OnDestroy() override;

 private:
  struct Worn {
    std::string helmet, armor, gloves, pants, boots, leftWeapon, rightWeapon;
  };
  attributes::IAttributable* Fighter() const;
  Worn CurrentIds() const;
  void PutOn(const Worn& ids);
  std::string CurrentId() const;  // the id of the piece last picked ("" without one)
  // A hand toggle on the weapon on show: on wears it there; off puts back the applied piece, or
  // empties the hand when the applied piece is this one.
  void SelectHand(bool value, const std::string& applied, void (EquipmentsController::*equip)(const std::string&));
  void ListenToList(bool listen);
  void ListenToDetail(bool listen);
  void ForgetDetailScreen();
  static void Play(const engine::Ref<audio::AudioPlayer>& player);

  std::shared_ptr<const EquipmentsConfig> _equipmentsConfig;
  std::shared_ptr<EquipmentsManager> _equipmentsManager;
  std::shared_ptr<ui::UiManager> _uiManager;
  std::shared_ptr<economy::InventoryManager> _inventoryManager;
  engine::Ref<engine::Object> _attributable;
  std::string _cameraId;
  CameraActivation _activateCamera;
  engine::Ref<audio::AudioPlayer> _screenClosingAudioPlayer, _purchaseAudioPlayer, _equipArmorAudioPlayer,
      _equipWeaponAudioPlayer;
  std::shared_ptr<ui::EquipmentsScreen> _equipmentsScreen;
  std::shared_ptr<ui::EquipmentScreen> _equipmentScreen;
  std::shared_ptr<attributes::ModelObject> _currentData;
  Worn _applied;
};

}  // namespace ragduel::equipment
