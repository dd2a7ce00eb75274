/*
 * Registers the equipment templates and their configuration as content types, each with the
 * function that reads it. The templates share one reader, which fills their attribute list and
 * nothing else. The configuration is read field by field, and its lists are then checked as a
 * whole; a broken rule fails the load with a message naming the offending index.
 */
#include "equipment/EquipmentsConfig.h"

#include <typeinfo>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/EquipmentAttributes.h"
#include "customization/DataCatalogue.h"
// Templates carry prices: PriceAttribute and the price kinds register as content from here.
#include "economy/PriceAttribute.h"
#include "engine/json/ContentTypes.h"
#include "attributes/AuthoredAttributes.h"

namespace ragduel::equipment {

namespace {

using engine::json::ContentReader;
using engine::json::ContentTypes;

// Bases lists by hand the classes between T and AttributableSerializedData, nearest first: AxeData
// passes OneHandedWeaponData, then WeaponData. A new template class needs its own line in
// RegisterEquipmentsContent with that chain complete.
template <class T, class... Bases>
void Template(const char* name) {
  ContentTypes::Register<T, Bases..., attributes::AttributableSerializedData, attributes::SerializedData>(
      name, [](ContentReader& r, T& data) { r.Field("_attributes", data.Attributes()); });
}

// Compares each entry with those before it by exact dynamic type. With a helmet, boots and a
// second helmet attribute, the check fails at index 2 and names index 0 as the first one.
void CheckDefaults(ContentReader& r, const std::vector<std::shared_ptr<attributes::IAttribute>>& defaults) {
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    const std::string place = "_equipmentsDefaultAttributes[" + std::to_string(i) + "]";
    // The cast also fails for a null entry, so the typeid expressions below only dereference
    // entries that hold an object.
    if (!dynamic_cast<const attributes::EquipmentAttribute*>(defaults[i].get()))
      return r.Fail(place + ": expected an equipment attribute (HelmetAttribute, ..., RightWeaponAttribute)");
    for (std::size_t j = 0; j < i; ++j)
      if (typeid(*defaults[j]) == typeid(*defaults[i]))
        return r.Fail(place + ": a " + ContentTypes::NameOf(typeid(*defaults[i])) +
                      " is already given at _equipmentsDefaultAttributes[" + std::to_string(j) + "]");
  }
}

void CheckLevels(ContentReader& r, const std::vector<std::shared_ptr<attributes::SerializedData>>& datas) {
  for (std::size_t i = 0; i < datas.size(); ++i) {
    // An entry without an id is not held to the level rule. The static_cast below relies on
    // whatever has an id being an AttributableSerializedData.
    if (!customization::DataCatalogue::IdOf(datas[i])) continue;
    auto* data = static_cast<attributes::AttributableSerializedData*>(datas[i].get());
    if (!data->ContainAttribute<attributes::StaticsTag, attributes::LevelAttribute>())
      return r.Fail("_equipmentsDatas[" + std::to_string(i) + "]: expected a LevelAttribute under StaticsTag");
  }
}

}  // namespace

bool RegisterEquipmentsContent() {
  Template<ArmorData, GarmentData>("ArmorData");
  Template<BootsData, GarmentData>("BootsData");
  Template<GlovesData, GarmentData>("GlovesData");
  Template<HelmetData, GarmentData>("HelmetData");
  Template<PantsData, GarmentData>("PantsData");
  Template<OneHandedWeaponData, WeaponData>("OneHandedWeaponData");
  Template<AxeData, OneHandedWeaponData, WeaponData>("AxeData");
  Template<DaggerData, OneHandedWeaponData, WeaponData>("DaggerData");
  Template<HammerData, OneHandedWeaponData, WeaponData>("HammerData");
  Template<MaceData, OneHandedWeaponData, WeaponData>("MaceData");
  Template<ShieldData, OneHandedWeaponData, WeaponData>("ShieldData");
  Template<SwordData, OneHandedWeaponData, WeaponData>("SwordData");
  Template<TwoHandedWeaponData, WeaponData>("TwoHandedWeaponData");
  Template<SpearData, TwoHandedWeaponData, WeaponData>("SpearData");
  Template<SwordTwoHandedData, TwoHandedWeaponData, WeaponData>("SwordTwoHandedData");

  ContentTypes::Register<EquipmentsConfig>("EquipmentsConfig", [](ContentReader& r, EquipmentsConfig& config) {
    r.Field("_equipmentsAttributesDatabaseKey", config._equipmentsAttributesDatabaseKey);
    r.Field("_equipmentsViewedIdsDatabaseKey", config._equipmentsViewedIdsDatabaseKey);
    r.Field("_equipmentsAttributableKey", config._equipmentsAttributableKey);
    r.Field("_equipmentsTag", config._equipmentsTag);
    r.Field("_equipmentsDefaultAttributes", config._equipmentsDefaultAttributes);
    r.Field("_equipmentsDefaultViewedIds", config._equipmentsDefaultViewedIds);
    r.Field("_equipmentsDatas", config._equipmentsDatas);
    // The checks judge whole lists, so they are skipped once a field has failed to read.
    if (r.Failed()) return;
    CheckDefaults(r, config._equipmentsDefaultAttributes);
    CheckLevels(r, config._equipmentsDatas);
    customization::DataCatalogue::CheckUniqueIds(r, "_equipmentsDatas", config._equipmentsDatas);
  });
  // The result is constant; it gives the header's inline variable something to be initialised
  // with, which runs the registration once during static initialisation.
  return true;
}

}  // namespace ragduel::equipment
