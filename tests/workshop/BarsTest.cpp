// The workshop's health and stamina bars on a fighter's Body: what they show for a value, maximum
// and ceiling, whom they listen to after a change of fighter, and what they do without one.
#include <gtest/gtest.h>

#include <memory>

#include "combat/CombatFixture.h"
#include "persistence/DataManager.h"
#include "support/Fixtures.h"
#include "workshop/HealthBar.h"
#include "workshop/StaminaBar.h"

namespace ragduel::workshop {
namespace {

using namespace attributes;
using engine::uikit::Image;
using engine::uikit::RectTransform;
using testing::Authored;

constexpr float MarkerDistance = 400.0f;  // canvas units from the fill's start to the bar's end
constexpr float MarkerY = 7.0f;

struct Fighter {
  Body* body = nullptr;
  std::shared_ptr<HealthAttribute> health;
  std::shared_ptr<StaminaAttribute> stamina;
};

class BarsTest : public testing::AppFixture {
 protected:
  Fighter MakeFighter(float max = 100.0f, bool withVitals = true) {
    Fighter fighter;
    fighter.body = &Create("Fighter").AddComponent<Body>(std::make_unique<Brain>());
    if (!withVitals) return fighter;
    fighter.health = std::make_shared<Authored<HealthAttribute>>(0.0f, max, max);
    auto stamina = std::make_shared<Authored<StaminaAttribute>>(0.0f, max, 0.0f);
    stamina->SetActualValue(max);
    fighter.stamina = stamina;
    fighter.body->AddAttribute<CharacteristicsTag, HealthAttribute>(nullptr, fighter.health);
    fighter.body->AddAttribute<CharacteristicsTag, StaminaAttribute>(nullptr, fighter.stamina);
    return fighter;
  }

  Image& MakeImage(const char* name, float fill) {
    Image& image = Create(name).AddComponent<Image>();
    image.SetFillAmount(fill);
    return image;
  }

  // A health bar whose fill starts at 0.25 (what nothing has touched yet).
  HealthBar& MakeHealthBar(Body* body) {
    auto& bar = Create("Health Bar").AddComponent<HealthBar>();
    bar.SetForegroundImage(&MakeImage("Health Fill", 0.25f));
    if (body) bar.SetAttributable(body);
    return bar;
  }

  StaminaBar& MakeStaminaBar(Body* body) {
    auto& bar = Create("Stamina Bar").AddComponent<StaminaBar>();
    bar.SetForegroundImage(&MakeImage("Stamina Fill", 0.25f));
    bar.SetExtraForegroundImage(&MakeImage("Stamina Locked", 0.25f));
    auto& marker = Create("Ceiling").AddComponent<RectTransform>();
    marker.SetAnchoredPosition({-1.0f, MarkerY});
    bar.SetThresholdTransform(&marker);
    bar.SetThresholdDistance(MarkerDistance);
    if (body) bar.SetAttributable(body);
    return bar;
  }
};

struct ShownCase {
  const char* name;
  float max, actual, value;  // the ceiling is set first, then the value (clamped to it)
  float healthFill, staminaFill, lockedFill, markerX;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class BarsShowTest : public BarsTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(BarsShowTest, FillsAndCeilingMarkerFollowTheAnnouncedValues) {
  const ShownCase& c = GetParam();
  const Fighter fighter = MakeFighter(c.max);
  HealthBar& health = MakeHealthBar(fighter.body);
  StaminaBar& stamina = MakeStaminaBar(fighter.body);

  fighter.health->SetValue(c.value);
  fighter.stamina->SetActualValue(c.actual);
  fighter.stamina->SetValue(c.value);
  EXPECT_FLOAT_EQ(health.ForegroundImage()->FillAmount(), c.healthFill);
  EXPECT_FLOAT_EQ(stamina.ForegroundImage()->FillAmount(), c.staminaFill);
  EXPECT_FLOAT_EQ(stamina.ExtraForegroundImage()->FillAmount(), c.lockedFill);
  EXPECT_FLOAT_EQ(stamina.ThresholdTransform()->AnchoredPosition().x, c.markerX);
  EXPECT_FLOAT_EQ(stamina.ThresholdTransform()->AnchoredPosition().y, MarkerY);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarsShowTest,
                         ::testing::Values(ShownCase{"Full", 100, 100, 100, 1.0f, 1.0f, 0.0f, MarkerDistance},
                                           ShownCase{"HalfLockedByWeight", 100, 50, 30, 0.3f, 0.3f, 0.5f, 200.0f},
                                           ShownCase{"StaminaStopsAtTheCeiling", 200, 150, 180, 0.9f, 0.75f, 0.25f,
                                                     300.0f},
                                           ShownCase{"Empty", 100, 100, 0, 0.0f, 0.0f, 0.0f, MarkerDistance},
                                           // Unbounded attributes: empty, all locked, never NaN.
                                           ShownCase{"NoMaximum", 0, 5, 5, 0.0f, 0.0f, 1.0f, 0.0f}),
                         testing::CaseName);

TEST_F(BarsTest, HandingOverAnotherFighterMovesTheSubscription) {
  const Fighter first = MakeFighter();
  const Fighter second = MakeFighter();
  second.health->SetValue(60.0f);
  HealthBar& bar = MakeHealthBar(first.body);

  bar.SetAttributable(second.body);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.6f) << "shown at once";
  first.health->SetValue(10.0f);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.6f) << "the old fighter no longer moves it";
  second.health->SetValue(20.0f);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.2f);

