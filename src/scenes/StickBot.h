#pragma once
// StickBot: plays the player's side of a duel the way a person would, through the pointer
// source: fingers go down on the HUD's sticks, drag and lift, so the whole input path (input
// manager -> sticks -> direction providers -> input handlers -> animator -> puppet -> blade) is
// exercised. Every frame it advances one plan:
//   rest     a pause (longer while its stamina is low)
//   swing    a finger on each stick: each winds up toward a direction in a range, then sweeps
//            across to the other side and lift (the back stick swings the left arm, the front
//            stick the right)
//   step     a double tap on the front stick when far from the opponent, on the back stick when
//            too close
// In the Random style it plays no plan at all: a finger goes down somewhere on a random stick,
// wanders a few random drags and lifts, at random times (a baseline for judging policies).
// Its choices come from its own generator, so a seeded duel repeats exactly. It stops when the
// duel is decided.
#include <cstdint>
#include <vector>

#include "scenes/Duel.h"
#include "engine/core/Random.h"
#include "engine/platform/ScriptedPointerSource.h"

namespace ragduel::scenes {

enum class StickBotStyle { Bot, Random };

struct StickBotDef {
  StickBotStyle style = StickBotStyle::Bot;
  float farDistance = 1.9f;    // metres between the fighters beyond which it steps in
  float closeDistance = 0.95f;  // metres below which it backs off
  float reach = 0.85f;         // how far it drags, as a fraction of the stick's radius
  float tiredStamina = 0.3f;   // stamina fraction below which it rests longer
  float windUpFrom = 0.4f;     // radians on screen (0 right, pi/2 down) the wind-up points between
  float windUpTo = 1.96f;
};

class StickBot : public engine::Component {
 public:
  // The source is not owned and must outlive the bot.
  StickBot(Duel& duel, engine::platform::ScriptedPointerSource& source, std::uint64_t seed, StickBotDef def = {});

 protected:
  void Update() override;

 private:
  struct Waypoint {
    float at;                  // seconds from the plan's start
    enum { Down, Move, Up, Wait } action;
    int finger;
    engine::Vec2 position;
  };
  void Plan();
  void PlanSwing(bool front);
  void PlanDoubleTap(bool front);
  void PlanRandom();
  float PlayerStaminaFraction() const;

  engine::Ref<Duel> _duel;
  engine::platform::ScriptedPointerSource* _source;
  engine::Random _random;
  StickBotDef _def;
  std::vector<Waypoint> _plan;
  std::size_t _next = 0;
  float _clock = 0.0f;  // seconds into the plan
  bool _fingerDown[2] = {false, false};
};

}  // namespace ragduel::scenes
