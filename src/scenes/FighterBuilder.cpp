/*
 * Assembles a fighter in the scene from its loaded template and puts weapons into and out of its
 * hands. Build goes from the character object through animator, puppet and attributes to weapon
 * mounts and renderers, each stage hanging its objects on what the stage before made, and leaves
 * both hands empty. EquipWeapon then fills a mount, clearing it first through UnequipWeapon.
 * Arming may come before or after equipping: ArmWeapons stores the damage setup and arms the
 * blades already held, and EquipWeapon arms a new blade from that stored setup.
 */
#include "scenes/FighterBuilder.h"

#include "attributes/BodyPartAttributes.h"
#include "attributes/Tags.h"
#include "customization/CustomizationAttributeHandlers.h"
#include "scenes/AnimatorPoseSource.h"
#include "scenes/MirroredRenderers.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ProceduralMeshes.h"
#include "attributes/AuthoredAttributes.h"

namespace ragduel::scenes {

namespace {

using namespace engine;
using namespace attributes;
using physics::Collider;
using physics::ColliderDef;
using physics::Rigidbody;
using physics::RigidbodyDef;
using render::SkinnedMeshRenderer;

// Mesh names were checked when the configuration was loaded.
std::shared_ptr<render::Mesh> MeshOf(const std::string& name) {
  auto mesh = render::ProceduralMeshes::Find(name);
  RAGDUEL_ASSERT(mesh.Ok(), "mesh names are checked when fighter.json is loaded");
  return mesh.Value();
}

// The object takes the layer its parent has at this moment and doesn't follow later changes, so a
// parent's layer must be set before its children are placed.
GameObject& Placed(Scene& scene, const std::string& name, Transform& parent, Vec3 position, Vec3 rotation) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalRotation(EulerDegrees(rotation.x, rotation.y, rotation.z));
  object.SetLayer(parent.GetGameObject().Layer());
  return object;
}

// Reaches the object and its direct children, not grandchildren. That covers a weapon visual,
// whose pieces all hang directly under it.
void SetLayerOneDeep(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (Transform* child : object.GetTransform().Children()) child->GetGameObject().SetLayer(layer);
}

// The attribute's base class decides which Ref it is built from. For a skinned attribute the cast
// yields null on a plain renderer, leaving the attribute with an empty Ref; Build passes
// SkinnedMeshRenderers, so both branches get a live one.
template <class Attribute, class Tag>
void AddRenderer(Body& body, render::Renderer& renderer) {
  if constexpr (std::is_base_of_v<SkinnedMeshRendererAttribute, Attribute>)
    body.AddAttribute<Tag, Attribute>(
        nullptr, std::make_shared<Attribute>(Ref<SkinnedMeshRenderer>(dynamic_cast<SkinnedMeshRenderer*>(&renderer))));
  else
    body.AddAttribute<Tag, Attribute>(nullptr, std::make_shared<Attribute>(Ref<render::Renderer>(renderer)));
}

// Turns the runtime slot into the compile-time attribute type. Parts of the body itself are filed
// under CustomizationTag, worn pieces under EquipmentsTag; a new slot needs a case here, or its
// renderer gets no attribute.
void AddRendererAttribute(Body& body, RendererSlot slot, render::Renderer& renderer) {
  switch (slot) {
    case RendererSlot::Body:
      return AddRenderer<BodyRendererAttribute, CustomizationTag>(body, renderer);
    case RendererSlot::Face:
      return AddRenderer<FaceRendererAttribute, CustomizationTag>(body, renderer);
    case RendererSlot::Feet:
      return AddRenderer<FeetRendererAttribute, CustomizationTag>(body, renderer);
    case RendererSlot::Hands:
      return AddRenderer<HandsRendererAttribute, CustomizationTag>(body, renderer);
    case RendererSlot::Legs:
      return AddRenderer<LegsRendererAttribute, CustomizationTag>(body, renderer);
    case RendererSlot::Hair:
      return AddRenderer<HairRendererAttribute, CustomizationTag>(body, renderer);
    case RendererSlot::FacialHair:
      return AddRenderer<FacialHairRendererAttribute, CustomizationTag>(body, renderer);
    case RendererSlot::Armor:
      return AddRenderer<ArmorRendererAttribute, EquipmentsTag>(body, renderer);
    case RendererSlot::Boots:
      return AddRenderer<BootsRendererAttribute, EquipmentsTag>(body, renderer);
    case RendererSlot::Gloves:
      return AddRenderer<GlovesRendererAttribute, EquipmentsTag>(body, renderer);
    case RendererSlot::Helmet:
      return AddRenderer<HelmetRendererAttribute, EquipmentsTag>(body, renderer);
    case RendererSlot::Pants:
      return AddRenderer<PantsRendererAttribute, EquipmentsTag>(body, renderer);
  }
}

// The hand bone's body a weapon mount sits on.
Rigidbody* HandBody(const WeaponMount& mount) {
  const GameObject* weapon = mount.weaponObject.Get();
  const Transform* hand = weapon ? weapon->GetTransform().Parent() : nullptr;
  return hand ? hand->GetGameObject().GetComponent<Rigidbody>() : nullptr;
}

// The left hand's grip joined to the right hand's weapon at `secondGrip` along the blade's axis.
// The angles are free but for the twist limit the joint needs, centred on how the hands are
// turned now; the hands' muscles set them.
std::unique_ptr<physics::Joint> JoinLeftHand(Fighter& fighter, float secondGrip) {
  const WeaponMount& right = fighter.Mount(Hand::Right);
  const WeaponMount& left = fighter.Mount(Hand::Left);
  Rigidbody* rightHand = HandBody(right);
  Rigidbody* leftHand = HandBody(left);
  // Without two distinct hand bodies there is nothing to join; the caller then stores an empty
  // grip and the weapon is held by the right hand alone.
  if (!rightHand || !leftHand || rightHand == leftHand) return nullptr;
  const Transform& rightGrip = right.weaponObject.Get()->GetTransform();
  const Transform& leftGrip = left.weaponObject.Get()->GetTransform();
  // The left hand's rotation as seen from the right hand. Its inverse is the child's frame below,
  // so the two cancel out and the joint's angles read zero in the present pose, which centres the
  // limits on it.
  const Quat leftInRight =
      glm::inverse(rightHand->GetTransform().Rotation()) * leftHand->GetTransform().Rotation();
  // Both anchors are in their hand bone's space, hence the mounts' local poses. With an unturned
  // mount at (0, 0, 0.1) and a second grip of 0.2, the parent anchor is (0, 0, 0.3); a turned
  // mount swings the 0.2 along with the blade.
  return std::make_unique<physics::Joint>(physics::JointDef{
      .parent = rightHand,
      .child = leftHand,
      .anchorInParent = rightGrip.LocalPosition() + rightGrip.LocalRotation() * Vec3(0.0f, 0.0f, secondGrip),
      .anchorInChild = leftGrip.LocalPosition(),
      .frameInChild = glm::inverse(leftInRight),
      .lowerAngles = {-3.0f, -1.4f, -3.0f},
      .upperAngles = {3.0f, 1.4f, 3.0f}});
}

GameObject& BoneObject(const puppet::Puppet& puppet, const std::string& bone) {
  const int index = puppet.MuscleIndex(bone);
  RAGDUEL_ASSERT(index >= 0, "bone names are checked when fighter.json is loaded");
  return puppet.MuscleBody(index)->GetGameObject();
}

}  // namespace

