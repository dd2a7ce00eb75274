/*
 * Links a fighter's attribute body to what it wears. Add creates the "Gear" object with a handler
 * for each equipment and appearance attribute, and Protect then gives the garment handlers the
 * damage receivers they cover, so it needs the object Add returned. Wear works on the body alone,
 * turning equipment ids into slot attribute values. Announce creates a separate object that
 * provides the body under an id. Add and Announce both return their objects inactive, leaving
 * activation to the caller.
 */
#include "scenes/FighterGear.h"

#include <initializer_list>
#include <map>
#include <typeinfo>
#include <string_view>

#include "customization/CustomizationAttributeHandlers.h"
#include "equipment/EquipmentsDatas.h"
#include "equipment/EquipmentsManager.h"
#include "equipment/GarmentAttributeHandlers.h"
#include "persistence/AttributableDataProvider.h"
#include "scenes/WeaponAttributeHandlers.h"

namespace ragduel::scenes {

namespace {

using namespace engine;

// Matches the last path segment of the receiver's object name. For "Head", the name "Player/Head"
// matches, "Player/ForeHead" fails because no slash precedes the match, and a bare "Head" fails
// because it must be longer than the bone name.
bool OnBone(const combat::DamageReceiver& receiver, std::initializer_list<std::string_view> bones) {
  const std::string& name = receiver.GetGameObject().Name();
  for (std::string_view bone : bones)
    if (name.size() > bone.size() && name.compare(name.size() - bone.size(), bone.size(), bone) == 0 &&
        name[name.size() - bone.size() - 1] == '/')
      return true;
  return false;
}

// Does nothing if the gear lacks this handler. Receivers that no longer exist are skipped, and the
// handler gets the list even when it is empty.
template <class Handler>
void Protect(GameObject& gear, const FighterCombat& combat, std::initializer_list<std::string_view> bones) {
  auto* handler = gear.GetComponent<Handler>();
  if (!handler) return;
  std::vector<combat::DamageReceiver*> covered;
  for (const auto& receiver : combat.Receivers())
    if (combat::DamageReceiver* alive = receiver.Get(); alive && OnBone(*alive, bones)) covered.push_back(alive);
  handler->SetDamageReceivers(covered);
}

}  // namespace

GameObject& FighterGear::Add(Fighter& fighter, const FighterTemplate& fighterTemplate) {
  GameObject& gear = fighter.GetGameObject().GetScene().CreateGameObject("Gear", &fighter.GetTransform());
  // Switched off before the first component is added, so the handlers are wired up while the
  // object is inactive.
  gear.SetActive(false);
  attributes::Body* body = fighter.GetBody();
  // The handler type cannot be deduced from an argument, hence the explicit operator() calls
  // below.
  auto add = [&]<class Handler>() -> Handler& {
    auto& handler = gear.AddComponent<Handler>();
    handler.SetAttributable(body);
    return handler;
  };
  add.operator()<equipment::HelmetAttributeHandler>();
  add.operator()<equipment::ArmorAttributeHandler>();
  add.operator()<equipment::GlovesAttributeHandler>();
  add.operator()<equipment::PantsAttributeHandler>();
  add.operator()<equipment::BootsAttributeHandler>();
  // The weapon handlers also need the fighter and the weapon catalogue, beyond the body that the
  // others work with.
  add.operator()<LeftWeaponAttributeHandler>().SetFighter(fighter, fighterTemplate.weapons);
  add.operator()<RightWeaponAttributeHandler>().SetFighter(fighter, fighterTemplate.weapons);
  add.operator()<customization::BodyShapeAttributeHandler>();
  add.operator()<customization::FaceShapeAttributeHandler>();
  add.operator()<customization::FacialHairShapeAttributeHandler>();
  add.operator()<customization::FeetShapeAttributeHandler>();
  add.operator()<customization::HairShapeAttributeHandler>();
  add.operator()<customization::HandsShapeAttributeHandler>();
  add.operator()<customization::LegsShapeAttributeHandler>();
  add.operator()<customization::FacialHairColorAttributeHandler>();
  add.operator()<customization::HairColorAttributeHandler>();
  add.operator()<customization::SkinColorAttributeHandler>();
  return gear;
}

GameObject& FighterGear::Announce(Fighter& fighter, const std::string& id) {
  GameObject& data = fighter.GetGameObject().GetScene().CreateGameObject(id + " Data", &fighter.GetTransform());
  // Inactive until the caller enables it, so the provider has its id and object before that.
  data.SetActive(false);
  auto& provider = data.AddComponent<persistence::AttributableDataProvider>();
  provider.SetId(id);
  provider.SetObject(Ref<Object>(fighter.GetBody()));
  return data;
}

void FighterGear::Protect(GameObject& gear, const FighterCombat& combat) {
  // Qualified with scenes:: because the member function Protect hides the free template of the
  // same name.
  scenes::Protect<equipment::HelmetAttributeHandler>(gear, combat, {"Head"});
  scenes::Protect<equipment::ArmorAttributeHandler>(
      gear, combat, {"Spine", "Pelvis", "UpperArm.L", "UpperArm.R", "LowerArm.L", "LowerArm.R"});
  scenes::Protect<equipment::GlovesAttributeHandler>(gear, combat, {"Hand.L", "Hand.R"});
  scenes::Protect<equipment::PantsAttributeHandler>(gear, combat, {"UpperLeg.L", "UpperLeg.R", "LowerLeg.L", "LowerLeg.R"});
  scenes::Protect<equipment::BootsAttributeHandler>(gear, combat, {"Foot.L", "Foot.R"});
}

// Works in two passes: every id is assigned a slot first, and the body is written only when all of
// them fit. An unknown id or a full slot therefore leaves the current equipment unchanged. A
// fighter without a body counts as success.
Status FighterGear::Wear(Fighter& fighter, const equipment::EquipmentsManager& equipments,
                         const std::vector<std::string>& ids) {
  attributes::Body* body = fighter.GetBody();
  if (!body) return Success();
  using namespace equipment;
  std::map<const std::type_info*, std::string> worn;  // by slot attribute class
  // emplace keeps the first entry, so false means that the slot is already taken.
  auto put = [&]<class Slot>(const std::string& id) -> bool { return worn.emplace(&typeid(Slot), id).second; };
  bool twoHanded = false;
  for (const std::string& id : ids) {
    auto record = equipments.GetEquipmentsData(id);
    const auto* data = record.get();
    bool placed = false;
    if (!data) return Error{"\"" + id + "\" is not an equipment id of content/equipment.json"};
    // The order of the casts matters: a record that is both TwoHandedWeaponData and WeaponData
    // takes the two-handed branch.
    if (dynamic_cast<const ArmorData*>(data)) placed = put.operator()<attributes::ArmorAttribute>(id);
    else if (dynamic_cast<const BootsData*>(data)) placed = put.operator()<attributes::BootsAttribute>(id);
    else if (dynamic_cast<const GlovesData*>(data)) placed = put.operator()<attributes::GlovesAttribute>(id);
    else if (dynamic_cast<const HelmetData*>(data)) placed = put.operator()<attributes::HelmetAttribute>(id);
    else if (dynamic_cast<const PantsData*>(data)) placed = put.operator()<attributes::PantsAttribute>(id);
    else if (dynamic_cast<const ShieldData*>(data)) placed = !twoHanded && put.operator()<attributes::LeftWeaponAttribute>(id);
    else if (dynamic_cast<const TwoHandedWeaponData*>(data)) {
      twoHanded = true;
      // Only the right slot is filled, but the left must be empty too; the twoHanded flag refuses
      // any shield or weapon listed later.
      placed = !worn.contains(&typeid(attributes::LeftWeaponAttribute)) && put.operator()<attributes::RightWeaponAttribute>(id);
    } else if (dynamic_cast<const WeaponData*>(data)) {
      // The right hand is filled first, then the left. Two swords take right and left and a third
      // fails; after a shield, one sword still fits on the right.
      placed = !twoHanded && (put.operator()<attributes::RightWeaponAttribute>(id) ||
                              put.operator()<attributes::LeftWeaponAttribute>(id));
    }
    if (!placed) return Error{"\"" + id + "\" has no free slot (one piece per garment slot, a weapon per hand)"};
  }
  for (const auto& attribute : body->GetAttributes<attributes::EquipmentsTag, attributes::EquipmentAttribute>()) {
    // Looks up the attribute's exact runtime class, so a class derived from a slot attribute would
    // not match.
    auto found = worn.find(&typeid(*attribute));
    // Slots with no id are set to an empty string, so the list replaces the whole outfit: wearing
    // only a helmet clears the boots worn before.
    attribute->SetValue(found == worn.end() ? std::string() : found->second);
  }
  return Success();
}

}  // namespace ragduel::scenes
