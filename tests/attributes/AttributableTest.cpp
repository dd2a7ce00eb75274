// The container's typed operations: exact-class versus instance matching, value takeover on a
// repeated add, removal by equality, kept tag lists, and the events.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "attributes/Attributable.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/CustomizationAttributes.h"
#include "attributes/EquipmentAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"

namespace ragduel::attributes {
namespace {

// One event as the handler received it. The shared pointers keep both objects alive, so tests can
// compare them by identity after the container has dropped them.
struct Recorded {
  std::shared_ptr<ITag> tag;
  std::shared_ptr<IAttribute> attribute;
};

class AttributableTest : public ::testing::Test {
 protected:
  // These recorders are subscribed before a test adds handlers of its own. They capture the
  // fixture, which owns the container and so lives as long as the subscriptions.
  AttributableTest() {
    container.OnAttributeAdded().Subscribe([this](const auto& tag, const auto& a) { added.push_back({tag, a}); });
    container.OnAttributeRemoved().Subscribe([this](const auto& tag, const auto& a) { removed.push_back({tag, a}); });
  }

  // Dereferences the result of the lookup, so the tag must already be stored. Tags are found by
  // equality, which is why a temporary one serves as the key.
  const AttributeList& List(const ITag& tag) { return *container.Attributes().Find(tag); }

  AttributableContainer container;
  std::vector<Recorded> added, removed;
};

TEST_F(AttributableTest, MissingTagYieldsNothing) {
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument in two.
  EXPECT_EQ((container.GetAttribute<CharacteristicsTag, HealthAttribute>()), nullptr);
  EXPECT_TRUE((container.GetAttributes<CharacteristicsTag, HealthAttribute>().empty()));
  EXPECT_FALSE((container.ContainAttribute<CharacteristicsTag, HealthAttribute>()));
  // Removing under an unknown tag must not create an entry for it as a side effect, nor raise an
  // event.
  container.RemoveAttribute<CharacteristicsTag, HealthAttribute>();
  EXPECT_TRUE(container.Attributes().Empty());
  EXPECT_TRUE(removed.empty());
}

TEST_F(AttributableTest, SecondAddOfTheSameExactClassTakesTheValueInstead) {
  auto first = std::make_shared<NameAttribute>();
  first->SetValue("Lena");
  container.AddAttribute<CustomizationTag, NameAttribute>(nullptr, first);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].attribute, first);

  auto second = std::make_shared<NameAttribute>();
  second->SetValue("Mira");
  int changes = 0;
  // Subscribed after the first value was set, so the counter sees just the takeover.
  first->OnChanged.Subscribe([&](IAttribute&) { ++changes; });
  container.AddAttribute<CustomizationTag, NameAttribute>(nullptr, second);
  EXPECT_EQ(first->Value(), "Mira");
  EXPECT_EQ(changes, 1);
  // A takeover raises no added event: the stored object reports its own change, and the list keeps
  // the first object while the second is dropped.
  EXPECT_EQ(added.size(), 1u);
  EXPECT_EQ(List(CustomizationTag()), (AttributeList{first}));

  // A different exact class is appended even where equality would match.
  auto text = std::make_shared<StringAttribute>();
  container.AddAttribute<CustomizationTag, StringAttribute>(nullptr, text);
  EXPECT_EQ(List(CustomizationTag()), (AttributeList{first, text}));
}

TEST_F(AttributableTest, AddWithNothingGivenCreatesTagAndDefaultAttribute) {
  // The tag and the attribute are both built from the template arguments, here an EffectsTag and a
  // HealthAttribute.
  container.AddAttribute<EffectsTag, HealthAttribute>();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(typeid(*added[0].tag), typeid(EffectsTag));
  EXPECT_EQ(typeid(*added[0].attribute), typeid(HealthAttribute));
  // The fresh tag object of that first call became the stored key, and later calls find it.
  container.AddAttribute<EffectsTag, AttackAttribute>();
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[1].tag, added[0].tag);
  EXPECT_EQ(container.Attributes().Size(), 1u);
}

