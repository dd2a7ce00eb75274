// Equipment on a fighter built from the authored template and content: garments show, hide what
// they cover and give it back; defence and weight always equal what is worn; weapons are rebuilt
// in the hand without leaving bodies, colliders or joints behind.
#include <map>
#include <string>
#include <vector>

#include "ScenesFixture.h"
#include "attributes/BodyPartAttributes.h"
#include "attributes/CharacteristicAttributes.h"
#include "attributes/EquipmentAttributes.h"
#include "attributes/Tags.h"
#include "customization/CustomizationAttributeHandlers.h"
#include "customization/CustomizationManagerInstaller.h"
#include "economy/InventoryManagerInstaller.h"
#include "economy/ItemsManagerInstaller.h"
#include "engine/di/Container.h"
#include "equipment/EquipmentAttributeHandler.h"
#include "equipment/EquipmentsManagerInstaller.h"
#include "levels/LevelsManagerInstaller.h"
#include "levels/ProgressionManagerInstaller.h"
#include "persistence/DataManagerInstaller.h"
#include "persistence/DatabaseManagerInstaller.h"
#include "scenes/FighterAnimator.h"
#include "scenes/FighterParameters.h"
#include "scenes/FighterGear.h"
#include "scenes/WeaponAttributeHandlers.h"

namespace ragduel::testing {
namespace {

using namespace engine;
using namespace scenes;
using namespace attributes;

// Loads one configuration file and moves it into a shared object for an installer to take. The
// result is checked before Value() is moved out of it, so a broken file is reported here.
template <class Config>
std::shared_ptr<Config> FromContent(const char* file) {
  auto config = json::ContentLoader(ContentRoot).Load<Config>(file);
  RAGDUEL_ASSERT(config, "the authored content must load");
  return std::make_shared<Config>(std::move(config).Value());
}

// A fighter whose gear is injected from the game's equipment, items and their collaborators.
class GearTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    di::ContainerBuilder builder;
    // gtest makes a new fixture for each test, so each test has its own data folder and saved
    // state cannot pass from one to another.
    builder.RegisterInstance(std::make_shared<DataDirectory>(DataDirectory{temporary.Path()}));
    persistence::DatabaseManagerInstaller().Install(builder);
    persistence::DataManagerInstaller().Install(builder);
    levels::LevelsManagerInstaller(FromContent<levels::LevelsConfig>("levels.json")).Install(builder);
    levels::ProgressionManagerInstaller().Install(builder);
    economy::ItemsManagerInstaller(FromContent<economy::ItemsConfig>("items.json")).Install(builder);
    economy::InventoryManagerInstaller(FromContent<economy::InventoryConfig>("inventory.json")).Install(builder);
    equipment::EquipmentsManagerInstaller(FromContent<equipment::EquipmentsConfig>("equipment.json")).Install(builder);
    customization::CustomizationManagerInstaller(FromContent<customization::CustomizationConfig>("customization.json"))
        .Install(builder);
    auto built = builder.Build();
    // A fatal failure here keeps gtest from running the test body, which would otherwise use an
    // empty container.
    ASSERT_TRUE(built) << built.ErrorMessage();
    container = std::move(built).Value();
  }
  void TearDown() override {
    // The base fixture is torn down while the container is still held, so gear injected from it
    // does not lose its managers first.
    ContentFixture::TearDown();
    container.reset();
  }

  // Adds the gear, injects it and then switches it on. The order matters: handlers that start
  // following the body's attributes need their managers by then. Item() and Sum() go through
  // `gear`, so call this first.
  scenes::Fighter& Geared() {
    scenes::Fighter& fighter = Fighter();
    gear = &FighterGear::Add(fighter, *fighterTemplate);
    container->Inject(*gear);
    gear->SetActive(true);
    return fighter;
  }
  // Writes the id into the body's slot attribute and leaves the rest to the gear, which follows
  // such changes while it is switched on. An empty id takes the piece off.
  template <class Slot>
  void Wear(scenes::Fighter& fighter, const std::string& id) {
    fighter.GetBody()->GetAttribute<EquipmentsTag, Slot>()->SetValue(id);
  }
  // The item the equipment id stands for, as the handlers resolve it.
  equipment::EquipmentAttributeHandler::ItemRecord Item(const std::string& id) {
    // The right hand's handler answers for every slot here: Sum() asks it about helmets, armour
    // and boots as well as weapons.
    return gear->GetComponent<RightWeaponAttributeHandler>()->ResolveItem(id);
  }
  template <class A>
  float Characteristic(scenes::Fighter& fighter) {
    return fighter.GetBody()->GetAttribute<CharacteristicsTag, A>()->Value();
  }
  // The expected total comes from the items themselves rather than from numbers written here, so
  // it follows items.json when that is rebalanced. An empty list gives 0.
  template <class A>
  float Sum(const std::vector<std::string>& ids) {
    float sum = 0.0f;
    for (const std::string& id : ids) sum += equipment::EquipmentAttributeHandler::ItemValue<A>(Item(id));
    return sum;
  }

