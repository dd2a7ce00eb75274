// Value families: change tests, clamping, event order, copies and the equality rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EventLog.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/ColorAttribute.h"
#include "attributes/ReferenceAttributes.h"
#include "attributes/StringAttribute.h"
#include "support/Fixtures.h"

namespace ragduel::attributes {
namespace {

using testing::EventLog;
using Events = std::vector<std::string>;

// The attribute is built from value, min and max, then the operation runs once. It is a plain
// function pointer, so the lambdas in the table cannot capture anything. An empty event list means
// the call must be silent.
struct IntCase {
  const char* name;
  std::int32_t value, min, max;
  void (*operation)(IntAttribute&);
  std::int32_t expected;
  Events events;
};

class IntUpdateTest : public ::testing::TestWithParam<IntCase> {};

// The request is compared with the current value before it is clamped. At 10 of 10, increasing by
// 5 asks for 15, which differs, so 10 is announced again, while asking for 10 stays silent.
TEST_P(IntUpdateTest, ClampsAfterTheChangeTestAndRaisesInOrder) {
  const IntCase& c = GetParam();
  AmountAttribute attribute(c.value, c.min, c.max);
  EventLog log(attribute);
  c.operation(attribute);
  EXPECT_EQ(attribute.Value(), c.expected);
  EXPECT_EQ(log.entries, c.events);
}

// With crossed bounds 5 and 3 the minimum is applied first and the maximum last: -100 is raised to
// 5, then lowered to 3, and 100 goes straight to 3. In the overflow case 4000000000 does not fit
// 32 bits, so the result stops at 2147483647 instead of wrapping to a negative number. The
// underflow case mirrors it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntUpdateTest,
    ::testing::Values(
        // A request that clamps back to the current value still announces it.
        IntCase{"IncreaseAtMax", 10, 0, 10, [](IntAttribute& a) { a.IncreaseValue(5); }, 10, {"changed", "value 10"}},
        IntCase{"SetToCurrent", 10, 0, 10, [](IntAttribute& a) { a.SetValue(10); }, 10, {}},
        IntCase{"DecreaseBelowMin", 3, 0, 10, [](IntAttribute& a) { a.DecreaseValue(7); }, 0, {"changed", "value 0"}},
        IntCase{"CrossedBoundsMaxWins", 4, 5, 3, [](IntAttribute& a) { a.SetValue(100); }, 3, {"changed", "value 3"}},
        IntCase{
            "CrossedBoundsLowRequest", 4, 5, 3, [](IntAttribute& a) { a.SetValue(-100); }, 3, {"changed", "value 3"}},
        IntCase{"WithinBounds", 4, 0, 10, [](IntAttribute& a) { a.SetValue(7); }, 7, {"changed", "value 7"}},
        IntCase{"OverflowSaturates",
                2000000000,
                0,
                std::numeric_limits<std::int32_t>::max(),
                [](IntAttribute& a) { a.IncreaseValue(2000000000); },
                std::numeric_limits<std::int32_t>::max(),
                {"changed", "value 2147483647"}},
        IntCase{"UnderflowSaturates",
                -2000000000,
                std::numeric_limits<std::int32_t>::min(),
                0,
                [](IntAttribute& a) { a.DecreaseValue(2000000000); },
                std::numeric_limits<std::int32_t>::min(),
                {"changed", "value -2147483648"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntAttributeTest, DefaultClampsEverythingToZero) {
  IntAttribute attribute;
  EventLog log(attribute);
  attribute.SetValue(42);  // differs from 0, so announced, but the bounds are 0..0
  EXPECT_EQ(attribute.Value(), 0);
  EXPECT_EQ(log.entries, (Events{"changed", "value 0"}));
}

// Float bounds are only ever set by authored or saved data; this stands in for both.
struct BoundedFloat : FloatAttribute {
  // Stores the bounds and the value as given, so a test can start from a range that SetValue would
  // not set up.
  BoundedFloat(float min, float max, float value) {
    StoreBounds(min, max);
    StoreValue(value);
  }
};

// Unlike the integer family, the request of 150 is kept although the maximum is 100. The second
// request equals the current value and raises nothing.
TEST(FloatAttributeTest, BoundsAreNotAppliedAndEqualValuesAreSilent) {
  BoundedFloat attribute(0.0f, 100.0f, 10.0f);
  EventLog log(attribute);
  attribute.SetValue(150.0f);
  attribute.SetValue(150.0f);
  EXPECT_EQ(attribute.Value(), 150.0f);
  EXPECT_EQ(log.entries, (Events{"changed", "value 150"}));

  // NaN never equals itself, so each NaN request is a change.
  attribute.SetValue(std::numeric_limits<float>::quiet_NaN());
  attribute.SetValue(std::numeric_limits<float>::quiet_NaN());
  // Two entries from the first change and two from each NaN request make six.
  EXPECT_EQ(log.entries.size(), 6u);
}

// Only HealthAttribute takes the source's bounds along with the value, and it does so with a
// single pair of events. AttackAttribute accepts the same source but keeps its maximum of 0, even
// with a value of 150.
TEST(FloatAttributeTest, HealthTakesBoundsThenValueWhileOthersKeepTheirBounds) {
  BoundedFloat source(0.0f, 200.0f, 150.0f);
  HealthAttribute health;
  EventLog log(health);
  health.SetInstance(&source);
  EXPECT_EQ(health.MinValue(), 0.0f);
  EXPECT_EQ(health.MaxValue(), 200.0f);
  EXPECT_EQ(health.Value(), 150.0f);
  EXPECT_EQ(log.entries, (Events{"changed", "value 150"}));

  AttackAttribute attack;
  attack.SetInstance(&source);
  EXPECT_EQ(attack.Value(), 150.0f);
  EXPECT_EQ(attack.MaxValue(), 0.0f);
}

// The ceiling of 50 is announced as the refilled value, 80 is cut to 50, and a request for 50 is
// announced although nothing changes. Taking 70 from 50 gives -20, which is raised to 0.
TEST(FloatAttributeTest, StaminaIsHeldBetweenMinAndTheCeilingAndAlwaysAnnounced) {
  StaminaAttribute stamina;
  std::vector<float> announced;
  int changed = 0, baseAnnounced = 0;
  stamina.OnValueChanged.Subscribe([&](float v) { announced.push_back(v); });
  stamina.OnChanged.Subscribe([&](IAttribute&) { ++changed; });
  // StaminaAttribute has an OnValueChanged of its own that hides the inherited one, so the cast is
  // needed to reach the latter. Neither it nor OnChanged is raised here: listeners must subscribe
  // on the StaminaAttribute type.
  static_cast<FloatAttribute&>(stamina).OnValueChanged.Subscribe([&](float) { ++baseAnnounced; });
  stamina.SetActualValue(50.0f);  // refills to the new ceiling
  stamina.SetValue(80.0f);
  stamina.SetValue(50.0f);
  stamina.DecreaseValue(70.0f);  // below MinValue 0
  EXPECT_EQ(announced, (std::vector<float>{50.0f, 50.0f, 50.0f, 0.0f}));
  EXPECT_EQ(stamina.Value(), 0.0f);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(baseAnnounced, 0);
}

// Four of the five calls are announced, with two entries each. A missing text is logged like an
// empty one, as "value ", so the last check is what shows that the text is really missing.
TEST(StringAttributeTest, EmptyOrMissingCurrentTextAlwaysChanges) {
  StringAttribute text;
  EventLog log(text);
  text.UpdateValue("");  // missing -> empty: announced
  text.UpdateValue("");  // empty -> empty: still announced
  text.UpdateValue("a");
  text.UpdateValue("a");  // equal and non-empty: silent
  text.UpdateValue(std::nullopt);
  EXPECT_EQ(log.entries, (Events{"changed", "value ", "changed", "value ", "changed", "value a", "changed", "value "}));
  EXPECT_FALSE(text.NullableValue().has_value());
}

// A difference of 1e-6 counts as equal and 1e-4 as a change, so the tolerance lies between them.
// The near colour is dropped entirely: the red component stays at exactly 0.5.
TEST(ColorAttributeTest, NearlyEqualColoursAreTheSame) {
  ColorAttribute colour(engine::render::Color{0.5f, 0.5f, 0.5f, 1.0f});
  EventLog log(colour);
  ColorAttribute close(engine::render::Color{0.5f + 1e-6f, 0.5f, 0.5f, 1.0f});
  colour.SetInstance(&close);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(colour.Value().r, 0.5f);

  ColorAttribute far(engine::render::Color{0.5f + 1e-4f, 0.5f, 0.5f, 1.0f});
  colour.SetInstance(&far);
  EXPECT_EQ(colour.Value(), far.Value());
  EXPECT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries.front(), "changed");
}

// Of the four calls only the first is a change. The second brings the same material, the third an
// attribute of another family, and null is ignored instead of clearing the value.
TEST(ReferenceAttributeTest, SameObjectIsNoChangeAndOtherFamiliesAreIgnored) {
  auto material = std::make_shared<engine::render::Material>("skin");
  MaterialAttribute target;
  int changes = 0;
  target.OnChanged.Subscribe([&](IAttribute&) { ++changes; });
  MaterialAttribute source(material);
  target.SetInstance(&source);
  target.SetInstance(&source);
  MeshAttribute otherFamily(std::make_shared<engine::render::Mesh>());
  target.SetInstance(&otherFamily);
  target.SetInstance(nullptr);
  EXPECT_EQ(target.Value(), material);
  EXPECT_EQ(changes, 1);
}

class ContainerAttributeTest : public ragduel::testing::AppFixture {};

TEST_F(ContainerAttributeTest, DestroyedObjectCountsAsNone) {
  auto& object = Create("Weapon");
  ContainerAttribute holder{engine::Ref<engine::GameObject>(&object)};
  ContainerAttribute empty;
  // The tick lets the destruction complete. The holder still has its reference, but it now reads
  // as none, so taking over an empty attribute is no change.
  engine::Destroy(object);
  Tick();
  int changes = 0;
  holder.OnChanged.Subscribe([&](IAttribute&) { ++changes; });
  holder.SetInstance(&empty);  // both read as none now
  EXPECT_EQ(changes, 0);
}

// Both ways of copying leave the renderer behind: CopyInstance gives a plain RendererAttribute
// without one, and SetInstance leaves the target empty. The authored attribute keeps its own.
TEST_F(ContainerAttributeTest, RendererAttributesAreNeverCopied) {
  auto& object = Create("Fighter");
  auto& renderer = object.AddComponent<engine::render::SkinnedMeshRenderer>();
  SkinnedMeshRendererAttribute authored{engine::Ref<engine::render::SkinnedMeshRenderer>(&renderer)};
  auto copy = authored.CopyInstance();
  EXPECT_EQ(typeid(*copy), typeid(RendererAttribute));
  EXPECT_EQ(static_cast<RendererAttribute&>(*copy).Value(), nullptr);
  RendererAttribute target;
  target.SetInstance(&authored);
  EXPECT_EQ(target.Value(), nullptr);
  EXPECT_EQ(authored.SkinnedRenderer(), &renderer);
}

// A copy has the class of its value family, not that of its source, so an AmountAttribute is
// copied to an IntAttribute with its bounds. The exact class is asserted first because a
// static_cast to a wrong class would be undefined behaviour.
TEST(CopyInstanceTest, CopiesAreOfTheValueFamilyWithTheSameValue) {
  AmountAttribute amount(4, 1, 9);
  auto copy = amount.CopyInstance();
  ASSERT_EQ(typeid(*copy), typeid(IntAttribute));
  auto& copied = static_cast<IntAttribute&>(*copy);
  EXPECT_EQ(copied.Value(), 4);
  EXPECT_EQ(copied.MinValue(), 1);
  EXPECT_EQ(copied.MaxValue(), 9);

  HealthAttribute health;
  health.SetValue(75.0f);
  auto healthCopy = health.CopyInstance();
  ASSERT_EQ(typeid(*healthCopy), typeid(FloatAttribute));
  EXPECT_EQ(static_cast<FloatAttribute&>(*healthCopy).Value(), 75.0f);

  IdAttribute id;
  id.SetValue("sword");
  auto idCopy = id.CopyInstance();
  ASSERT_EQ(typeid(*idCopy), typeid(StringAttribute));
  EXPECT_EQ(static_cast<StringAttribute&>(*idCopy).Value(), "sword");
  EXPECT_NE(idCopy.get(), &id);
}

// Equality looks at the class and ignores the value: 0 equals an amount of 3. It is one-sided
// because an AmountAttribute is an IntAttribute but not the reverse. The hash comes from the name
// of the class that declares the rule.
TEST(EqualityTest, ByDeclaringClassAndOneSided) {
  IntAttribute a, b;
  AmountAttribute amount(3, 0, 5);
  b.SetValue(0);
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_EQ(a.GetHashCode(), ClassRegistry::HashName("IntAttribute"));
  EXPECT_TRUE(a.Equals(&amount));
  EXPECT_FALSE(amount.Equals(&a));
  EXPECT_FALSE(a.Equals(nullptr));
  FloatAttribute f;
  EXPECT_FALSE(a.Equals(&f));

  // Subclasses without a rule of their own inherit their parent's.
  IdAttribute id;
  UniqueIdAttribute unique;
  StringAttribute text;
  EXPECT_TRUE(id.Equals(&text));
  EXPECT_TRUE(unique.Equals(&id));
  EXPECT_EQ(id.GetHashCode(), ClassRegistry::HashName("StringAttribute"));
}

// The layout is 8-4-4-4-12 lowercase hex digits, which puts the hyphens at indexes 8, 13, 18 and
// 23.
TEST(UniqueIdAttributeTest, FreshVersion4Uuids) {
  UniqueIdAttribute first, second;
  const std::string& id = first.Value();
  ASSERT_EQ(id.size(), 36u);
  for (std::size_t i = 0; i < id.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(id[i], '-');
    } else {
      EXPECT_TRUE((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f')) << id;
    }
  }
  // Index 14 holds the version digit. Index 19 holds the variant, whose top bits are 10, leaving
  // only 8, 9, a or b.
  EXPECT_EQ(id[14], '4');
  EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
  EXPECT_NE(first.Value(), second.Value());
}

}  // namespace
}  // namespace ragduel::attributes
