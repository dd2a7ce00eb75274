/*
 * Runs the lobby screen on which the player changes the fighter's look. Execute picks the records
 * to offer, marks the worn ones and hands the list to the screen; from then on the screen's events
 * drive the code until Terminate lets go of it. Records are told apart by class, which KindOf
 * turns into an index shared by WornAttribute and the _current array. The selected status sits on
 * the shared catalogue records themselves, so it outlives a list and has to be taken off a record
 * when another of its kind takes over.
 */
#include "customization/CustomizationController.h"

#include <optional>
#include <typeinfo>

#include "attributes/CustomizationAttributes.h"
#include "attributes/IAttributable.h"
#include "attributes/StatusAttributes.h"
#include "attributes/StringAttribute.h"
#include "attributes/Tags.h"
#include "audio/AudioPlayer.h"
#include "customization/CustomizationConfig.h"
#include "customization/CustomizationDatas.h"
#include "ui/UiManager.h"
#include "ui/screens/PagedScreens.h"

namespace ragduel::customization {

namespace {

using attributes::CustomizationTag;
using attributes::DynamicsTag;
using attributes::IAttributable;
using attributes::ModelObject;
using attributes::StaticsTag;
using Record = std::shared_ptr<ModelObject>;

// Lies outside the range of _current, so a caller must test for it before using a kind as an
// index.
constexpr std::size_t NoKind = static_cast<std::size_t>(-1);

// The kind of a record that carries a selected status, by its class: the six choices the screen
// writes onto the fighter, then the sex (6).
std::size_t KindOf(const ModelObject* data) {
  // These numbers are positions in _current and the case labels of WornAttribute, and 6 has to
  // stay equal to SexKind. A change to one of them must be made in all three places.
  if (dynamic_cast<const FaceShapeCustomizationData*>(data)) return 0;
  if (dynamic_cast<const FacialHairColorCustomizationData*>(data)) return 1;
  if (dynamic_cast<const FacialHairShapeCustomizationData*>(data)) return 2;
  if (dynamic_cast<const HairColorCustomizationData*>(data)) return 3;
  if (dynamic_cast<const HairShapeCustomizationData*>(data)) return 4;
  if (dynamic_cast<const SkinColorCustomizationData*>(data)) return 5;
  if (dynamic_cast<const SexCustomizationData*>(data)) return 6;
  return NoKind;
}

// The fighter's attribute that a choice of `kind` writes (none for the sex or a missing one).
std::shared_ptr<attributes::CustomizationAttribute> WornAttribute(std::size_t kind, IAttributable& fighter) {
  switch (kind) {
    case 0:
      return fighter.GetAttribute<CustomizationTag, attributes::FaceAttribute>();
    case 1:
      return fighter.GetAttribute<CustomizationTag, attributes::FacialHairColorAttribute>();
    case 2:
      return fighter.GetAttribute<CustomizationTag, attributes::FacialHairAttribute>();
    case 3:
      return fighter.GetAttribute<CustomizationTag, attributes::HairColorAttribute>();
    case 4:
      return fighter.GetAttribute<CustomizationTag, attributes::HairAttribute>();
    case 5:
      return fighter.GetAttribute<CustomizationTag, attributes::SkinAttribute>();
    default:
      return nullptr;
  }
}

// Gives null for a null record as well as for one that is not attributable, so IdOf and SexOf need
// just one check.
IAttributable* HolderOf(const Record& record) { return dynamic_cast<IAttributable*>(record.get()); }

std::shared_ptr<attributes::IdAttribute> IdOf(const Record& record) {
  IAttributable* holder = HolderOf(record);
  return holder ? holder->GetAttribute<StaticsTag, attributes::IdAttribute>() : nullptr;
}

std::shared_ptr<attributes::SexAttribute> SexOf(const Record& record) {
  IAttributable* holder = HolderOf(record);
  return holder ? holder->GetAttribute<StaticsTag, attributes::SexAttribute>() : nullptr;
}

// Compares the dynamic classes of the two objects. A missing attribute matches nothing, not even
// another missing one, so a fighter without a sex is offered no sex-bound records.
bool SameClass(const attributes::IAttribute* a, const attributes::IAttribute* b) {
  return a && b && typeid(*a) == typeid(*b);
}

// Whether `record` is the one the fighter wears for its kind.
bool Worn(std::size_t kind, const Record& record, IAttributable* fighter) {
  if (!fighter) return false;
  if (kind == 6) {
    // A sex is matched by the class of its attribute, where the other kinds compare ids.
    auto sex = SexOf(record);
    return SameClass(sex.get(), fighter->GetAttribute<CustomizationTag, attributes::SexAttribute>().get());
  }
  auto worn = WornAttribute(kind, *fighter);
  auto id = IdOf(record);
  return worn && id && worn->Id() == id->Value();
}

void SetSelected(const Record& record, bool selected) {
  IAttributable* holder = HolderOf(record);
  if (!holder) return;
  if (selected) {
    // Marking a record that is already marked adds no second status.
    if (!holder->GetAttribute<DynamicsTag, attributes::SelectedStatusAttribute>())
      holder->AddAttribute<DynamicsTag, attributes::SelectedStatusAttribute>(
          nullptr, std::make_shared<attributes::SelectedStatusAttribute>());
  } else {
    holder->RemoveAttribute<DynamicsTag, attributes::SelectedStatusAttribute>();
  }
}

}  // namespace

CustomizationController::~CustomizationController() { Listen(false); }

void CustomizationController::Construct(std::shared_ptr<const CustomizationConfig> customizationConfig,
                                        std::shared_ptr<ui::UiManager> uiManager) {
  _customizationConfig = std::move(customizationConfig);
  _uiManager = std::move(uiManager);
}

void CustomizationController::SetScreenClosingAudioPlayer(audio::AudioPlayer* player) {
  _screenClosingAudioPlayer = player;
}

// Looked up at each use instead of being stored; callers must cope with null when no attributable
// object is set.
IAttributable* CustomizationController::Fighter() const { return dynamic_cast<IAttributable*>(_attributable.Get()); }

CustomizationController::Records CustomizationController::BuildList() {
  Records list;
  IAttributable* fighter = Fighter();
  auto name = std::make_shared<NameCustomizationData>();
  if (auto worn = fighter ? fighter->GetAttribute<CustomizationTag, attributes::NameAttribute>() : nullptr)
    name->SetValue(worn->Value());
  list.push_back(name);
  const auto sex = fighter ? fighter->GetAttribute<CustomizationTag, attributes::SexAttribute>() : nullptr;
  if (_customizationConfig)
    for (const auto& data : _customizationConfig->CustomizationDatas()) {
      // Sex records skip the sex test, or the player could not switch to the other sex.
      if (dynamic_cast<const SexCustomizationData*>(data.get()) ||
          (HolderOf(data) && SameClass(SexOf(data).get(), sex.get())))
        list.push_back(data);
    }
  return list;
}

void CustomizationController::MarkSelected(const Records& list) {
  IAttributable* fighter = Fighter();
  for (const Record& record : list) {
    const std::size_t kind = KindOf(record.get());
    if (kind == NoKind) continue;
    if (Worn(kind, record, fighter)) {
      // The former record of this kind may be missing from the list, as after a sex switch, when a
      // hair record of the old sex is no longer offered. The else branch below would not reach it,
      // so its status is taken off here.
      if (_current[kind] && _current[kind] != record) SetSelected(_current[kind], false);
      _current[kind] = record;
      SetSelected(record, true);
    } else {
      SetSelected(record, false);
    }
  }
}

engine::Task<> CustomizationController::Execute() {
  Records list = BuildList();
  MarkSelected(list);
  auto screen = co_await _uiManager->ShowUiElement<ui::CustomizationScreen>();
  // The component may be destroyed during the wait, so nothing else is done before this check.
  // Without a screen the display flag keeps its value for the next attempt.
  if (IsDestroyed() || !screen) co_return;
  // Drops the handlers from the screen held so far, while _customizationScreen still points to it;
  // if the same screen comes back, its events are not handled twice.
  Listen(false);
  _customizationScreen = screen;
  Listen(true);
  screen->EnableApplyButton(_isNeedToDisplay);
  _listed = list;
  screen->Initialize(list);
  // Cleared after EnableApplyButton has been given it, so the next Execute passes false unless the
  // flag is set again.
  _isNeedToDisplay = false;
  OnExecute.Invoke();
}

void CustomizationController::OnDataProvideHandler(const Record& data) {
  IAttributable* fighter = Fighter();
  // The name has no kind and carries no selected status, so it is dealt with before KindOf would
  // turn it away.
  if (auto name = std::dynamic_pointer_cast<NameCustomizationData>(data)) {
    if (auto worn = fighter ? fighter->GetAttribute<CustomizationTag, attributes::NameAttribute>() : nullptr)
      worn->UpdateValue(name->Value());
    return;
  }
  const std::size_t kind = KindOf(data.get());
  // The comparison is by record object, not by id. For a sex it also keeps a second choice of the
  // current one from adding the attribute again, which would reset the look to the defaults.
  if (kind == NoKind || _current[kind] == data) return;
  if (kind == SexKind) {
    SwitchSex(data);
    return;
  }
  Select(kind, data);
  auto id = IdOf(data);
  // The id is written into the attribute the fighter already holds, not into a new one, so a
  // pairing made with that object stays valid.
  if (auto worn = fighter ? WornAttribute(kind, *fighter) : nullptr; worn && id) worn->SetInstance(id.get());
}

void CustomizationController::Select(std::size_t kind, const Record& record) {
  if (_current[kind]) SetSelected(_current[kind], false);
  _current[kind] = record;
  SetSelected(record, true);
}

void CustomizationController::SwitchSex(const Record& record) {
  IAttributable* fighter = Fighter();
  auto sex = SexOf(record);
  if (!fighter || !sex) return;
  Select(SexKind, record);
  // The name is the player's, not the look's: it stays through the switch to the defaults.
  auto nameAttribute = fighter->GetAttribute<CustomizationTag, attributes::NameAttribute>();
  const std::optional<std::string> name = nameAttribute ? nameAttribute->NullableValue() : std::nullopt;
  // Attributes of another sex go before the new one is added, so listeners to the addition do not
  // find two different sexes on the fighter.
  for (const auto& held : fighter->GetAttributes<CustomizationTag, attributes::SexAttribute>())
    if (!SameClass(held.get(), sex.get()))
      fighter->RemoveAttribute<CustomizationTag, attributes::SexAttribute>(nullptr, held);
  // The customization state hears the addition and puts that sex's defaults on the fighter.
  fighter->AddAttribute<CustomizationTag, attributes::IAttribute>(nullptr, sex->CopyInstance());
  // Has to follow the addition, because the defaults put on the fighter may include a name.
  if (nameAttribute && name) nameAttribute->UpdateValue(name);
  if (!_customizationScreen) return;
  Records list = BuildList();
  MarkSelected(list);
  // Read before Initialize refills the screen and restored afterwards, so the player stays on the
  // page where the sex was chosen.
  const std::int32_t page = _customizationScreen->CurrentContentIndex();
  _listed = list;
  _customizationScreen->Initialize(list);
  _customizationScreen->EnableContent(page);
}

void CustomizationController::OnContentChangeHandler(std::int32_t index) {
  if (!_activateCamera || _camerasIds.empty()) return;
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // number. With three camera ids, index 2 gives the third, while 3 or -1 falls back to the first.
  const bool within = index >= 0 && static_cast<std::size_t>(index) < _camerasIds.size();
  _activateCamera(_camerasIds[within ? static_cast<std::size_t>(index) : 0]);
}

void CustomizationController::Terminate() {
  if (_customizationScreen) {
    // Unsubscribing first keeps a hide event raised by HideUiElement from calling Terminate again.
    Listen(false);
    _uiManager->HideUiElement(_customizationScreen.get());
  }
  _customizationScreen.reset();
  if (audio::AudioPlayer* player = _screenClosingAudioPlayer.Get()) player->Play().Forget();
  OnTerminate.Invoke();
}

// Lets go of the screen without the sound or OnTerminate, unlike Terminate. The destructor's own
// Listen(false) then finds no screen and does nothing.
void CustomizationController::OnDestroy() {
  Listen(false);
  _customizationScreen.reset();
}

void CustomizationController::Listen(bool listen) {
  ui::CustomizationScreen* screen = _customizationScreen.get();
  if (!screen) return;
  // The cast names the OnHide of AbstractScreen; a member of the same name in the derived class
  // would otherwise be found first.
  auto& hidden = static_cast<ui::AbstractScreen*>(screen)->OnHide;
  if (listen) {
    screen->OnDataProvide.Subscribe(this, &CustomizationController::OnDataProvideHandler);
    screen->OnContentChange.Subscribe(this, &CustomizationController::OnContentChangeHandler);
    hidden.Subscribe(this, &CustomizationController::OnHideHandler);
  } else {
    screen->OnDataProvide.Unsubscribe(this, &CustomizationController::OnDataProvideHandler);
    screen->OnContentChange.Unsubscribe(this, &CustomizationController::OnContentChangeHandler);
    hidden.Unsubscribe(this, &CustomizationController::OnHideHandler);
  }
}

}  // namespace ragduel::customization
