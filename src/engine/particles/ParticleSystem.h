#pragma once
// ParticleSystem (component): emits point particles from its object's placement into a cone around
// its forward axis (+Z) and simulates them at each frame update, so it runs headless; a renderer
// draws Particles() as camera-facing squares (world position, edge size, RGBA colour).
//
// Playback:
//   stopped --Play()--> playing (emitting) --duration over (not looping) or Stop()--> playing
//   (draining: no new particles) --last particle gone--> stopped, OnStopped raised once
//   Stop(StopBehavior::Clear) removes every particle and stops at once (OnStopped raised if it
//   was playing). Play() while playing does nothing; Play() while draining starts a new cycle.
// Emit(count) works in any state: those particles live and move even when the system is not
// playing, but they do not start it and their end raises nothing. An inactive system keeps its
// particles and its playback as they were; both go on when it is active again.
//
// Time: scaled frame time by default (a paused game freezes sparks mid-air); `useUnscaledTime`
// for effects of screens. Particles live in world space: moving the system later does not move
// the particles it already emitted. Random draws come from one of the application's generators
// (`randomSource`): the engine's by default; effects draw from the effects generator, so adding or
// removing one never changes what the fight draws. Either way a seeded run emits the same particles.
// With `emitAlongPath` the particles a step owes by rate are spread along the system's move since
// the previous step, so a fast-moving emitter draws a continuous trail instead of dots.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/particles/ColorGradient.h"

namespace ragduel::engine::particles {

// A value drawn uniformly from [min, max] for each particle.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

// Which of the application's generators a system draws from.
enum class RandomSource { Engine, Effects };

struct ParticleSystemDef {
  float duration = 1.0f;  // seconds of one emission cycle
  bool looping = false;
  bool playOnEnable = false;             // plays each time it becomes active and enabled
  float rateOverTime = 0.0f;             // particles per second while emitting
  int burstCount = 0;                    // particles emitted at the start of every cycle
  FloatRange startLifetime{1.0f, 1.0f};  // seconds
  FloatRange startSpeed{1.0f, 1.0f};     // m/s along the emission direction
  FloatRange startSize{0.05f, 0.05f};    // metres, edge of the drawn square
  Vec4 startColor{1.0f};                 // RGBA
  float coneAngle = 25.0f;               // degrees from the forward axis; 0 emits straight ahead
  Vec3 gravity{0.0f};                    // m/s², world axes
  // Multipliers over the normalised age 0..1; an empty curve counts as 1.
  animation::AnimationCurve speedOverLifetime{};
  animation::AnimationCurve sizeOverLifetime{};
  ColorGradient colorOverLifetime{};  // multiplies startColor; empty is white
  int maxParticles = 256;             // emissions beyond it are dropped
  bool useUnscaledTime = false;
  RandomSource randomSource = RandomSource::Engine;
  bool emitAlongPath = false;  // rate emission spread along the move since the last step
};

// Per-burst changes to what the definition draws (an impact's strength: bigger, faster, hotter).
struct EmitParams {
  float sizeScale = 1.0f;   // times the drawn start size
  float speedScale = 1.0f;  // times the drawn start speed
  Vec4 tint{1.0f};          // times the start colour, for the particle's whole life
};

struct Particle {
  Vec3 position{0.0f};    // world, metres
  Vec3 velocity{0.0f};    // world, m/s, before the speed multiplier
  Vec4 color{1.0f};       // current RGBA
  Vec4 startColor{1.0f};  // RGBA at emission, the over-lifetime gradient multiplies it
  float size = 0.0f;      // current edge, metres
  float age = 0.0f;       // seconds
  float lifetime = 0.0f;
  float startSize = 0.0f;
};

enum class StopBehavior { StopEmitting, Clear };

class ParticleSystem : public Component {
 public:
  explicit ParticleSystem(ParticleSystemDef def = {});

  const ParticleSystemDef& Def() const { return _def; }
  void SetDef(ParticleSystemDef def) { _def = std::move(def); }

  void Play();
  // The bursts of this playback are scaled by `burst` (an impact's strength).
  void Play(const EmitParams& burst);
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  // From Play() until the last particle of that playback is gone.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  // Playing, or holding particles of any origin.
  bool IsAlive() const { return _playing || !_particles.empty(); }

  // `count` particles now, at the current placement (negative counts as 0).
  void Emit(int count);
  void Emit(int count, const EmitParams& params);
  // Moves the system to `position` and turns its forward axis along `forward` (a zero direction
  // keeps the rotation).
  void PlaceAt(Vec3 position, Vec3 forward);

  // Advances by `seconds`; the frame update calls it with the frame's time.
  void Simulate(float seconds);

  const std::vector<Particle>& Particles() const { return _particles; }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }

  // Raised once per playback when it has stopped and its last particle is gone.
  Event<ParticleSystem&> OnStopped;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // What every particle of one batch of emissions shares: the generator, the cone, the system's
  // rotation and the values at birth of the lifetime curves.
  struct Batch {
    Random* random;
    float cosAngle;
    Quat rotation;
    float sizeAtBirth;
    Vec4 colorAtBirth;
  };
  Batch StartBatch();
  void EmitOne(const EmitParams& params, Vec3 position, const Batch& batch);
  Random& Generator() const;
  void Age(float seconds);
  void RunEmission(float seconds);
  void FinishIfDrained();

  ParticleSystemDef _def;
  std::vector<Particle> _particles;
  bool _playing = false;
  bool _emitting = false;
  float _cycleTime = 0.0f;       // seconds into the current emission cycle
  float _emitCarry = 0.0f;       // fraction of a particle owed by the rate
  bool _burstPending = false;    // the cycle's burst is emitted at the next step
  EmitParams _burstParams;       // of the current playback's bursts
  Vec3 _lastStepPosition{0.0f};  // where the previous emitting step left the system (emitAlongPath)
  bool _hasLastStepPosition = false;
};

// A rotation whose +Z looks along `forward` with +Y as close to `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);

}  // namespace ragduel::engine::particles
