/*
 * Plays a particle system once per activation and releases the instance when it stops. OnEnable
 * only marks a play as pending, LateUpdate starts it, and the stop event or a disable leads to
 * Release. The builder below creates such objects from catalog data and is registered under the
 * name "VfxSystem".
 */
#include "vfx/VfxSystem.h"

#include <stdexcept>

#include "engine/assets/TemplateBuilders.h"
#include "engine/core/GameObject.h"
#include "vfx/ParticleEffect.h"

namespace ragduel::vfx {

VfxSystem::VfxSystem(engine::particles::ParticleSystem* particleSystem) : _particleSystem(particleSystem) {}

void VfxSystem::Awake() {
  // A system given to the constructor takes precedence over one found on the object.
  if (!_particleSystem) _particleSystem = GetGameObject().GetComponent<engine::particles::ParticleSystem>();
  if (engine::particles::ParticleSystem* system = _particleSystem.Get())
    _stoppedSubscription = system->OnStopped.Subscribe(
        [this](engine::particles::ParticleSystem& stopped) { OnParticleSystemStopped(stopped); });
}

void VfxSystem::OnEnable() {
  // Playing waits for LateUpdate because an instance is activated before it is moved to its spawn
  // place; starting here could emit at the old one.
  _playPending = true;
  // A reused instance must not keep the parameters of its previous spawn.
  _emitParams = {};
}

void VfxSystem::LateUpdate() {
  if (!_playPending) return;
  _playPending = false;
  engine::particles::ParticleSystem* system = _particleSystem.Get();
  if (!system) return Release();  // nothing to play: done at once
  system->Play(_emitParams);
}

void VfxSystem::OnParticleSystemStopped(engine::particles::ParticleSystem&) { Release(); }

void VfxSystem::OnDisable() {
  // Drops a play that has not started, so it cannot carry over. Release can run twice for one
  // activation: on the stop and again on a later disable.
  _playPending = false;
  Release();
}

void VfxSystem::OnDestroy() {
  // The handler captures this, so it is withdrawn if the particle system still exists.
  if (engine::particles::ParticleSystem* system = _particleSystem.Get(); system && _stoppedSubscription)
    system->OnStopped.Unsubscribe(_stoppedSubscription);
  _stoppedSubscription = 0;
}

namespace {

// The template's authored data: { "name": "Step Dust", "particles": <ParticleEffect> }.
struct VfxTemplate {
  std::string name = "Vfx";
  ParticleEffect particles;
};

// Initialized for its side effect, the registration; nothing reads the constant, hence the
// attribute.
[[maybe_unused]] const bool VfxTemplateRegistered = engine::json::ContentTypes::Register<VfxTemplate>(
    "VfxTemplate", [](engine::json::ContentReader& r, VfxTemplate& t) {
      r.OptionalField("name", t.name);
      r.OptionalField("particles", t.particles);
    });

engine::GameObject& BuildVfxSystem(engine::Scene& scene, engine::Transform* parent, const engine::json::Json& data) {
  VfxTemplate authored;
  // Null data skips the reader and builds from the defaults of VfxTemplate.
  if (!data.is_null()) {
    engine::json::ContentReader r(data, "content/catalog.json");
    r.Read(authored);
    // Thrown before any object is created, so a failed read leaves nothing behind in the scene.
    if (r.Failed()) throw std::runtime_error(*r.Error());
  }
  // Played by the VfxSystem once placed; a spawned effect that looped for ever would never come back.
  auto def = authored.particles.system;
  def.playOnEnable = false;
  def.looping = false;
  auto& object = scene.CreateGameObject(authored.name, parent);
  // Added first, because the VfxSystem is constructed with its address.
  auto& system = object.AddComponent<engine::particles::ParticleSystem>(std::move(def));
  object.AddComponent<VfxSystem>(&system);
  return object;
}

[[maybe_unused]] const bool VfxSystemBuilderRegistered =
    engine::assets::TemplateBuilders::Register("VfxSystem", &BuildVfxSystem);

}  // namespace

}  // namespace ragduel::vfx
