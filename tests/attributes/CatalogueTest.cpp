// The catalogue's equality and copy rules, and the customization and equipment write rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeindex>

#include "EventLog.h"
#include "attributes/AttributableRecords.h"
#include "attributes/BodyPartAttributes.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/EquipmentAttributes.h"
#include "attributes/ItemAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/StatusAttributes.h"
#include "attributes/Tags.h"

namespace ragduel::attributes {
namespace {

using testing::EventLog;
using Events = std::vector<std::string>;
using Make = std::function<std::shared_ptr<ModelObject>()>;

// Returns a factory and not an object: the parameter tables are built during static
// initialisation, and each test then makes new objects of its own. The arguments are captured by
// value because the factory outlives this call.
template <class T, class... A>
Make New(A... args) {
  return [=] { return std::make_shared<T>(args...); };
}

// The comparison is directed: the left side's rule decides, and swapping the two sides can change
// the answer.
struct EqualityCase {
  const char* name;
  Make left, right;
  bool equal;
  const char* hashName;  // the name the left side hashes as; null: identity
};

class EqualityRuleTest : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(EqualityRuleTest, FollowsTheDeclaringClass) {
  const EqualityCase& c = GetParam();
  auto left = c.left(), right = c.right();
  // Asked one way only, as the relation need not be symmetric: a SexAttribute equals a
  // MaleAttribute, but not the other way round.
  EXPECT_EQ(left->Equals(right.get()), c.equal);
  // Holds for identity rules as well, so it is checked in every case.
  EXPECT_TRUE(left->Equals(left.get()));
  // The hash has to use the same name as the rule for equality. StaminaAttribute, for example,
  // hashes as FloatAttribute and so agrees with the FloatAttribute it equals. Identity cases have
  // no name to compare with.
  if (c.hashName) {
    EXPECT_EQ(left->GetHashCode(), ClassRegistry::HashName(c.hashName));
  }
}

// A class without a rule of its own follows the one it inherits: the armour and left weapon
// selected statuses both answer as SelectedStatusAttribute and so equal each other. The case names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, EqualityRuleTest,
    ::testing::Values(
        EqualityCase{"FaceFace", New<FaceAttribute>(std::string("a")), New<FaceAttribute>(std::string("b")), true,
                     "FaceAttribute"},
        EqualityCase{"FaceHair", New<FaceAttribute>(), New<HairAttribute>(), false, "FaceAttribute"},
        EqualityCase{"SexMale", New<SexAttribute>(), New<MaleAttribute>(), true, "SexAttribute"},
        EqualityCase{"MaleSex", New<MaleAttribute>(), New<SexAttribute>(), false, "MaleAttribute"},
        EqualityCase{"MaleFemale", New<MaleAttribute>(), New<FemaleAttribute>(), false, "MaleAttribute"},
        EqualityCase{"NameString", New<NameAttribute>(), New<StringAttribute>(), false, "NameAttribute"},
        EqualityCase{"ArmorSameValue", New<ArmorAttribute>(std::string("armor_01")),
                     New<ArmorAttribute>(std::string("armor_01")), false, nullptr},
        EqualityCase{"ArmorSelectedLeftWeaponSelected", New<ArmorSelectedStatusAttribute>(),
                     New<LeftWeaponSelectedStatusAttribute>(), true, "SelectedStatusAttribute"},
        EqualityCase{"SelectedArmorSelected", New<SelectedStatusAttribute>(), New<ArmorSelectedStatusAttribute>(), true,
                     "SelectedStatusAttribute"},
        EqualityCase{"AvailableSelected", New<AvailableStatusAttribute>(), New<SelectedStatusAttribute>(), false,
                     "AvailableStatusAttribute"},
        EqualityCase{"HideHide", New<BodyHideAttribute>(), New<BodyHideAttribute>(), false, nullptr},
        EqualityCase{"DeathDeath", New<DeathEffectAttribute>(), New<DeathEffectAttribute>(), true,
                     "DeathEffectAttribute"},
        EqualityCase{"ItemItem", New<ItemAttribute>(std::string("Coins")), New<ItemAttribute>(std::string("Coins")),
                     false, nullptr},
        EqualityCase{"StaminaFloat", New<StaminaAttribute>(), New<FloatAttribute>(), true, "FloatAttribute"},
        EqualityCase{"HealthFloat", New<HealthAttribute>(), New<FloatAttribute>(), false, "HealthAttribute"},
        EqualityCase{"MeshBodyShape", New<MeshAttribute>(), New<BodyShapeAttribute>(), true, "MeshAttribute"},
        EqualityCase{"BodyShapeFaceShape", New<BodyShapeAttribute>(), New<FaceShapeAttribute>(), false,
                     "BodyShapeAttribute"},
        EqualityCase{"RendererHairRenderer", New<RendererAttribute>(), New<HairRendererAttribute>(), true,
                     "RendererAttribute"},
        EqualityCase{"HairRendererRenderer", New<HairRendererAttribute>(), New<RendererAttribute>(), false,
                     "HairRendererAttribute"},
        EqualityCase{"TagTag", New<CustomizationTag>(), New<CustomizationTag>(), true, "CustomizationTag"},
        EqualityCase{"TagOtherTag", New<CustomizationTag>(), New<EquipmentsTag>(), false, "CustomizationTag"},
        EqualityCase{"FloatDataFloatData", New<FloatData>(1.0f), New<FloatData>(2.0f), true, "FloatData"},
        EqualityCase{"MaterialDataMeshData", New<MaterialData>(), New<MeshData>(), false, "MaterialData"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected class is listed apart from the factory because a copy may be of another class than
// its original. A null value function means that just the class is compared.
struct CopyCase {
  const char* name;
  Make make;
  std::type_index copyType;
  std::function<std::string(const IAttribute&)> value;  // compared between original and copy
};

class CopyRuleTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyRuleTest, CopiesAsDeclaredWithTheSameValue) {
  const CopyCase& c = GetParam();
  // An unchecked downcast from ModelObject, valid as long as every factory in the table makes an
  // attribute. A tag or a data record must not be listed here.
  auto original = std::static_pointer_cast<IAttribute>(c.make());
  auto copy = original->CopyInstance();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), original.get());
  // Dereferencing first makes typeid report the real class of the copy and not the static
  // IAttribute.
  EXPECT_EQ(std::type_index(typeid(*copy)), c.copyType);
  if (c.value) {
    EXPECT_EQ(c.value(*copy), c.value(*original));
  }
}

template <class T>
std::string ValueOf(const IAttribute& a) {
  // The cast to a reference throws if the attribute is not a T, so a copy of an unrelated class
  // fails the test instead of comparing equal by accident.
  return dynamic_cast<const T&>(a).Value();
}

// Defined above the table because statics in one file are initialised in order: the factory copies
// this pointer and has to find the mesh already made.
auto SharedMesh = std::make_shared<engine::render::Mesh>();

// Two entries copy to a class other than their own: the armour selected status becomes a
// SelectedStatusAttribute, and the body shape becomes a MeshAttribute. The others keep their exact
// class.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CopyRuleTest,
    ::testing::Values(
        CopyCase{"Armor", New<ArmorAttribute>(std::string("armor_01")), typeid(ArmorAttribute),
                 ValueOf<EquipmentAttribute>},
        CopyCase{"RightWeapon", New<RightWeaponAttribute>(std::string("sword")), typeid(RightWeaponAttribute),
                 ValueOf<EquipmentAttribute>},
        CopyCase{"ArmorSelected", New<ArmorSelectedStatusAttribute>(), typeid(SelectedStatusAttribute), nullptr},
        CopyCase{"Face", New<FaceAttribute>(std::string("face_2")), typeid(FaceAttribute),
                 ValueOf<CustomizationAttribute>},
        CopyCase{"Male", New<MaleAttribute>(), typeid(MaleAttribute), nullptr},
        CopyCase{"Name",
                 [] {
                   // Written out as a lambda because the value is set after construction, which
                   // New cannot do.
                   auto name = std::make_shared<NameAttribute>();
                   name->SetValue("Lena");
                   return name;
                 },
                 typeid(NameAttribute), ValueOf<StringAttribute>},
        CopyCase{"Item", New<ItemAttribute>(std::string("Coins")), typeid(ItemAttribute), ValueOf<ItemAttribute>},
        CopyCase{"BodyShape", New<BodyShapeAttribute>(SharedMesh), typeid(MeshAttribute),
                 [](const IAttribute& a) {
                   // Compares the address of the mesh as text, so the copy has to share the mesh.
                   // A duplicate with the same content would fail.
                   return std::to_string(
                       reinterpret_cast<std::uintptr_t>(dynamic_cast<const MeshAttribute&>(a).Value().get()));
                 }},
        CopyCase{"Hide", New<HairHideAttribute>(), typeid(HairHideAttribute), nullptr},
        CopyCase{"Weakness", New<WeaknessEffectAttribute>(), typeid(WeaknessEffectAttribute), nullptr},
        CopyCase{"Colliderification", New<ColliderficationAttribute>(), typeid(ColliderficationAttribute), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomizationAttributeTest, TakesIdentifiersFromChoicesAndTexts) {
  FaceAttribute face;
  // Records the changed notice and the value notice in the order they arrive, so the expectations
  // below cover order as well as number.
  EventLog log(face);
  FaceAttribute empty(std::string(""));
  face.SetInstance(&empty);  // missing current: taken
  face.SetInstance(&empty);  // empty current: taken again
  FaceAttribute chosen(std::string("face_2"));
  face.SetInstance(&chosen);
  face.SetInstance(&chosen);  // equal and non-empty: silent
  HairAttribute hair(std::string("hair_1"));
  face.SetInstance(&hair);  // any customization attribute serves
  EXPECT_EQ(face.Id(), "hair_1");
  // Five calls give four changes: just the repeated "face_2" is silent. Each change raises the
  // changed notice first and the value notice after it.
  EXPECT_EQ(log.entries,
            (Events{"changed", "value ", "changed", "value ", "changed", "value face_2", "changed", "value hair_1"}));

  log.entries.clear();
  StringAttribute text;
  // Matches the identifier taken from the hair attribute above, so the first call with this text
  // has nothing to change.
  text.UpdateValue("hair_1");
  face.SetInstance(&text);  // equal text: silent
  text.UpdateValue("face_9");
  face.SetInstance(&text);
  IntAttribute number;
  // Neither a customization attribute nor a text, so it is ignored and leaves the log and the
  // identifier as they were.
  face.SetInstance(&number);
  EXPECT_EQ(log.entries, (Events{"changed", "value face_9"}));

  // From a text, a missing identifier equals nothing, while empty equals empty.
  SkinAttribute skin;
  StringAttribute missing;
  EventLog skinLog(skin);
  // Both sides lack a value, and still the text is taken: the log gets one change with an empty
  // value.
  skin.SetInstance(&missing);
  SkinAttribute emptySkin(std::string(""));
  StringAttribute emptyText;
  emptyText.UpdateValue("");
  EventLog emptyLog(emptySkin);
  // Silent, unlike the customization attribute with an empty identifier above, which was taken a
  // second time over an empty current one.
  emptySkin.SetInstance(&emptyText);
  EXPECT_EQ(skinLog.entries, (Events{"changed", "value "}));
  EXPECT_TRUE(emptyLog.entries.empty());
}

TEST(EquipmentAttributeTest, TakesAnyEquipmentValueWithTheTextRule) {
  HelmetAttribute helmet(std::string("helmet_1"));
  EventLog log(helmet);
  LeftWeaponAttribute weapon(std::string("axe"));
  // A weapon's value is accepted by a helmet, so the source may be of another equipment class. The
  // repeat that follows is equal and changes nothing.
  helmet.SetInstance(&weapon);
  helmet.SetInstance(&weapon);
  ItemAttribute item(std::string("Coins"));
  // An item also holds a text, but it is not equipment, so its "Coins" is not taken and the helmet
  // keeps "axe".
  helmet.SetInstance(&item);
  EXPECT_EQ(helmet.Value(), "axe");
  EXPECT_EQ(log.entries, (Events{"changed", "value axe"}));
}

}  // namespace
}  // namespace ragduel::attributes