Vec3 Fighter::BladeTip(Hand hand) const {
  const WeaponMount& mount = Mount(hand);
  const GameObject* weapon = mount.weaponObject.Get();
  // Once the weapon object is gone there is no grip to measure from, and the result is the world
  // origin.
  if (!weapon) return Vec3(0.0f);
  const Transform& grip = weapon->GetTransform();
  // UnequipWeapon sets tipDistance to 0, which makes this the grip itself for an empty hand.
  return grip.Position() + grip.Rotation() * Vec3(0.0f, 0.0f, mount.tipDistance);
}

void Fighter::ArmWeapons(const combat::DamageProviderDef& damage,
                         std::array<combat::IDirectionProvider*, 2> swingDirections,
                         std::vector<particles::ParticleSystem*> sparks) {
  _armed = true;
  // A copy, kept because later blades are armed from it too. Its layer mask is replaced below, so
  // whatever mask the caller passes has no effect.
  _weaponDamage = damage;
  // A blade only hits the body it fights; any other contact (a parry, the floor) just spends
  // the charge.
  _weaponDamage.layerMask = LayerMask::Of({EnemyBodyLayer(_side)});
  for (std::size_t i = 0; i < 2; ++i) _swingDirections[i] = swingDirections[i];
  // Arming again replaces the earlier spark systems rather than adding to them.
  _sparks.clear();
  for (particles::ParticleSystem* system : sparks) _sparks.emplace_back(system);
  // Last, because ArmBlade reads the damage, directions and sparks stored above.
  ArmBlade(Hand::Left);
  ArmBlade(Hand::Right);
}