  TemporaryDirectory temporary{"ragduel-gear"};
  std::shared_ptr<di::Container> container;
  // Not owned, and null until Geared() sets it.
  GameObject* gear = nullptr;
};

// One step of a sequence: put an id into a slot, or switch the gear off and on again.
struct GearStep {
  enum Kind { Helmet, Armor, Boots, Left, Right, Reenable } kind;
  std::string id;
};
struct SumCase {
  const char* name;
  std::vector<GearStep> steps;
  std::vector<std::string> worn;  // what is on the fighter at the end
};

// GearTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class GearSumTest : public GearTest, public ::testing::WithParamInterface<SumCase> {};

// Defence, weight and attack are the template's base (0) plus exactly what is worn at the end,
// however the pieces came and went and however often the gear was enabled again.
TEST_P(GearSumTest, CharacteristicsHoldExactlyWhatIsWorn) {
  scenes::Fighter& fighter = Geared();
  for (const GearStep& step : GetParam().steps) {
    switch (step.kind) {
      case GearStep::Helmet: Wear<HelmetAttribute>(fighter, step.id); break;
      case GearStep::Armor: Wear<ArmorAttribute>(fighter, step.id); break;
      case GearStep::Boots: Wear<BootsAttribute>(fighter, step.id); break;
      case GearStep::Left: Wear<LeftWeaponAttribute>(fighter, step.id); break;
      case GearStep::Right: Wear<RightWeaponAttribute>(fighter, step.id); break;
      case GearStep::Reenable:
        // If switching on added values that were still counted, helmet_01 and armor_02 enabled
        // again twice would end with three times their defence instead of one.
        gear->SetActive(false);
        gear->SetActive(true);
        break;
    }
  }
  const auto& worn = GetParam().worn;
  // Guards against comparing 0 with 0 when items carry no weight. An empty `worn` adds 1, so 0 + 1
  // passes; a non-empty one adds 0, so its items must have a weight above zero.
  ASSERT_GT(Sum<WeightAttribute>(worn) + static_cast<float>(worn.empty()), 0.0f) << "the items carry values";
  // The base is 0, so the sum is the whole expected value. EXPECT_FLOAT_EQ allows a few units of
  // rounding, which matters because the pieces may be added in a different order than Sum() adds
  // them.
  EXPECT_FLOAT_EQ(Characteristic<DefenseAttribute>(fighter), Sum<DefenseAttribute>(worn));
  EXPECT_FLOAT_EQ(Characteristic<WeightAttribute>(fighter), Sum<WeightAttribute>(worn));
  EXPECT_FLOAT_EQ(Characteristic<AttackAttribute>(fighter), Sum<AttackAttribute>(worn));
}

