/*
 * Turns the state of a duel into timed pointer events. Each update adds the frame's time to a plan
 * clock, sends the waypoints that have come due to the pointer source, and asks for a new plan
 * once the current one has run out. The planners only append waypoints; sending them is left to
 * the update. Waypoints go out strictly in list order, so a plan has to be sorted by time before
 * it is played.
 */
#include "scenes/StickBot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "attributes/CharacteristicAttributes.h"
#include "attributes/Tags.h"

namespace ragduel::scenes {

namespace {

using engine::Vec2;

// These numbers also index the two-element _fingerDown, so they must stay 0 and 1.
constexpr int BackFinger = 0;
constexpr int FrontFinger = 1;

}  // namespace

StickBot::StickBot(Duel& duel, engine::platform::ScriptedPointerSource& source, std::uint64_t seed, StickBotDef def)
    : _duel(duel), _source(&source), _random(seed), _def(def) {}

float StickBot::PlayerStaminaFraction() const {
  const Fighter* player = _duel ? _duel->Player() : nullptr;
  // Zero also stands for a missing player, body or stamina attribute, which Plan then treats as
  // tired under the default threshold of 0.3.
  if (!player || !player->GetBody()) return 0.0f;
  auto stamina = player->GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::StaminaAttribute>();
  return stamina && stamina->MaxValue() > 0.0f ? stamina->Value() / stamina->MaxValue() : 0.0f;
}

void StickBot::Update() {
  Duel* duel = _duel.Get();
  if (!duel) return;
  if (duel->Finished()) {
    // Lift whatever is still down, once.
    for (int finger : {BackFinger, FrontFinger})
      if (_fingerDown[finger]) {
        _source->Up(finger, duel->Hud().StickCentre(finger == FrontFinger));
        _fingerDown[finger] = false;
      }
    // Returning before the clock advances leaves the rest of the plan unplayed.
    return;
  }
  _clock += engine::Time::DeltaTime();
  // A long frame can make several waypoints due at once, and all of them are sent now: a 0.05 s
  // frame covers at least two of the sweep's 0.02 s drags.
  while (_next < _plan.size() && _plan[_next].at <= _clock) {
    const Waypoint& step = _plan[_next++];
    switch (step.action) {
      case Waypoint::Down:
        _source->Down(step.finger, step.position);
        _fingerDown[step.finger] = true;
        break;
      case Waypoint::Move:
        _source->Move(step.finger, step.position);
        break;
      case Waypoint::Up:
        _source->Up(step.finger, step.position);
        _fingerDown[step.finger] = false;
        break;
      case Waypoint::Wait:
        break;
    }
  }
  // An empty plan passes this test too, so the first update already plans, and a plan that stayed
  // empty for want of a fighter is tried again next frame.
  if (_next >= _plan.size()) Plan();
}

void StickBot::Plan() {
  _plan.clear();
  _next = 0;
  _clock = 0.0f;
  const Duel& duel = *_duel;
  if (_def.style == StickBotStyle::Random) return PlanRandom();
  const Fighter* player = duel.Player();
  const Fighter* opponent = duel.Opponent();
  if (!player || !opponent) return;
  const float distance = glm::length(player->GetGameObject().GetTransform().Position() -
                                     opponent->GetGameObject().GetTransform().Position());
  const bool tired = PlayerStaminaFraction() < _def.tiredStamina;
  // Distance is tested before tiredness, so a tired bot still steps in or out; tiredness only
  // drops the swings and lengthens the rest.
  if (distance > _def.farDistance)
    PlanDoubleTap(true);
  else if (distance < _def.closeDistance)
    PlanDoubleTap(false);
  else if (!tired) {
    // Both arms at once, a thumb on each stick.
    PlanSwing(false);
    PlanSwing(true);
    // Both swings start at time 0 and were appended one after the other. Unsorted, the front
    // finger would wait for the back one to lift and then send its overdue waypoints in a burst.
    std::stable_sort(_plan.begin(), _plan.end(), [](const Waypoint& a, const Waypoint& b) { return a.at < b.at; });
  }
  // Then a rest: the plan ends with its last waypoint's time plus the pause.
  const float rest = tired ? _random.Range(0.8f, 1.6f) : _random.Range(0.15f, 0.6f);
  // A double tap ends at 0.22 s, so with a rest of 0.5 s the Wait falls at 0.72 s. It sends
  // nothing and only keeps the plan from running out earlier.
  const float end = (_plan.empty() ? 0.0f : _plan.back().at) + rest;
  _plan.push_back({end, Waypoint::Wait, BackFinger, {}});
}

void StickBot::PlanSwing(bool front) {
  const DuelHud& hud = _duel->Hud();
  const int finger = front ? FrontFinger : BackFinger;
  const Vec2 centre = hud.StickCentre(front);
  const float radius = hud.StickRadius() * _def.reach;
  // Wound up low and toward the body, the sweep rises across the opponent: the swings that land
  // (on screen, y grows downward).
  const float windUp = _random.Range(_def.windUpFrom, _def.windUpTo);
  // Half a turn past the wind-up, give or take 0.6: a wind-up of 1.0 gives a strike between about
  // 3.54 and 4.74 radians.
  const float strike = windUp + std::numbers::pi_v<float> + _random.Range(-0.6f, 0.6f);
  auto at = [&](float angle, float fraction) {
    return centre + radius * fraction * Vec2(std::cos(angle), std::sin(angle));
  };
  float t = 0.0f;
  _plan.push_back({t, Waypoint::Down, finger, centre});
  // Wind up over 0.2 s in frames' worth of drags, hold, then sweep across in 0.12 s.
  const int windUpMoves = 8;
  for (int i = 1; i <= windUpMoves; ++i)
    _plan.push_back({t += 0.025f, Waypoint::Move, finger, at(windUp, static_cast<float>(i) / windUpMoves)});
  t += _random.Range(0.05f, 0.2f);
  const int sweepMoves = 6;
  for (int i = 1; i <= sweepMoves; ++i) {
    const float s = static_cast<float>(i) / sweepMoves;
    // Through the centre's side rather than across it, so the arm travels its whole arc.
    const float angle = windUp + (strike - windUp) * s;
    _plan.push_back({t += 0.02f, Waypoint::Move, finger, at(angle, 1.0f)});
  }
  _plan.push_back({t += 0.08f, Waypoint::Up, finger, at(strike, 1.0f)});
}

void StickBot::PlanRandom() {
  const DuelHud& hud = _duel->Hud();
  const bool front = _random.Range(0, 2) == 1;
  const int finger = front ? FrontFinger : BackFinger;
  const Vec2 centre = hud.StickCentre(front);
  const float radius = hud.StickRadius();
  auto anywhere = [&] {
    const float angle = _random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return centre + radius * _random.Range(0.0f, 1.0f) * Vec2(std::cos(angle), std::sin(angle));
  };
  float t = 0.0f;
  _plan.push_back({t, Waypoint::Down, finger, anywhere()});
  for (int i = 0, moves = _random.Range(0, 7); i < moves; ++i)
    _plan.push_back({t += _random.Range(0.02f, 0.15f), Waypoint::Move, finger, anywhere()});
  _plan.push_back({t += _random.Range(0.02f, 0.15f), Waypoint::Up, finger, anywhere()});
  // Plan returns straight after this planner without adding its own rest, so the pause is appended
  // here.
  _plan.push_back({t + _random.Range(0.0f, 0.5f), Waypoint::Wait, finger, {}});
}

void StickBot::PlanDoubleTap(bool front) {
  const Vec2 centre = _duel->Hud().StickCentre(front);
  const int finger = front ? FrontFinger : BackFinger;
  float t = 0.0f;
  _plan.push_back({t, Waypoint::Down, finger, centre});
  _plan.push_back({t += 0.06f, Waypoint::Up, finger, centre});
  _plan.push_back({t += 0.1f, Waypoint::Down, finger, centre});
  _plan.push_back({t += 0.06f, Waypoint::Up, finger, centre});
}

}  // namespace ragduel::scenes