TEST_F(AttributableTest, GivenObjectMatchesExactlyWhileNoneMatchesInstances) {
  auto health = std::make_shared<HealthAttribute>();
  auto plain = std::make_shared<FloatAttribute>();
  auto attack = std::make_shared<AttackAttribute>();
  auto secondPlain = std::make_shared<FloatAttribute>();
  container.AddAttribute<CharacteristicsTag, HealthAttribute>(nullptr, health);
  // With no object given, an instance of a derived class is enough, so the HealthAttribute is
  // found as a FloatAttribute. The next lines pass a plain FloatAttribute, which demands that
  // exact class and finds none.
  EXPECT_EQ((container.GetAttribute<CharacteristicsTag, FloatAttribute>()), health);
  EXPECT_EQ((container.GetAttribute<CharacteristicsTag, FloatAttribute>(nullptr, plain)), nullptr);
  EXPECT_FALSE((container.ContainAttribute<CharacteristicsTag, FloatAttribute>(nullptr, plain)));

  container.AddAttribute<CharacteristicsTag, FloatAttribute>(nullptr, plain);
  container.AddAttribute<CharacteristicsTag, AttackAttribute>(nullptr, attack);
  auto tag = std::make_shared<CharacteristicsTag>();
  // Pushed straight into the list because AddAttribute would hand its value to the FloatAttribute
  // already there and append nothing. The list now reads health, plain, attack, secondPlain.
  container.Attributes().Find(*tag)->push_back(secondPlain);  // authored lists may repeat a class
  // With an object given, only the class parameter's own exact class counts, whatever the object.
  EXPECT_EQ((container.GetAttributes<CharacteristicsTag, FloatAttribute>(nullptr, health)),
            (std::vector<std::shared_ptr<FloatAttribute>>{plain, secondPlain}));
  // The same four elements without an object given: health and attack count as instances too, so
  // the result grows from two to four.
  EXPECT_EQ((container.GetAttributes<CharacteristicsTag, FloatAttribute>()).size(), 4u);
  // The singular form goes by the object given, not by the class parameter: attack is returned
  // although health and plain stand before it in the list.
  EXPECT_EQ((container.GetAttribute<CharacteristicsTag, FloatAttribute>(tag, attack)), attack);
}

TEST_F(AttributableTest, SexIsFoundThroughItsBaseClass) {
  auto female = std::make_shared<FemaleAttribute>();
  // The class parameter is the base, but the stored object stays a FemaleAttribute. A lookup by
  // the base therefore finds it, and one for MaleAttribute does not.
  container.AddAttribute<CustomizationTag, SexAttribute>(nullptr, female);
  EXPECT_EQ((container.GetAttribute<CustomizationTag, SexAttribute>()), female);
  EXPECT_EQ((container.GetAttribute<CustomizationTag, MaleAttribute>()), nullptr);
}

TEST_F(AttributableTest, RemovalReportsThePassedObjectWhenEqualOtherwiseTheOneFound) {
  auto face = std::make_shared<FaceAttribute>(std::string("face_1"));
  auto armor = std::make_shared<ArmorAttribute>(std::string("armor_01"));
  container.AddAttribute<CustomizationTag, FaceAttribute>(nullptr, face);
  container.AddAttribute<EquipmentsTag, ArmorAttribute>(nullptr, armor);

  auto otherHair = std::make_shared<HairAttribute>();
  // Leaves the face alone and raises no event: the two removals recorded at the end of the test
  // come from the later calls.
  container.RemoveAttribute<CustomizationTag, HairAttribute>(nullptr, otherHair);  // no HairAttribute stored
  EXPECT_EQ(List(CustomizationTag()), (AttributeList{face}));

  // Equal to the stored face although it has no identifier, so the stored one leaves the list
  // while the event carries this object.
  auto otherFace = std::make_shared<FaceAttribute>();  // equal by class
  container.RemoveAttribute<CustomizationTag, FaceAttribute>(nullptr, otherFace);
  // Same text, but armour compares by identity, so equality fails. The stored armour is found by
  // its class instead, removed, and reported in the event.
  auto otherArmor = std::make_shared<ArmorAttribute>(std::string("armor_01"));  // identity: not equal
  container.RemoveAttribute<EquipmentsTag, ArmorAttribute>(nullptr, otherArmor);

  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0].attribute, otherFace);
  EXPECT_EQ(removed[1].attribute, armor);
  // Emptied lists stay.
  EXPECT_TRUE(container.Attributes().Contains(CustomizationTag()));
  EXPECT_TRUE(List(EquipmentsTag()).empty());
  EXPECT_TRUE((container.GetAttributes<EquipmentsTag, ArmorAttribute>().empty()));
}