// `worn` is the end state, not a history: WeaponsAndGarments replaces sword_01 with hammer_02
// after the gear is enabled again, so just the hammer counts. UnknownIdWearsNothing first wears
// armor_01; armor_99 then takes it off and adds nothing, which leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Sequences, GearSumTest,
    ::testing::Values(
        SumCase{"Nothing", {}, {}},
        SumCase{"OnePiece", {{GearStep::Helmet, "helmet_01"}}, {"helmet_01"}},
        SumCase{"ChangedInPlace", {{GearStep::Helmet, "helmet_01"}, {GearStep::Helmet, "helmet_02"}}, {"helmet_02"}},
        SumCase{"TakenOff", {{GearStep::Helmet, "helmet_01"}, {GearStep::Armor, "armor_01"}, {GearStep::Helmet, ""}}, {"armor_01"}},
        SumCase{"EnabledAgainTwice",
                {{GearStep::Helmet, "helmet_01"}, {GearStep::Armor, "armor_02"}, {GearStep::Reenable, ""}, {GearStep::Reenable, ""}},
                {"helmet_01", "armor_02"}},
        SumCase{"WeaponsAndGarments",
                {{GearStep::Left, "shield_01"}, {GearStep::Right, "sword_01"}, {GearStep::Boots, "boots_03"}, {GearStep::Reenable, ""},
                 {GearStep::Right, "hammer_02"}},
                {"shield_01", "hammer_02", "boots_03"}},
        SumCase{"UnknownIdWearsNothing", {{GearStep::Armor, "armor_01"}, {GearStep::Armor, "armor_99"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GearTest, ChangesWhileSwitchedOffCountOnceWhenSwitchedOn) {
  scenes::Fighter& fighter = Geared();
  Wear<HelmetAttribute>(fighter, "helmet_01");
  // The helmet changes while the gear is off, so defence must keep helmet_01's value until the
  // gear is on again; then it must hold helmet_03's alone, with helmet_01's taken out.
  gear->SetActive(false);
  Wear<HelmetAttribute>(fighter, "helmet_03");
  EXPECT_FLOAT_EQ(Characteristic<DefenseAttribute>(fighter), Sum<DefenseAttribute>({"helmet_01"})) << "not followed";
  gear->SetActive(true);
  EXPECT_FLOAT_EQ(Characteristic<DefenseAttribute>(fighter), Sum<DefenseAttribute>({"helmet_03"}));
}

// The tag is chosen at run time, so one function serves equipment and customization. A missing
// attribute gives null, which the caller must check.
template <class A>
render::Renderer* Held(scenes::Fighter& fighter, const std::shared_ptr<ITag>& tag) {
  auto attribute = fighter.GetBody()->GetAttribute<ITag, A>(tag);
  return attribute ? attribute->Value() : nullptr;
}

// A garment shows the item's mesh and material and switches off the parts it covers; taken off,
// it vanishes and gives them back. Armour covers no body part, so the torso stays.
TEST_F(GearTest, AGarmentHidesWhatItCoversAndGivesItBackWhenRemoved) {
  scenes::Fighter& fighter = Geared();
  auto equipments = std::make_shared<EquipmentsTag>();
  auto customization = std::make_shared<CustomizationTag>();
  render::Renderer* helmet = Held<HelmetRendererAttribute>(fighter, equipments);
  render::Renderer* boots = Held<BootsRendererAttribute>(fighter, equipments);
  render::Renderer* armor = Held<ArmorRendererAttribute>(fighter, equipments);
  render::Renderer* hair = Held<HairRendererAttribute>(fighter, customization);
  render::Renderer* beard = Held<FacialHairRendererAttribute>(fighter, customization);
  render::Renderer* feet = Held<FeetRendererAttribute>(fighter, customization);
  render::Renderer* torso = Held<BodyRendererAttribute>(fighter, customization);
  ASSERT_TRUE(helmet && boots && armor && hair && beard && feet && torso);
  EXPECT_FALSE(helmet->GetGameObject().ActiveSelf()) << "an empty slot shows nothing";

  // The helmet is expected to cover hair and beard, and the boots the feet. No step is run between
  // wearing and checking, so the changes have to take effect as the attribute is set.
  Wear<HelmetAttribute>(fighter, "helmet_02");
  Wear<BootsAttribute>(fighter, "boots_01");
  Wear<ArmorAttribute>(fighter, "armor_03");
  auto item = Item("helmet_02");
  auto* skinned = dynamic_cast<render::SkinnedMeshRenderer*>(helmet);
  ASSERT_NE(skinned, nullptr);
  // The outer parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_EQ(skinned->SharedMesh(), (item->GetAttribute<StaticsTag, MeshAttribute>()->Value()));
  EXPECT_EQ(skinned->SharedMaterial(), (item->GetAttribute<StaticsTag, MaterialAttribute>()->Value()));
  EXPECT_TRUE(helmet->GetGameObject().ActiveSelf());
  EXPECT_TRUE(boots->GetGameObject().ActiveSelf());
  EXPECT_TRUE(armor->GetGameObject().ActiveSelf());
  EXPECT_FALSE(hair->GetGameObject().ActiveSelf());
  EXPECT_FALSE(beard->GetGameObject().ActiveSelf());
  EXPECT_FALSE(feet->GetGameObject().ActiveSelf());
  EXPECT_TRUE(torso->GetGameObject().ActiveSelf());

  Wear<HelmetAttribute>(fighter, "");
  Wear<BootsAttribute>(fighter, "");
  Wear<ArmorAttribute>(fighter, "");
  EXPECT_FALSE(helmet->GetGameObject().ActiveSelf());
  EXPECT_FALSE(boots->GetGameObject().ActiveSelf());
  EXPECT_FALSE(armor->GetGameObject().ActiveSelf());
  EXPECT_TRUE(hair->GetGameObject().ActiveSelf());
  EXPECT_TRUE(beard->GetGameObject().ActiveSelf());
  EXPECT_TRUE(feet->GetGameObject().ActiveSelf());
}

// Gives -1 for a missing container, so that it cannot pass for an empty one when 0 is expected.
int Children(const Ref<Transform>& container) {
  return container ? static_cast<int>(container.Get()->Children().size()) : -1;
}

// Every switch destroys the earlier weapon before the next frame: one visible object and one
// blade per hand, one body only while the hand holds something, a joint only while it holds a
// two-handed weapon (the left hand's grip), the body's mass the item's weight ÷ 45, and the
// blade's damage the item's attack on each new DamageProvider.
TEST_F(GearTest, AWeaponSwitchRebuildsTheHandWithoutLeavingAnythingBehind) {
  scenes::Fighter& fighter = Geared();
  fighter.ArmWeapons({.maxDamage = 99.0f}, {nullptr, nullptr}, {});
  // One step lets pending creation and removal settle before the counts with an empty right hand
  // are taken; the loop compares against them.
  Step();
  const std::size_t bodies = world->BodyCount();
  const std::size_t joints = world->JointCount();
  const std::size_t colliders = world->ColliderCount();
  WeaponMount& mount = fighter.Mount(Hand::Right);
  // The order covers one-handed to two-handed and back, two-handed to empty, and empty to
  // one-handed, so anything left from the last weapon shows up in the next counts.
  for (const char* id : {"sword_01", "axe_02", "spear_01", "sword_two_handed_02", "dagger_03", "sword_two_handed_01",
                         "", "sword_01", "", "mace_01"}) {
    SCOPED_TRACE(id);
    Wear<RightWeaponAttribute>(fighter, id);
    Step();
    const bool held = *id != '\0';
    const bool twoHanded = fighterTemplate->weapons.Find(id) && fighterTemplate->weapons.Find(id)->twoHanded;
    EXPECT_EQ(Children(mount.physicContainer), held ? 1 : 0);
    EXPECT_EQ(Children(mount.colliderContainer), held ? 1 : 0);
    EXPECT_EQ(world->BodyCount(), bodies + (held ? 1 : 0)) << "an empty hand's body is switched off";
    EXPECT_EQ(world->JointCount(), joints + (twoHanded ? 1 : 0));
    EXPECT_EQ(mount.grip != nullptr, twoHanded);
    EXPECT_EQ(world->ColliderCount(), colliders + (held ? 1 : 0));
    EXPECT_EQ(mount.weaponObject.Get()->ActiveSelf(), held);
    if (!held) continue;
    auto item = Item(id);
    EXPECT_FLOAT_EQ(mount.rigidbody.Get()->Mass(),
                    equipment::EquipmentAttributeHandler::ItemValue<WeightAttribute>(item) / WeaponWeightPerKilogram);
    ASSERT_TRUE(mount.damageProvider);
    EXPECT_FLOAT_EQ(mount.damageProvider.Get()->MaxDamage(),
                    equipment::EquipmentAttributeHandler::ItemValue<AttackAttribute>(item));
    EXPECT_EQ(mount.damageProvider.Get()->GetGameObject().GetTransform().Parent(), mount.colliderContainer.Get());
  }
}

// Where the left hand holds the right hand's two-handed weapon, in the world.
Vec3 SecondGrip(const scenes::Fighter& fighter, float secondGrip) {
  // The second grip lies `secondGrip` along the weapon's own z axis. With the weapon unrotated at
  // (1, 2, 3) and a `secondGrip` of 0.2, the point is (1, 2, 3.2); a rotated weapon carries it
  // along.
  const Transform& grip = fighter.Mount(Hand::Right).weaponObject.Get()->GetTransform();
  return grip.Position() + grip.Rotation() * Vec3(0.0f, 0.0f, secondGrip);
}
float LeftHandOff(const scenes::Fighter& fighter, float secondGrip) {
  return glm::distance(fighter.Mount(Hand::Left).weaponObject.Get()->GetTransform().Position(),
                       SecondGrip(fighter, secondGrip));
}

// Held in both hands: as the two-handed arms swing through every direction, the left hand's grip
// stays on the weapon's second grip; a one-handed weapon leaves the left hand free.
TEST_F(GearTest, ATwoHandedWeaponIsHeldInBothHands) {
  Floor();
  scenes::Fighter& fighter = Geared();
  animation::Animator& animator = *fighter.GetAnimator();
  auto swing = [&](const char* id) {
    Wear<RightWeaponAttribute>(fighter, id);
    // Read from the two-handed sword whichever weapon is worn, so that sword_01 is measured
    // against the same point along its length.
    const float secondGrip = fighterTemplate->weapons.Find("sword_two_handed_01")->secondGrip;
    Step(50);
    float largest = 0.0f, smallest = 1e9f;
    for (int step = 0; step < 200; ++step) {
      // The angle runs from 0 to 199 × 0.05 = 9.95 radians, about one and a half turns. The factor
      // 1.3 makes the vertical input run at another rate, so the pair does not retrace one circle.
      const float angle = static_cast<float>(step) * 0.05f;
      animator.SetFloat(FighterParameters::TwohandedHorizontal, std::sin(angle));
      animator.SetFloat(FighterParameters::TwohandedVertical, std::cos(1.3f * angle));
      animator.SetFloat(FighterParameters::RightHorizontal, std::sin(angle));
      animator.SetFloat(FighterParameters::RightVertical, std::cos(1.3f * angle));
      Step();
      largest = std::max(largest, LeftHandOff(fighter, secondGrip));
      smallest = std::min(smallest, LeftHandOff(fighter, secondGrip));
    }
    return std::pair{smallest, largest};
  };
  // The largest distance is limited for the two-handed sword and the smallest for the one-handed
  // one, so a single step out of line fails either. The second swing follows in the same scene, so
  // the earlier grip must have been released.
  EXPECT_LT(swing("sword_two_handed_01").second, 0.03f) << "metres from the second grip";
  EXPECT_GT(swing("sword_01").first, 0.1f) << "a one-handed weapon's left hand goes its own way";
}

TEST_F(GearTest, ATwoHandedWeaponTurnsTheTwoHandedLayerOn) {
  scenes::Fighter& fighter = Geared();
  animation::Animator& animator = *fighter.GetAnimator();
  Wear<RightWeaponAttribute>(fighter, "spear_01");
  // Checked without a step in between: the weight has to change as the weapon is set, and go back
  // to 0 for a one-handed one.
  EXPECT_FLOAT_EQ(animator.LayerWeight(TwohandedLayerIndex), 1.0f);
  Wear<RightWeaponAttribute>(fighter, "sword_02");
  EXPECT_FLOAT_EQ(animator.LayerWeight(TwohandedLayerIndex), 0.0f);
}

// A missing renderer or material gives a default colour, so two missing materials compare equal;
// assert the material where that matters.
render::Color ColorOf(render::Renderer* renderer) {
  auto material = renderer ? renderer->SharedMaterial() : nullptr;
  return material ? material->GetColor() : render::Color{};
}
bool Same(render::Color a, render::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class LookTest : public GearTest {
 protected:
  // The ASSERT ends just this function, not the test that called it, and it needs the void return.
  template <class A>
  void Choose(scenes::Fighter& fighter, const std::string& id) {
    auto choice = fighter.GetBody()->GetAttribute<CustomizationTag, A>();
    ASSERT_TRUE(choice) << "the template carries every choice";
    const A chosen(id);
    choice->SetInstance(&chosen);
  }
  // The return type is whatever A's Value() returns, without reference or const, so one function
  // serves meshes and materials. An unknown id or a record without the attribute gives null.
  template <class A>
  std::decay_t<decltype(std::declval<A>().Value())> Record(const std::string& id) {
    auto manager = container->Resolve<customization::CustomizationManager>();
    auto record = manager->GetCustomizationData(id);
    auto found = record ? record->GetAttribute<StaticsTag, A>() : nullptr;
    return found ? found->Value() : nullptr;
  }
};

// The skin colour reaches the face, hands and feet in one step on every change, and never the
// torso's shirt, the legs' trousers or a garment worn over skin.
TEST_F(LookTest, TheSkinColourReachesSkinAndNotClothes) {
  scenes::Fighter& fighter = Geared();
  auto customization = std::make_shared<CustomizationTag>();
  std::vector<render::Renderer*> skin{fighter.SlotRenderer(RendererSlot::Face), fighter.SlotRenderer(RendererSlot::Hands),
                                      fighter.SlotRenderer(RendererSlot::Feet)};
  std::vector<render::Renderer*> cloth{fighter.SlotRenderer(RendererSlot::Body), fighter.SlotRenderer(RendererSlot::Legs),
                                       fighter.SlotRenderer(RendererSlot::Gloves)};
  std::vector<render::Color> clothColors;
  for (render::Renderer* renderer : cloth) clothColors.push_back(ColorOf(renderer));
  const auto* handler = gear->GetComponent<customization::SkinColorAttributeHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->SkinRenderers().size(), 3u);

  for (const char* id : {"male_skin_dark", "male_skin_pale"}) {
    SCOPED_TRACE(id);
    Choose<SkinAttribute>(fighter, id);
    auto material = Record<MaterialAttribute>(id);
    ASSERT_TRUE(material);
    for (render::Renderer* renderer : skin) EXPECT_TRUE(Same(ColorOf(renderer), material->GetColor()));
    for (std::size_t i = 0; i < cloth.size(); ++i) EXPECT_TRUE(Same(ColorOf(cloth[i]), clothColors[i])) << i;
  }
  // Enabling again must not collect the renderers a second time, which would make 3 into 6.
  gear->SetActive(false);
  gear->SetActive(true);
  EXPECT_EQ(handler->SkinRenderers().size(), 3u) << "built once";
}

// Each shape choice puts its record's mesh on the part; a record without a mesh clears it.
TEST_F(LookTest, ShapeChoicesDrawTheirRecordsMeshes) {
  scenes::Fighter& fighter = Geared();
  auto* hair = dynamic_cast<render::SkinnedMeshRenderer*>(fighter.SlotRenderer(RendererSlot::Hair));
  auto* face = dynamic_cast<render::SkinnedMeshRenderer*>(fighter.SlotRenderer(RendererSlot::Face));
  ASSERT_TRUE(hair && face);
  EXPECT_EQ(hair->SharedMesh(), Record<MeshAttribute>("male_hair_short")) << "the template's choice when enabled";
  Choose<HairAttribute>(fighter, "male_hair_mohawk");
  EXPECT_EQ(hair->SharedMesh(), Record<MeshAttribute>("male_hair_mohawk"));
  // Record gives null for an unknown id, so without this check two nulls would pass the comparison
  // above.
  EXPECT_NE(hair->SharedMesh(), nullptr);
  Choose<HairAttribute>(fighter, "male_hair_bald");
  EXPECT_EQ(hair->SharedMesh(), nullptr);
  Choose<FaceAttribute>(fighter, "male_face_square");
  EXPECT_EQ(face->SharedMesh(), Record<MeshAttribute>("male_face_square"));
  // The hair is still bald here, so the colour has to reach the renderer's material even with no
  // mesh to draw.
  Choose<HairColorAttribute>(fighter, "male_hair_color_red");
  EXPECT_TRUE(Same(ColorOf(hair), Record<MaterialAttribute>("male_hair_color_red")->GetColor()));
}

}  // namespace
}  // namespace ragduel::testing
