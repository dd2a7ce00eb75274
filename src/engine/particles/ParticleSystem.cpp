#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ragduel::engine::particles {

namespace {

float Multiplier(const animation::AnimationCurve& curve, float age01) {
  return curve.Empty() ? 1.0f : curve.Evaluate(age01);
}

float Draw(Random& random, FloatRange range) { return random.Range(range.min, range.max); }

}  // namespace

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float length = glm::length(forward);
  if (!(length > 1e-6f)) return IdentityQuat();
  const Vec3 f = forward / length;
  // An up along the forward axis leaves the roll undefined: any perpendicular will do.
  Vec3 u = up;
  if (glm::length(glm::cross(u, f)) < 1e-4f) u = std::abs(f.y) < 0.9f ? Axis::Up : Axis::Forward;
  return glm::quatLookAtLH(f, glm::normalize(u));
}

ParticleSystem::ParticleSystem(ParticleSystemDef def) : _def(std::move(def)) {}

void ParticleSystem::Play() { Play(EmitParams{}); }

void ParticleSystem::Play(const EmitParams& burst) {
  if (_playing && _emitting) return;
  _burstParams = burst;
  _playing = true;
  _emitting = true;
  _cycleTime = 0.0f;
  _emitCarry = 0.0f;
  _burstPending = true;
}

void ParticleSystem::Stop(StopBehavior behavior) {
  _emitting = false;
  _burstPending = false;
  if (behavior == StopBehavior::Clear) _particles.clear();
  FinishIfDrained();
}

void ParticleSystem::Emit(int count) { Emit(count, EmitParams{}); }

void ParticleSystem::Emit(int count, const EmitParams& params) {
  const Vec3 position = GetTransform().Position();
  if (count <= 0) return;
  const Batch batch = StartBatch();
  for (int i = 0; i < count; ++i) EmitOne(params, position, batch);
}

Random& ParticleSystem::Generator() const {
  return _def.randomSource == RandomSource::Effects ? Random::Effects() : Random::Engine();
}

void ParticleSystem::PlaceAt(Vec3 position, Vec3 forward) {
  Transform& transform = GetTransform();
  if (glm::length(forward) > 1e-6f)
    transform.SetPositionAndRotation(position, LookRotation(forward));
  else
    transform.SetPosition(position);
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f)) return;
  Age(seconds);
  RunEmission(seconds);
  FinishIfDrained();
}

void ParticleSystem::OnEnable() {
  if (_def.playOnEnable) Play();
}

void ParticleSystem::Update() { Simulate(_def.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

ParticleSystem::Batch ParticleSystem::StartBatch() {
  return {&Generator(), std::cos(glm::radians(std::clamp(_def.coneAngle, 0.0f, 180.0f))), GetTransform().Rotation(),
          Multiplier(_def.sizeOverLifetime, 0.0f), _def.colorOverLifetime.Evaluate(0.0f)};
}

void ParticleSystem::EmitOne(const EmitParams& params, Vec3 position, const Batch& batch) {
  if (static_cast<int>(_particles.size()) >= _def.maxParticles) return;
  // Sized once for the cap (up to a sane bound), so a flood of contacts never reallocates.
  constexpr int ReservedAtMost = 4096;
  if (_particles.capacity() < static_cast<std::size_t>(std::min(_def.maxParticles, ReservedAtMost)))
    _particles.reserve(static_cast<std::size_t>(std::min(_def.maxParticles, ReservedAtMost)));
  Random& random = *batch.random;
  // Uniform over the spherical cap of the cone: cos(theta) uniform in [cos(angle), 1].
  const float cosTheta = 1.0f - random.Value() * (1.0f - batch.cosAngle);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random.Value() * 2.0f * glm::pi<float>();
  const Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};

  Particle particle;
  particle.position = position;
  particle.velocity = batch.rotation * local * (Draw(random, _def.startSpeed) * params.speedScale);
  particle.lifetime = Draw(random, _def.startLifetime);
  particle.startSize = Draw(random, _def.startSize) * params.sizeScale;
  particle.size = particle.startSize * batch.sizeAtBirth;
  particle.startColor = _def.startColor * params.tint;
  particle.color = particle.startColor * batch.colorAtBirth;
  _particles.push_back(particle);
}

void ParticleSystem::Age(float seconds) {
  // One pass: the living move up over the dead, in order (no swap-erase), so a drawn frame and a
  // seeded run stay stable.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _particles.size(); ++i) {
    Particle p = _particles[i];
    p.age += seconds;
    if (!(p.age < p.lifetime)) continue;
    const float age01 = p.age / p.lifetime;
    p.velocity += _def.gravity * seconds;
    p.position += p.velocity * (Multiplier(_def.speedOverLifetime, age01) * seconds);
    p.size = p.startSize * Multiplier(_def.sizeOverLifetime, age01);
    p.color = p.startColor * _def.colorOverLifetime.Evaluate(age01);
    _particles[kept++] = p;
  }
  _particles.resize(kept);
}

void ParticleSystem::RunEmission(float seconds) {
  if (!_emitting) {
    _hasLastStepPosition = false;
    return;
  }
  // The burst waits for the first step after Play, so a system placed right after it starts
  // (a pooled effect moved to its contact) bursts at its new place.
  if (_burstPending) {
    Emit(_def.burstCount, _burstParams);
    _burstPending = false;
  }
  _emitCarry += std::max(0.0f, _def.rateOverTime) * seconds;
  const int owed = static_cast<int>(_emitCarry);
  _emitCarry -= static_cast<float>(owed);
  const Vec3 here = GetTransform().Position();
  if (_def.emitAlongPath && _hasLastStepPosition) {
    // The last of them sits where the system is now; the others fill the way it came.
    const Batch batch = StartBatch();
    for (int i = 1; i <= owed; ++i)
      EmitOne(EmitParams{}, glm::mix(_lastStepPosition, here, static_cast<float>(i) / static_cast<float>(owed)), batch);
  } else {
    Emit(owed);
  }
  _lastStepPosition = here;
  _hasLastStepPosition = true;

  _cycleTime += seconds;
  if (_cycleTime < _def.duration) return;
  if (!_def.looping) {
    _emitting = false;
    return;
  }
  _cycleTime = _def.duration > 0.0f ? std::fmod(_cycleTime, _def.duration) : 0.0f;
  _burstPending = true;
}

void ParticleSystem::FinishIfDrained() {
  if (!_playing || _emitting || !_particles.empty()) return;
  _playing = false;
  OnStopped(*this);
}

}  // namespace ragduel::engine::particles
