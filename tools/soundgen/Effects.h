#pragma once
// The game's short sound effects, each a recipe over Synth.h. `variant` picks a close sibling
// (another seed and a slightly different tuning) so repeated hits do not sound identical.
#include "Synth.h"

namespace ragduel::tools::soundgen {

constexpr double EffectRate = 44100.0;  // Hz

Samples MetalClash(int variant);  // weapon meets weapon
Samples BodyThud(int variant);    // weapon meets body
Samples Whoosh(int variant);      // a swing
Samples Grunt(int variant);       // hurt
Samples DeathCry();
Samples Footstep(int variant);
Samples UiClick();
Samples VictoryStinger();
Samples DefeatStinger();

}  // namespace ragduel::tools::soundgen