void Fighter::ArmBlade(Hand hand) {
  WeaponMount& mount = Mount(hand);
  GameObject* blade = mount.currentCollider.Get();
  // Either half may be missing: a blade equipped before arming waits for ArmWeapons, and an armed
  // but empty hand waits for EquipWeapon.
  if (!_armed || !blade) return;
  // Arming a blade a second time must not leave two providers on it, both dealing damage.
  Destroy(mount.damageProvider.Get());
  auto& provider = blade->AddComponent<combat::DamageProvider>(_weaponDamage);
  provider.SetDirectionProvider(_swingDirections[static_cast<std::size_t>(hand)].Get());
  std::vector<particles::ParticleSystem*> sparks;
  // Systems destroyed since arming are left out.
  for (const auto& system : _sparks)
    if (system) sparks.push_back(system.Get());
  provider.SetParticleSystems(sparks);
  // After construction, so the held weapon's own figure wins over the fighter's default.
  if (mount.maxDamage) provider.SetMaxDamage(*mount.maxDamage);
  mount.damageProvider = provider;
  // Raised once the mount holds the new provider, so a listener can fetch it from there.
  _bladeArmed.Invoke(hand);
}

Result<Fighter*> FighterBuilder::Build(Scene& scene, const FighterTemplate& fighterTemplate,
                                       const FighterSpawn& spawn) {
  const FighterConfig& config = fighterTemplate.config;
  GameObject& character = scene.CreateGameObject(spawn.name);
  character.SetLayer(BodyLayer(spawn.side));
  character.GetTransform().SetPositionAndRotation(spawn.position, spawn.rotation);
  Fighter& fighter = character.AddComponent<Fighter>(spawn.side);

  auto& animator = character.AddComponent<animation::Animator>();
  // The controller and the puppet are the two steps that can fail; each failure destroys the
  // character, so the caller gets an error and no half-built fighter.
  if (Status set = animator.SetController(fighterTemplate.controller); !set) {
    Destroy(character);
    return set.GetError();
  }
  // Copied because the layer depends on the side, while the template is const and can serve both
  // sides.
  puppet::HumanoidDef skeleton = config.skeleton;
  skeleton.layer = BodyLayer(spawn.side);
  auto built = puppet::HumanoidBuilder::Build(character, skeleton, config.source);
  if (!built) {
    Destroy(character);
    return built.GetError();
  }
  puppet::Puppet& puppet = *built.Value();
  character.AddComponent<AnimatorPoseSource>(animator, puppet);
  // Start on the stance, not in the bind pose: the first second would otherwise be spent
  // raising the arms.
  animator.Step(0.0f);
  // Follows the zero-length step so that the puppet is placed when the stance has already been
  // evaluated.
  puppet.Teleport(spawn.position, spawn.rotation);

  // Parsed afresh for each fighter, so two built from one template don't share a dictionary.
  auto authored = json::ReadParsed<TagDictionary>(config.attributes, config.source);
  RAGDUEL_ASSERT(authored.Ok(), "the attributes were read once when fighter.json was loaded");
  auto& body = character.AddComponent<Body>(std::make_unique<Brain>());
  // Replaces the whole dictionary, so it must precede the renderer attributes added at the end of
  // Build, which would otherwise be lost.
  body.Attributes() = std::move(authored).Value();
  fighter._puppet = puppet;
  fighter._animator = animator;
  fighter._body = body;

  for (const WeaponMountConfig& mountConfig : config.weaponMounts) {
    GameObject& hand = BoneObject(puppet, mountConfig.bone);
    const std::string side = mountConfig.hand == Hand::Left ? "Left" : "Right";
    GameObject& weapon =
        Placed(scene, side + " Weapon", hand.GetTransform(), mountConfig.position, mountConfig.rotation);
    // Placed gave it the hand's body layer. The weapon layer has to be set before the two
    // containers are created, since they copy it, and the visuals and blades built later copy
    // theirs.
    weapon.SetLayer(WeaponLayer(spawn.side));
    WeaponMount& mount = fighter.Mount(mountConfig.hand);
    mount.weaponObject = weapon;
    // Massless until EquipWeapon sets the weapon's mass.
    mount.rigidbody = weapon.AddComponent<Rigidbody>(RigidbodyDef{.mass = 0.0f, .attachToParent = true});
    mount.physicContainer = Placed(scene, "Weapon Physic Container", weapon.GetTransform(), {}, {}).GetTransform();
    mount.colliderContainer = Placed(scene, "Weapon Collider Container", weapon.GetTransform(), {}, {}).GetTransform();
    weapon.SetActive(false);
  }

  auto& mirrors = character.AddComponent<MirroredRenderers>();
  for (const RendererSlotConfig& slot : config.renderers) {
    // The opponent's colour applies only where the slot names one; otherwise both sides wear the
    // slot's plain colour.
    const bool opponent = spawn.side == FighterSide::Opponent && slot.opponentColor;
    // One material for all parts of the slot, so they change colour together. Skin slots share a
    // material name, but each still has its own material object.
    auto material = std::make_shared<render::Material>(
        slot.skin ? std::string(customization::SkinMaterialName) : std::string(RendererSlotName(slot.slot)),
        opponent ? *slot.opponentColor : slot.color);
    SkinnedMeshRenderer* leader = nullptr;
    for (std::size_t i = 0; i < slot.parts.size(); ++i) {
      const MeshPart& part = slot.parts[i];
      GameObject& object = Placed(scene, std::string(RendererSlotName(slot.slot)) + " " + std::to_string(i),
                                  BoneObject(puppet, part.bone).GetTransform(), part.position, part.rotation);
      auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
      renderer.SetSharedMaterial(material);
      if (part.mesh) renderer.SetSharedMesh(MeshOf(*part.mesh));
      // The first part leads: it is the renderer the fighter and the slot's attribute hold. The
      // rest are registered to mirror it, so with three parts, 1 and 2 follow 0. The flag marks a
      // follower with no mesh of its own.
      if (i == 0) {
        leader = &renderer;
        fighter._renderers[static_cast<std::size_t>(slot.slot)] = renderer;
      } else {
        mirrors.Add(*leader, renderer, !part.mesh);
      }
    }
  }
  mirrors.Apply();
  // Each slot needs its leader by now, as the Ref is dereferenced directly: the configuration must
  // list every slot with at least one part.
  for (int slot = 0; slot < RendererSlotCount; ++slot)
    AddRendererAttribute(body, static_cast<RendererSlot>(slot),
                         *fighter._renderers[static_cast<std::size_t>(slot)].Get());
  return &fighter;
}