TEST_F(AttributableTest, RemovalTakesTheFirstElementEqualByItsOwnRule) {
  // Added before the amount on purpose: the removal walks the list from the front, and this
  // element is the first to call itself equal to the amount.
  auto plain = std::make_shared<IntAttribute>();
  auto amount = std::make_shared<AmountAttribute>(5, 0, 10);
  container.AddAttribute<DynamicsTag, IntAttribute>(nullptr, plain);
  container.AddAttribute<DynamicsTag, AmountAttribute>(nullptr, amount);
  // An IntAttribute equals any AmountAttribute, so it is the first element equal to `amount`.
  container.RemoveAttribute<DynamicsTag, AmountAttribute>(nullptr, amount);
  // The plain attribute left the list, yet the event names the amount, which is still stored. A
  // handler cannot take the reported object to be the one that was removed.
  EXPECT_EQ(List(DynamicsTag()), (AttributeList{amount}));
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].attribute, amount);
}

TEST_F(AttributableTest, RemoveWithNothingGivenRemovesTheFirstInstance) {
  auto health = std::make_shared<HealthAttribute>();
  auto attack = std::make_shared<AttackAttribute>();
  container.AddAttribute<CharacteristicsTag, HealthAttribute>(nullptr, health);
  container.AddAttribute<CharacteristicsTag, AttackAttribute>(nullptr, attack);
  // The health attribute comes first in the list but is no AttackAttribute, so the search has to
  // step over it and not simply drop the front element.
  container.RemoveAttribute<CharacteristicsTag, AttackAttribute>();
  EXPECT_EQ(List(CharacteristicsTag()), (AttributeList{health}));
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].attribute, attack);
}

TEST_F(AttributableTest, PluralOperations) {
  // Held as IAttribute, so the real class of each object has to come from the object itself and
  // not from the template argument.
  std::vector<std::shared_ptr<IAttribute>> both = {std::make_shared<HealthAttribute>(),
                                                   std::make_shared<AttackAttribute>()};
  const std::vector<std::shared_ptr<IAttribute>> none;
  // A null list is contained nowhere, while an empty list is contained trivially, even though the
  // tag is not stored yet.
  EXPECT_FALSE((container.ContainAttributes<CharacteristicsTag, IAttribute>(nullptr)));
  EXPECT_TRUE((container.ContainAttributes<CharacteristicsTag, IAttribute>(&none)));

  container.AddAttributes<CharacteristicsTag, IAttribute>(nullptr);
  EXPECT_TRUE(added.empty());
  // Both are appended under the one class parameter IAttribute. If that parameter decided the
  // match, the second would be taken as a repeat of the first.
  container.AddAttributes<CharacteristicsTag, IAttribute>(&both);
  ASSERT_EQ(added.size(), 2u);
  // No tag was given, yet both events carry the same tag object: the first add stored it and the
  // second found it.
  EXPECT_EQ(added[0].tag, added[1].tag);
  EXPECT_TRUE((container.ContainAttributes<CharacteristicsTag, IAttribute>(&both)));
  auto withWeight = both;
  // One element that is not stored is enough to turn the answer false, although the other two are
  // present.
  withWeight.push_back(std::make_shared<WeightAttribute>());
  EXPECT_FALSE((container.ContainAttributes<CharacteristicsTag, IAttribute>(&withWeight)));

  // The tag passed is a new object, matched to the stored key by equality.
  container.RemoveAttributes<CharacteristicsTag, IAttribute>(std::make_shared<CharacteristicsTag>(), &both);
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_TRUE(List(CharacteristicsTag()).empty());
}

TEST_F(AttributableTest, HandlersMayCallBackIntoTheContainer) {
  // Subscribed after the fixture's recorder, and it removes the attribute while the add event is
  // still being raised. This works only if the container has finished storing the attribute before
  // raising the event.
  container.OnAttributeAdded().Subscribe([this](const auto&, const auto& attribute) {
    if (typeid(*attribute) == typeid(DeathEffectAttribute))
      container.RemoveAttribute<EffectsTag, IAttribute>(nullptr, attribute);
  });
  // The add is recorded, then the handler above removes the attribute and that is recorded too,
  // all before this call returns.
  container.AddAttribute<EffectsTag, DeathEffectAttribute>();
  EXPECT_EQ(added.size(), 1u);
  EXPECT_EQ(removed.size(), 1u);
  EXPECT_TRUE(List(EffectsTag()).empty());
}

}  // namespace
}  // namespace ragduel::attributes
