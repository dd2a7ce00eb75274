#pragma once
// HitFlash: the weight of a hit, as a short flash of the struck part. At every hit its body part
// receives, the part's renderers glow in `color`, as bright as the damage is against `fullDamage`
// (at least `minIntensity`), fading out over `duration` seconds of game time (so a paused game
// holds it). A new hit restarts the flash at the brighter of the two. Only the renderers' own
// emission is touched, never their (shared) materials.
#include <vector>

#include "combat/IDamageReceiver.h"
#include "combat/InterfaceRef.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace ragduel::vfx {

struct HitFlashDef {
  engine::render::Color color{1.0f, 0.85f, 0.7f, 1.0f};  // linear RGB at full intensity
  float duration = 0.15f;                                // seconds
  float fullDamage = 20.0f;                              // health points of a full-intensity flash
  float minIntensity = 0.35f;                            // 0..1, the faintest flash of a hit
};

class HitFlash final : public engine::Component {
 public:
  // `receiver` (a component is held weakly) is the part; `renderers` (held weakly) are what glows.
  HitFlash(HitFlashDef def, combat::IDamageReceiver* receiver, std::vector<engine::render::Renderer*> renderers);

  // 0..1 now (0: no flash).
  float Intensity() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnDamageReceivedHandler(float damage);
  void Apply(float intensity);

  HitFlashDef _def;
  combat::InterfaceRef<combat::IDamageReceiver> _receiver;
  std::vector<engine::Ref<engine::render::Renderer>> _renderers;
  engine::SubscriptionId _subscription = 0;
  float _peak = 0.0f;       // 0..1, intensity at the start of the current flash
  float _remaining = 0.0f;  // seconds left of it
};

}  // namespace ragduel::vfx