// Leaves maxDamage alone: EquipWeapon calls this before arming, and clearing it here would drop a
// value set for the incoming weapon.
void FighterBuilder::UnequipWeapon(Fighter& fighter, Hand hand) {
  WeaponMount& mount = fighter.Mount(hand);
  Destroy(mount.currentPhysic.Get());
  Destroy(mount.currentCollider.Get());
  Destroy(mount.damageProvider.Get());
  mount.currentPhysic = {};
  mount.currentCollider = {};
  mount.blade = {};
  mount.damageProvider = {};
  mount.tipDistance = 0.0f;
  // Frees the left hand from a two-handed weapon. The joint is kept on the right mount, so
  // emptying the left one doesn't release it.
  mount.grip.reset();
  if (GameObject* weaponObject = mount.weaponObject.Get()) weaponObject->SetActive(false);
}

GameObject& FighterBuilder::BuildWeaponVisual(Scene& scene, Transform& parent, const WeaponConfig& weapon) {
  GameObject& visual = scene.CreateGameObject(weapon.name, &parent);
  for (const VisualPart& part : weapon.visuals) {
    GameObject& piece =
        Placed(scene, weapon.name + " " + part.mesh, visual.GetTransform(), part.position, part.rotation);
    piece.AddComponent<render::MeshFilter>().SetSharedMesh(MeshOf(part.mesh));
    piece.AddComponent<render::Renderer>().SetSharedMaterial(
        std::make_shared<render::Material>(weapon.name, part.color));
  }
  // The pieces were placed while the visual still had its creation layer, so the container's layer
  // is given to all of them here.
  SetLayerOneDeep(visual, parent.GetGameObject().Layer());
  return visual;
}

