#pragma once
// FighterEffects: what a fighter armed for combat shows of its fight (content/fighter.json's
// "effects", see EffectsConfig.h). On its "Combat" object (so injected with it): a "Vfx" child with
// the shared burst systems, the step dust player and the charged blades' glows. On each hittable
// bone: a HitVfxProvider (its hits' flesh bursts) and a HitFlash over the renderers placed on that
// bone; on each fall bone a VfxProvider for the floor. On each of the player's weapon objects: a
// VfxMediator forwarding the contacts of the blade it holds to the metal-sparks provider below it
// (both blades of a clash hear it; one side bursts). Every hand's trails sit on its weapon object,
// and its glow follows the hand's blade: a blade built later (a weapon switch) has its sparks,
// streak and glow like the first.
#include "scenes/CombatConfig.h"
#include "scenes/Fighter.h"

namespace ragduel::scenes {

void AddFighterEffects(Fighter& fighter, const EffectsConfig& effects, engine::GameObject& combat);

}  // namespace ragduel::scenes
