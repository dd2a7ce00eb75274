/*
 * Reads the authored effect settings and builds a fighter's combat effects from them.
 * AddFighterEffects creates particle systems under a "Vfx" child and on the weapon objects, then
 * adds components to bones and weapons that trigger them on contacts matching a layer mask. The
 * burst systems for flesh and dust are shared by all the bones that use them. The fighter needs
 * its puppet, damage receivers and weapon objects beforehand, as bones without a receiver and
 * hands without a weapon object are skipped. Charge trails and glow are set again whenever the
 * fighter announces a newly armed blade.
 */
#include "scenes/FighterEffects.h"

#include "engine/core/GameObject.h"
#include "vfx/ChargeGlow.h"
#include "vfx/HitVfxProvider.h"
#include "vfx/StepVfxPlayer.h"

namespace ragduel::scenes {

namespace {

using namespace engine;
using engine::json::ContentReader;
using engine::json::ContentTypes;

// A single initialiser registers all the effect readers at program start; the returned true only
// gives the constant a value.
[[maybe_unused]] const bool EffectsRegistered = [] {
  ContentTypes::Register<vfx::ImpactScale>("ImpactScale", [](ContentReader& r, vfx::ImpactScale& s) {
    r.OptionalField("minVelocity", s.minVelocity);
    r.OptionalField("maxVelocity", s.maxVelocity);
    r.OptionalField("minScale", s.minScale);
    r.OptionalField("slowTint", s.slowTint);
    r.OptionalField("fastTint", s.fastTint);
    // A maxVelocity of 0 is exempt from the comparison. With minVelocity 2, a maximum of 3 or 0
    // passes, while 2 or 1 is refused.
    if (!r.Failed() && s.maxVelocity != 0.0f && !(s.maxVelocity > s.minVelocity))
      r.ExpectedOfMember("maxVelocity", "0 or a speed above \"minVelocity\"");
  });
  ContentTypes::Register<BurstConfig>("BurstEffect", [](ContentReader& r, BurstConfig& b) {
    r.Field("particles", b.particles);
    r.OptionalField("systems", b.systems);
    r.Field("emitCount", b.emitCount);
    r.OptionalField("impact", b.impact);
    // Systems creates one particle system per count, so 0 would give a provider nothing to emit
    // from.
    if (!r.Failed() && b.systems < 1) r.ExpectedOfMember("systems", "1 or more");
  });
  ContentTypes::Register<vfx::HitFlashDef>("HitFlash", [](ContentReader& r, vfx::HitFlashDef& f) {
    // Starts from the flash's current colour so that an absent "color" keeps it; alpha is set to 1
    // either way.
    Vec3 color{f.color.r, f.color.g, f.color.b};
    r.OptionalField("color", color);
    f.color = {color.x, color.y, color.z, 1.0f};
    r.OptionalField("duration", f.duration);
    r.OptionalField("fullDamage", f.fullDamage);
    r.OptionalField("minIntensity", f.minIntensity);
  });
  ContentTypes::Register<EffectsConfig>("FighterEffects", [](ContentReader& r, EffectsConfig& e) {
    r.Field("metalSparks", e.metalSparks);
    r.Field("flesh", e.flesh);
    r.Field("fallDust", e.fallDust);
    r.Field("fallBones", e.fallBones);
    r.Field("chargeTrail", e.chargeTrail);
    r.Field("chargeGlow", e.chargeGlow);
    r.Field("flash", e.flash);
    r.OptionalField("stepDust", e.stepDust);
    r.OptionalField("stepEvent", e.stepEvent);
    r.OptionalField("feet", e.feet);
    r.OptionalField("victory", e.victory);
    // AddFighterEffects returns at once unless this is set, so reading the block is what switches
    // the effects on.
    e.enabled = true;
  });
  return true;
}();

// The child takes over its parent's layer, so a whole chain built through here stays on one layer.
GameObject& Child(Transform& parent, const std::string& name) {
  GameObject& object = parent.GetGameObject().GetScene().CreateGameObject(name, &parent);
  object.SetLayer(parent.GetGameObject().Layer());
  return object;
}

// Creates burst.systems children named by index, "Flesh 0" and "Flesh 1" for a count of 2. The
// returned pointers do not own the systems; the components live on the child objects.
std::vector<particles::ParticleSystem*> Systems(Transform& parent, const std::string& name, const BurstConfig& burst) {
  std::vector<particles::ParticleSystem*> systems;
  for (int i = 0; i < burst.systems; ++i)
    systems.push_back(
        &Child(parent, name + " " + std::to_string(i)).AddComponent<particles::ParticleSystem>(burst.particles.system));
  return systems;
}

// Takes the list by value: callers that share systems between bones pass a copy of the pointers,
// not new systems.
vfx::VfxProviderDef Provider(std::vector<particles::ParticleSystem*> systems, const BurstConfig& burst,
                             LayerMask mask) {
  return {.particleSystems = std::move(systems),
          .particleEmitCount = burst.emitCount,
          .layerMask = mask,
          .impact = burst.impact};
}

// Returns null for a name that is no muscle of the puppet; the callers then skip that entry.
GameObject* Bone(const puppet::Puppet& puppet, const std::string& name) {
  const int index = puppet.MuscleIndex(name);
  return index >= 0 ? &puppet.MuscleBody(index)->GetGameObject() : nullptr;
}

// What is seen of a bone: the renderers placed on it (its own children), not those of the bones below.
std::vector<render::Renderer*> PlacedRenderers(GameObject& bone) {
  std::vector<render::Renderer*> renderers;
  if (auto* own = bone.GetComponent<render::Renderer>()) renderers.push_back(own);
  for (Transform* child : bone.GetTransform().Children())
    if (auto* renderer = child->GetGameObject().GetComponent<render::Renderer>()) renderers.push_back(renderer);
  return renderers;
}

}  // namespace

void AddFighterEffects(Fighter& fighter, const EffectsConfig& effects, GameObject& combat) {
  if (!effects.enabled) return;
  puppet::Puppet& puppet = *fighter.GetPuppet();
  // The flesh and spark masks use the other side's weapon layer, so a fighter's own blade does not
  // set them off.
  const FighterSide other = fighter.Side() == FighterSide::Player ? FighterSide::Opponent : FighterSide::Player;
  GameObject& vfxObject = Child(combat.GetTransform(), "Vfx");
  Transform& root = vfxObject.GetTransform();

  // Hits taken: a flesh burst from the contact and a flash of the part.
  const auto flesh = Systems(root, "Flesh", effects.flesh);
  for (int muscle = 0; muscle < puppet.MuscleCount(); ++muscle) {
    GameObject& bone = puppet.MuscleBody(muscle)->GetGameObject();
    // The parameter named combat does not hide the namespace here, because a name before :: is
    // looked up among namespaces and types only.
    auto* receiver = bone.GetComponent<combat::DamageReceiver>();
    if (!receiver) continue;
    bone.AddComponent<vfx::HitVfxProvider>(Provider(flesh, effects.flesh, LayerMask::Of({WeaponLayer(other)})),
                                           receiver);
    bone.AddComponent<vfx::HitFlash>(effects.flash, receiver, PlacedRenderers(bone));
  }

  // A fall: the bones that strike the floor raise dust.
  const auto dust = Systems(root, "Fall Dust", effects.fallDust);
  // A listed bone that the puppet lacks is passed over without an error.
  for (const std::string& name : effects.fallBones)
    if (GameObject* bone = Bone(puppet, name))
      bone->AddComponent<vfx::VfxProvider>(Provider(dust, effects.fallDust, LayerMask::Of({GameLayers::Floor})));

  // Blades: sparks where they meet the other's, a streak and a glow while charged. All of it sits
  // on the hand's weapon object, which outlives the blades it holds (its body carries their
  // contacts); the glow and the streak move to every blade the hand is given later.
  for (Hand hand : {Hand::Left, Hand::Right}) {
    GameObject* weapon = fighter.Mount(hand).weaponObject.Get();
    if (!weapon) continue;
    // Both blades of a clash hear it: the player's throw its sparks, so a clash bursts once.
    if (fighter.Side() == FighterSide::Player) {
      // The provider sits on a child, while the contacts arrive at the weapon object with the
      // body; the mediator added below forwards them.
      GameObject& sparksObject = Child(weapon->GetTransform(), "Metal Sparks");
      sparksObject.AddComponent<vfx::VfxProvider>(
          Provider(Systems(sparksObject.GetTransform(), "Metal Sparks", effects.metalSparks), effects.metalSparks,
                   LayerMask::Of({WeaponLayer(other)})));
      weapon->AddComponent<vfx::VfxMediator>();
    }
    std::vector<particles::ParticleSystem*> trails;
    // Held as Ref because the callback below runs again later and has to check that each place
    // still exists.
    std::vector<Ref<Transform>> trailPlaces;
    for (int i = 0; i < 2; ++i) {
      GameObject& trail = Child(weapon->GetTransform(), "Charge Trail");
      trails.push_back(&trail.AddComponent<particles::ParticleSystem>(effects.chargeTrail.system));
      trailPlaces.emplace_back(trail.GetTransform());
    }
    // Each hand with a weapon object adds its own glow to the shared Vfx object.
    Ref<vfx::ChargeGlow> glow = vfxObject.AddComponent<vfx::ChargeGlow>(vfx::ChargeGlowDef{
        .trails = std::move(trails), .glow = {effects.chargeGlow.x, effects.chargeGlow.y, effects.chargeGlow.z, 1.0f}});
    // The fighter owns the subscription and outlives everything here.
    auto follow = [&fighter, hand, glow, trailPlaces] {
      const WeaponMount& mount = fighter.Mount(hand);
      // The first trail sits halfway along the blade and the second just short of its tip: with a
      // tipDistance of 1.2 they land at 0.6 and 1.14 on local Z.
      for (std::size_t i = 0; i < trailPlaces.size(); ++i)
        if (Transform* place = trailPlaces[i].Get())
          place->SetLocalPosition({0.0f, 0.0f, mount.tipDistance * (i == 0 ? 0.5f : 0.95f)});
      // With no blade in the hand the list stays empty, and Follow is still called so that the
      // glow gets the current state.
      std::vector<render::Renderer*> renderers;
      if (GameObject* visual = mount.currentPhysic.Get())
        for (auto* renderer : visual->GetComponentsInChildren<render::Renderer>(true)) renderers.push_back(renderer);
      if (vfx::ChargeGlow* shown = glow.Get()) shown->Follow(mount.damageProvider.Get(), std::move(renderers));
    };
    // Covers the blade already in the hand; the subscription only hears of blades armed from now
    // on.
    follow();
    // Both hands subscribe to the same event, so each callback filters for its own hand.
    fighter.OnBladeArmed().Subscribe([hand, follow](Hand armed) {
      if (armed == hand) follow();
    });
  }

  // Steps: dust under the planted foot.
  if (!effects.stepDust.empty()) {
    // Names that match no bone are left out, so this list can be shorter than effects.feet.
    std::vector<Transform*> feet;
    for (const std::string& name : effects.feet)
      if (GameObject* foot = Bone(puppet, name)) feet.push_back(&foot->GetTransform());
    Child(root, "Step Dust")
        .AddComponent<vfx::StepVfxPlayer>(vfx::StepVfxPlayerDef{.key = effects.stepDust,
                                                                .animator = fighter.GetAnimator(),
                                                                .eventName = effects.stepEvent,
                                                                .feet = std::move(feet),
                                                                .ground = &fighter.GetGameObject().GetTransform()});
  }
}

}  // namespace ragduel::scenes