GameObject& FighterBuilder::BuildBlade(Scene& scene, Transform& parent, const WeaponConfig& weapon) {
  // The blade is swept every substep: at full swing it moves further per substep than it is thick.
  GameObject& blade = scene.CreateGameObject(weapon.name + " Blade", &parent);
  blade.AddComponent<Collider>(ColliderDef{.type = physics::ShapeType::Box,
                                           .halfExtents = weapon.bladeHalfExtents,
                                           .center = weapon.bladeCenter,
                                           .sweep = true});
  SetLayerOneDeep(blade, parent.GetGameObject().Layer());
  return blade;
}

void FighterBuilder::EquipWeapon(Fighter& fighter, Hand hand, const WeaponConfig& weapon) {
  WeaponMount& mount = fighter.Mount(hand);
  GameObject* weaponObject = mount.weaponObject.Get();
  Transform* physic = mount.physicContainer.Get();
  Transform* colliders = mount.colliderContainer.Get();
  // Checked before unequipping, so a mount that has lost a part keeps what it holds.
  if (!weaponObject || !physic || !colliders) return;
  UnequipWeapon(fighter, hand);
  Scene& scene = weaponObject->GetScene();

  GameObject& visual = BuildWeaponVisual(scene, *physic, weapon);
  GameObject& blade = BuildBlade(scene, *colliders, weapon);
  mount.blade = *blade.GetComponent<Collider>();
  mount.currentPhysic = visual;
  mount.currentCollider = blade;
  mount.tipDistance = weapon.tipDistance;
  if (Rigidbody* body = mount.rigidbody.Get()) body->SetMass(weapon.mass);
  // Made from the hands' present poses, and after UnequipWeapon, which would reset it.
  if (hand == Hand::Right && weapon.twoHanded) mount.grip = JoinLeftHand(fighter, weapon.secondGrip);
  weaponObject->SetActive(true);
  // Needs currentCollider, set above; does nothing until the fighter is armed.
  fighter.ArmBlade(hand);
}

}  // namespace ragduel::scenes