  // A fighter without health: the bar keeps what it showed and hears neither fighter.
  bar.SetAttributable(MakeFighter(100.0f, false).body);
  second.health->SetValue(90.0f);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.2f);
}

TEST_F(BarsTest, AFighterWithoutTheAttributeLeavesTheBarAsItIs) {
  const Fighter bare = MakeFighter(100.0f, false);
  HealthBar& health = MakeHealthBar(bare.body);
  StaminaBar& stamina = MakeStaminaBar(bare.body);
  Tick();
  EXPECT_EQ(health.BoundAttribute(), nullptr);
  EXPECT_FLOAT_EQ(health.ForegroundImage()->FillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(stamina.ForegroundImage()->FillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(stamina.ExtraForegroundImage()->FillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(stamina.ThresholdTransform()->AnchoredPosition().x, -1.0f);
}

// Built under an inactive parent (as scenes are before injection): the fighter handed over before
// Awake is fetched at Awake and shown when the bar comes on; switched off, the bar stops listening.
TEST_F(BarsTest, ABarFollowsOnlyWhileEnabled) {
  const Fighter fighter = MakeFighter();
  fighter.health->SetValue(70.0f);
  engine::GameObject& parent = Create("HUD");
  parent.SetActive(false);
  auto& bar = Create("Health Bar", &parent.GetTransform()).AddComponent<HealthBar>();
  bar.SetForegroundImage(&MakeImage("Health Fill", 0.25f));
  bar.SetAttributable(fighter.body);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.25f);

  parent.SetActive(true);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.7f);
  parent.SetActive(false);
  fighter.health->SetValue(30.0f);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.7f);
  parent.SetActive(true);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.3f);

  // The attribute is shared data and outlives the bar: a destroyed bar is never called back.
  engine::Destroy(parent);
  Tick();
  fighter.health->SetValue(10.0f);
}

TEST_F(BarsTest, TheRegistryHandsOverTheFighterAnnouncedUnderTheId) {
  persistence::DataManager registry;
  const Fighter first = MakeFighter();
  const Fighter second = MakeFighter();
  first.health->SetValue(50.0f);
  second.health->SetValue(80.0f);
  registry.SetData<IAttributable>("Player", first.body);

  HealthBar& bar = MakeHealthBar(nullptr);
  bar.SetAttributableId("Player");
  bar.Construct(registry);
  EXPECT_TRUE(bar.IsConstructed());
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.5f);
  registry.SetData<IAttributable>("Player", second.body);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.8f);
  first.health->SetValue(5.0f);
  EXPECT_FLOAT_EQ(bar.ForegroundImage()->FillAmount(), 0.8f);

  // A fighter handed over directly is kept: the id is not looked up.
  HealthBar& handed = MakeHealthBar(first.body);
  handed.SetAttributableId("Player");
  handed.Construct(registry);
  EXPECT_EQ(handed.Attributable(), first.body);
}

}  // namespace
}  // namespace ragduel::workshop
