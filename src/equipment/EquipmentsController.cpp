/*
 * Runs the try-on, purchase and equip flow between two screens and the fighter's equipment
 * attributes. Those attributes hold what is worn at the moment, including pieces only tried on,
 * while _applied holds the set to return to on cancel. Screen events drive the flow: a pick in the
 * list sets _currentData, which the purchase, hand and apply handlers then work on. The UI manager
 * must be given through Construct before Execute, which uses it unchecked.
 */
#include "equipment/EquipmentsController.h"

#include "attributes/EquipmentAttributes.h"
#include "attributes/IAttributable.h"
#include "attributes/ItemAttributes.h"
#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"
#include "audio/AudioPlayer.h"
#include "economy/InventoryManager.h"
#include "economy/PurchaseData.h"
#include "economy/PurchaseTransaction.h"
#include "equipment/EquipmentsConfig.h"
#include "equipment/EquipmentsDatas.h"
#include "equipment/EquipmentsManager.h"
#include "ui/UiManager.h"
#include "ui/screens/EquipmentScreen.h"
#include "ui/screens/PagedScreens.h"

namespace ragduel::equipment {

namespace {

using attributes::EquipmentsTag;
using attributes::StaticsTag;

// A missing fighter or slot attribute makes this a no-op, so callers need not check for either.
template <class T>
void Wear(attributes::IAttributable* fighter, const std::string& id) {
  if (!fighter) return;
  if (auto slot = fighter->GetAttribute<EquipmentsTag, T>()) slot->UpdateValue(id);
}

// An empty string stands for an empty slot as well as for a missing fighter or slot attribute.
template <class T>
std::string WornId(attributes::IAttributable* fighter) {
  auto slot = fighter ? fighter->GetAttribute<EquipmentsTag, T>() : nullptr;
  return slot ? slot->Value() : std::string();
}

// Matches derived classes too, so a ShieldData is also a OneHandedWeaponData and a WeaponData; a
// null record matches nothing.
template <class T>
bool Is(const std::shared_ptr<attributes::ModelObject>& data) {
  return dynamic_cast<const T*>(data.get()) != nullptr;
}

}  // namespace

// The screens are shared and may outlive the controller, so handlers bound to `this` must be taken
// off first. After OnDestroy both pointers are empty and these calls do nothing.
EquipmentsController::~EquipmentsController() {
  ListenToList(false);
  ListenToDetail(false);
}

void EquipmentsController::Construct(std::shared_ptr<const EquipmentsConfig> equipmentsConfig,
                                     std::shared_ptr<EquipmentsManager> equipmentsManager,
                                     std::shared_ptr<ui::UiManager> uiManager,
                                     std::shared_ptr<economy::InventoryManager> inventoryManager) {
  _equipmentsConfig = std::move(equipmentsConfig);
  _equipmentsManager = std::move(equipmentsManager);
  _uiManager = std::move(uiManager);
  _inventoryManager = std::move(inventoryManager);
}

void EquipmentsController::SetAttributable(engine::Object* fighter) { _attributable = fighter; }

void EquipmentsController::SetSounds(const EquipmentsSounds& sounds) {
  _screenClosingAudioPlayer = sounds.screenClosing;
  _purchaseAudioPlayer = sounds.purchase;
  _equipArmorAudioPlayer = sounds.equipArmor;
  _equipWeaponAudioPlayer = sounds.equipWeapon;
}

// A cross-cast: the scene object is stored as an engine::Object and has to implement IAttributable
// as well. Otherwise the result is null, which Wear and WornId accept.
attributes::IAttributable* EquipmentsController::Fighter() const {
  return dynamic_cast<attributes::IAttributable*>(_attributable.Get());
}

EquipmentsController::Worn EquipmentsController::CurrentIds() const {
  attributes::IAttributable* fighter = Fighter();
  // The values must follow the field order of Worn. All seven are strings, so two swapped entries
  // would still compile and put pieces back into the wrong slots.
  return {WornId<attributes::HelmetAttribute>(fighter),     WornId<attributes::ArmorAttribute>(fighter),
          WornId<attributes::GlovesAttribute>(fighter),     WornId<attributes::PantsAttribute>(fighter),
          WornId<attributes::BootsAttribute>(fighter),      WornId<attributes::LeftWeaponAttribute>(fighter),
          WornId<attributes::RightWeaponAttribute>(fighter)};
}

// Writes all seven slots, empty ids included, so a helmet tried on over a bare head comes off
// again.
void EquipmentsController::PutOn(const Worn& ids) {
  EquipHelmet(ids.helmet);
  EquipArmor(ids.armor);
  EquipGloves(ids.gloves);
  EquipPants(ids.pants);
  EquipBoots(ids.boots);
  EquipLeftWeapon(ids.leftWeapon);
  EquipRightWeapon(ids.rightWeapon);
}

std::string EquipmentsController::CurrentId() const {
  auto* holder = dynamic_cast<attributes::IAttributable*>(_currentData.get());
  auto id = holder ? holder->GetAttribute<StaticsTag, attributes::IdAttribute>() : nullptr;
  return id ? id->Value() : std::string();
}

engine::Task<> EquipmentsController::Execute() {
  // Taken before the list can offer a pick, so that no piece tried on in this session counts as
  // applied.
  _applied = CurrentIds();
  if (_activateCamera) _activateCamera(_cameraId);
  auto screen = co_await _uiManager->ShowUiElement<ui::EquipmentsScreen>();
  // The controller may have been destroyed while the screen was being shown, so this test comes
  // before its members are touched again.
  if (IsDestroyed() || !screen) co_return;
  // ListenToList acts on the screen currently held, so the old one is released before the pointer
  // changes. On a repeated Execute this also keeps one pick from being handled twice.
  ListenToList(false);
  _equipmentsScreen = screen;
  ListenToList(true);
  ui::DataRecords datas;
  if (_equipmentsConfig)
    for (const auto& data : _equipmentsConfig->EquipmentsDatas()) datas.push_back(data);
  screen->Initialize(datas);
  OnExecute.Invoke();
}

void EquipmentsController::OnEquipmentsScreenDataProvideHandler(const std::shared_ptr<attributes::ModelObject>& data) {
  _currentData = data;
  const std::string id = CurrentId();
  // The shield test must come before the one-handed one, since a shield passes both and would
  // otherwise land in the right hand. An AxeData falls through to the last branch, while a
  // SpearData matches none and leaves the fighter as it is.
  if (Is<HelmetData>(data))
    EquipHelmet(id);
  else if (Is<ArmorData>(data))
    EquipArmor(id);
  else if (Is<GlovesData>(data))
    EquipGloves(id);
  else if (Is<PantsData>(data))
    EquipPants(id);
  else if (Is<BootsData>(data))
    EquipBoots(id);
  else if (Is<ShieldData>(data))
    EquipLeftWeapon(id);
  else if (Is<OneHandedWeaponData>(data))
    EquipRightWeapon(id);
  DisplayEquipmentScreen(data).Forget();
}

// The record is taken by value because the coroutine needs it after the await, when the caller's
// reference may be gone.
engine::Task<> EquipmentsController::DisplayEquipmentScreen(std::shared_ptr<attributes::ModelObject> data) {
  auto screen = co_await _uiManager->ShowUiElement<ui::EquipmentScreen>();
  if (IsDestroyed() || !screen) co_return;
  // As with the list, the handlers leave the previous detail screen before the pointer is
  // replaced.
  ListenToDetail(false);
  _equipmentScreen = screen;
  ListenToDetail(true);
  screen->Initialize(std::move(data));
}

void EquipmentsController::OnEquipmentScreenDataProvideHandler(const std::shared_ptr<attributes::IData>& data) {
  auto purchase = std::dynamic_pointer_cast<economy::PurchaseData>(data);
  if (!purchase || !_inventoryManager) return;
  auto* holder = dynamic_cast<attributes::IAttributable*>(_currentData.get());
  auto item = holder ? holder->GetAttribute<StaticsTag, attributes::ItemAttribute>() : nullptr;
  // The purchase is made for the inventory item the piece names, not for its equipment id; without
  // an item nothing is bought.
  if (!item) return;
  if (economy::PurchaseTransaction::Run(*_inventoryManager, item->Value(), purchase->Price()))
    Play(_purchaseAudioPlayer);
}

void EquipmentsController::OnLeftWeaponSelectHandler(bool value) {
  SelectHand(value, _applied.leftWeapon, &EquipmentsController::EquipLeftWeapon);
}

void EquipmentsController::OnRightWeaponSelectHandler(bool value) {
  SelectHand(value, _applied.rightWeapon, &EquipmentsController::EquipRightWeapon);
}

// Suppose sword_01 is applied in the right hand and axe_02 is on show: on wears axe_02, off brings
// sword_01 back. With sword_01 itself on show, off passes an empty id and clears the hand.
// `applied` and `equip` must belong to the same hand, as nothing here compares them.
void EquipmentsController::SelectHand(bool value, const std::string& applied,
                                      void (EquipmentsController::*equip)(const std::string&)) {
  if (!Is<WeaponData>(_currentData)) return;
  const std::string id = CurrentId();
  if (value)
    (this->*equip)(id);
  else
    (this->*equip)(applied == id ? std::string() : applied);
}

void EquipmentsController::OnApplyEquipHandler() {
  // The snapshot is renewed before the screen closes, so a later cancel returns to the set just
  // accepted.
  _applied = CurrentIds();
  ForgetDetailScreen();
  if (Is<GarmentData>(_currentData)) Play(_equipArmorAudioPlayer);
  if (Is<WeaponData>(_currentData)) Play(_equipWeaponAudioPlayer);
  if (_equipmentsManager) _equipmentsManager->ReceiveEquipmentsAttributesToDatabase();
}

void EquipmentsController::OnCancelEquipHandler() {
  // Runs even when no detail screen is held; only the hiding and the closing sound depend on one.
  PutOn(_applied);
  if (_equipmentScreen) {
    ForgetDetailScreen();
    Play(_screenClosingAudioPlayer);
  }
  if (_equipmentsManager) _equipmentsManager->ReceiveEquipmentsAttributesToDatabase();
}

// Closes the detail screen without cancelling. Its OnHide leads to OnCancelEquipHandler, so the
// handlers come off before it is hidden; otherwise hiding it would start a cancel from here.
void EquipmentsController::ForgetDetailScreen() {
  if (!_equipmentScreen) return;
  ListenToDetail(false);
  // The local pointer keeps the screen alive through the hide call while the member is already
  // empty, so a nested call would find no screen and return.
  auto screen = std::move(_equipmentScreen);
  _equipmentScreen.reset();
  _uiManager->HideUiElement(screen.get());
}

void EquipmentsController::Terminate() {
  if (_equipmentsScreen) {
    // The list's OnHide calls Terminate, so the handler is removed first to keep the hide below
    // from entering this method again.
    ListenToList(false);
    _uiManager->HideUiElement(_equipmentsScreen.get());
    Play(_screenClosingAudioPlayer);
  }
  _equipmentsScreen.reset();
  // An open detail screen closes as its own close control would: what was tried on comes off.
  if (_equipmentScreen) OnCancelEquipHandler();
  // Raised last, so listeners find both screens already released. It is raised even when no screen
  // was open.
  OnTerminate.Invoke();
}

// Only lets go of the screens: it does not hide them, restore the applied ids or raise
// OnTerminate.
void EquipmentsController::OnDestroy() {
  ListenToList(false);
  ListenToDetail(false);
  _equipmentsScreen.reset();
  _equipmentScreen.reset();
}

// Both branches must name the same handlers; one missing from the second would stay bound to a
// screen the controller has let go.
void EquipmentsController::ListenToList(bool listen) {
  ui::EquipmentsScreen* screen = _equipmentsScreen.get();
  if (!screen) return;
  if (listen) {
    screen->OnDataProvide.Subscribe(this, &EquipmentsController::OnEquipmentsScreenDataProvideHandler);
    screen->OnHide.Subscribe(this, &EquipmentsController::OnEquipmentsScreenHideHandler);
  } else {
    screen->OnDataProvide.Unsubscribe(this, &EquipmentsController::OnEquipmentsScreenDataProvideHandler);
    screen->OnHide.Unsubscribe(this, &EquipmentsController::OnEquipmentsScreenHideHandler);
  }
}

void EquipmentsController::ListenToDetail(bool listen) {
  ui::EquipmentScreen* screen = _equipmentScreen.get();
  if (!screen) return;
  // The upcast selects the OnHide that AbstractScreen declares, whatever the name would find on
  // EquipmentScreen itself.
  auto& hidden = static_cast<ui::AbstractScreen*>(screen)->OnHide;
  if (listen) {
    screen->OnDataProvide.Subscribe(this, &EquipmentsController::OnEquipmentScreenDataProvideHandler);
    screen->OnLeftWeaponSelect.Subscribe(this, &EquipmentsController::OnLeftWeaponSelectHandler);
    screen->OnRightWeaponSelect.Subscribe(this, &EquipmentsController::OnRightWeaponSelectHandler);
    screen->OnApplied.Subscribe(this, &EquipmentsController::OnApplyEquipHandler);
    hidden.Subscribe(this, &EquipmentsController::OnCancelEquipHandler);
  } else {
    screen->OnDataProvide.Unsubscribe(this, &EquipmentsController::OnEquipmentScreenDataProvideHandler);
    screen->OnLeftWeaponSelect.Unsubscribe(this, &EquipmentsController::OnLeftWeaponSelectHandler);
    screen->OnRightWeaponSelect.Unsubscribe(this, &EquipmentsController::OnRightWeaponSelectHandler);
    screen->OnApplied.Unsubscribe(this, &EquipmentsController::OnApplyEquipHandler);
    hidden.Unsubscribe(this, &EquipmentsController::OnCancelEquipHandler);
  }
}

// Playback is started and not awaited, so the flow does not wait for a sound; a player that is not
// set is simply silent.
void EquipmentsController::Play(const engine::Ref<audio::AudioPlayer>& player) {
  if (audio::AudioPlayer* target = player.Get()) target->Play().Forget();
}

// The seven Equip methods change the fighter's attribute and leave _applied alone, so a cancel
// undoes them unless an apply came first. An empty id clears the slot.
void EquipmentsController::EquipHelmet(const std::string& id) { Wear<attributes::HelmetAttribute>(Fighter(), id); }
void EquipmentsController::EquipArmor(const std::string& id) { Wear<attributes::ArmorAttribute>(Fighter(), id); }
void EquipmentsController::EquipGloves(const std::string& id) { Wear<attributes::GlovesAttribute>(Fighter(), id); }
void EquipmentsController::EquipPants(const std::string& id) { Wear<attributes::PantsAttribute>(Fighter(), id); }
void EquipmentsController::EquipBoots(const std::string& id) { Wear<attributes::BootsAttribute>(Fighter(), id); }
void EquipmentsController::EquipLeftWeapon(const std::string& id) {
  Wear<attributes::LeftWeaponAttribute>(Fighter(), id);
}
void EquipmentsController::EquipRightWeapon(const std::string& id) {
  Wear<attributes::RightWeaponAttribute>(Fighter(), id);
}

}  // namespace ragduel::equipment
