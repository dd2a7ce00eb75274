#pragma once
// FighterEffects: what a fighter armed for combat shows of its fight (content/fighter.json's
// "effects", see EffectsConfig.h). On its "Combat" object (so injected with it): a "Vfx" child with
// the shared burst systems, the step dust player and the charged blades' glows. On each hittable
// bone: a HitVfxProvider (its hits' flesh bursts) and a HitFlash over the renderers placed on that
// bone; on each fall bone a VfxProvider for the floor. On each of the player's blades: a
// VfxMediator forwarding its contacts to the metal-sparks provider below it (both blades of a
// clash hear it; one side bursts). Every blade's trails sit on the hand's weapon object. Blades
// equipped later than this get no sparks, trail or glow.
#include "scenes/CombatConfig.h"
#include "scenes/Fighter.h"

namespace ragduel::scenes {

void AddFighterEffects(Fighter& fighter, const EffectsConfig& effects, engine::GameObject& combat);

}  // namespace ragduel::scenes
