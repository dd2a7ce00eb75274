#include "vfx/VfxSystem.h"

#include <stdexcept>

#include "engine/assets/TemplateBuilders.h"
#include "engine/core/GameObject.h"
#include "vfx/ParticleEffect.h"

namespace ragduel::vfx {


VfxSystem::VfxSystem(engine::particles::ParticleSystem* particleSystem) : _particleSystem(particleSystem) {}

void VfxSystem::Awake() {
  if (!_particleSystem) _particleSystem = GetGameObject().GetComponent<engine::particles::ParticleSystem>();
  if (engine::particles::ParticleSystem* system = _particleSystem.Get())
    _stoppedSubscription = system->OnStopped.Subscribe([this](engine::particles::ParticleSystem& stopped) { OnParticleSystemStopped(stopped); });
}

void VfxSystem::OnEnable() {
  _playPending = true;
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
  _playPending = false;
  Release();
}

void VfxSystem::OnDestroy() {
  if (engine::particles::ParticleSystem* system = _particleSystem.Get(); system && _stoppedSubscription)
    system->OnStopped.Unsubscribe(_stoppedSubscription);
  _stoppedSubscription = 0;
}

namespace {

engine::GameObject& BuildVfxSystem(engine::Scene& scene, engine::Transform* parent, const engine::json::Json& data) {
  ParticleEffect effect;
  std::string name = "Vfx";
  if (data.is_object()) {
    if (data.contains("name") && data["name"].is_string()) name = data["name"].get<std::string>();
    engine::json::Json particles = data.contains("particles") ? data["particles"] : engine::json::Json::object();
    engine::json::ContentReader particlesReader(particles, "content/catalog.json");
    particlesReader.Read(effect);
    if (particlesReader.Failed()) throw std::runtime_error(*particlesReader.Error());
  }
  // Played by the VfxSystem once placed; a spawned effect that looped for ever would never come back.
  effect.system.playOnEnable = false;
  effect.system.looping = false;
  auto& object = scene.CreateGameObject(name, parent);
  auto& system = object.AddComponent<engine::particles::ParticleSystem>(effect.system);
  object.AddComponent<VfxSystem>(&system);
  return object;
}

[[maybe_unused]] const bool VfxSystemBuilderRegistered =
    engine::assets::TemplateBuilders::Register("VfxSystem", &BuildVfxSystem);

}  // namespace

}  // namespace ragduel::vfx
