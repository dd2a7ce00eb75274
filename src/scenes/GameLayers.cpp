/*
 * Maps a fighter's side to its layers and sets which of them collide.
 */
#include "scenes/GameLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace ragduel::scenes {

using namespace GameLayers;

int BodyLayer(FighterSide side) { return side == FighterSide::Player ? PlayerBody : OpponentBody; }
int WeaponLayer(FighterSide side) { return side == FighterSide::Player ? PlayerWeapon : OpponentWeapon; }
int EnemyBodyLayer(FighterSide side) { return side == FighterSide::Player ? OpponentBody : PlayerBody; }

void ConfigureLayerCollisions(engine::physics::PhysicsWorld& world) {
  // Every pair with a game layer is cleared first, then the few that collide are opened; the other
  // way round the clearing would erase them. The body layers stay closed to themselves, the weapon
  // layers to everything.
  const int game[] = {PlayerBody, OpponentBody, PlayerWeapon, OpponentWeapon, Floor, Border, Triggers};
  for (int a : game)
    for (int other = 0; other < engine::LayerCount; ++other) world.SetLayerCollision(a, other, false);
  for (int body : {PlayerBody, OpponentBody})
    for (int other : {Floor, Border, Triggers}) world.SetLayerCollision(body, other, true);
  world.SetLayerCollision(PlayerBody, OpponentBody, true);
}

}  // namespace ragduel::scenes
