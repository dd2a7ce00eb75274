#pragma once
// The game's layer table: which index each kind of scene object sits on, and which layers collide.
// Every fighter, weapon, floor, border and trigger takes its layer from here.
//
// Collisions (the physics world's matrix, set by ConfigureLayerCollisions):
//                   PlayerBody OpponentBody Floor Border Triggers
//   PlayerBody          -          x          x     x       x
//   OpponentBody        x          -          x     x       x
// A fighter's own bones do not collide with each other: its blade sits in its hand's compound
// (filtered by the hand's layer) and would otherwise cut its own arm on every swing. Weapon
// layers only mark the weapon's objects for raycasts and hit masks; in the simulation a held
// weapon counts as its hand.
#include "engine/core/Layers.h"

namespace ragduel::engine::physics {
class PhysicsWorld;
}

namespace ragduel::scenes {

namespace GameLayers {
inline constexpr int PlayerBody = 8;
inline constexpr int OpponentBody = 9;
inline constexpr int PlayerWeapon = 10;
inline constexpr int OpponentWeapon = 11;
inline constexpr int Floor = 12;
inline constexpr int Border = 13;
inline constexpr int Triggers = 14;
}  // namespace GameLayers

enum class FighterSide { Player, Opponent };

int BodyLayer(FighterSide side);
int WeaponLayer(FighterSide side);
// The body layer of the fighter a fighter of `side` fights.
int EnemyBodyLayer(FighterSide side);

// Sets every row of the game's layers in the matrix (layers outside the table are left alone).
void ConfigureLayerCollisions(engine::physics::PhysicsWorld& world);

}  // namespace ragduel::scenes
