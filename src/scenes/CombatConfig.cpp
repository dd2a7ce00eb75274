/*
 * Turns the authored combat tuning from JSON into the config structs a duel is built from, and
 * rejects values the fight cannot work with. Each registration ties a reader to a struct type
 * during static initialisation, so CombatConfig::ReadContent only names its sections and leaves
 * their members to the readers above it. Field demands a member, while OptionalField lets the
 * struct's own default stand. Checks that span members come after the reads they depend on, since
 * they judge the values already stored.
 */
#include "scenes/CombatConfig.h"

#include "attributes/AuthoredAttributes.h"
#include "engine/animation/CurveContent.h"
#include "engine/json/ContentLoader.h"

namespace ragduel::scenes {

namespace {

using engine::json::ContentReader;
using engine::json::ContentTypes;

// Reads a two-number member as minimum and maximum. The pair starts from the range already in the
// definition, so when the member is absent the same two values are written back and the default
// survives.
void ReadRange(ContentReader& r, std::string_view name, engine::particles::FloatRange& range) {
  engine::Vec2 pair{range.min, range.max};
  r.OptionalField(name, pair);
  range = {pair.x, pair.y};
}

// Reads the part both agent configs share, through their common base, so the derived readers call
// it first and then add their own distances. Only the path of the policy is read here; the model
// pointer is left untouched.
void ReadAgent(ContentReader& r, AgentConfig& agent) {
  r.Field("policy", agent.policy);
  // Checks the path only when nothing has failed before, because after a failed read the string
  // may not be the authored one. Within moves the reader to the "policy" member, so the error
  // points there and not at the whole agent object.
  if (auto fault = engine::json::ContentLoader::PathFault(agent.policy); fault && !r.Failed())
    r.Within("policy", r.Node()["policy"], [&] { r.Fail(*fault); });
  r.Field("decisionPeriod", agent.decisionPeriod);
  r.OptionalField("decisionOffset", agent.decisionOffset);
  r.OptionalField("takeActionsBetweenDecisions", agent.takeActionsBetweenDecisions);
  // The period counts physics steps between decisions, so it must be at least 1: an authored 0 or
  // -3 is refused, 1 means a decision at every step. The struct's default of 5 passes.
  if (agent.decisionPeriod < 1)
    r.ExpectedOfMember("decisionPeriod", "1 or more");
}

// The bool exists so that its initialiser runs Register before main; nothing reads it, hence
// maybe_unused. The other registrations here work the same way.
[[maybe_unused]] const bool DamageRegistered = ContentTypes::Register<combat::DamageProviderDef>(
    "WeaponDamage", [](ContentReader& r, combat::DamageProviderDef& d) {
      r.Field("minUnpinPower", d.minUnpinPower);
      r.Field("maxUnpinPower", d.maxUnpinPower);
      r.Field("minPower", d.minPower);
      r.Field("maxPower", d.maxPower);
      r.Field("minVelocity", d.minVecolity);
      r.Field("maxVelocity", d.maxVelocity);
      r.Field("minDamage", d.minDamage);
      r.Field("maxDamage", d.maxDamage);
      r.Field("minCharge", d.minCharge);
      r.Field("maxCharge", d.maxCharge);
      r.Field("particleEmitCount", d.particleEmitCount);
    });

[[maybe_unused]] const bool SparksRegistered = ContentTypes::Register<engine::particles::ParticleSystemDef>(
    "Sparks", [](ContentReader& r, engine::particles::ParticleSystemDef& d) {
      ReadRange(r, "lifetime", d.startLifetime);
      ReadRange(r, "speed", d.startSpeed);
      ReadRange(r, "size", d.startSize);
      // Goes through a Vec4 seeded with the current start colour, so leaving out "color" writes
      // the same colour back.
      engine::Vec4 color = d.startColor;
      r.OptionalField("color", color);
      d.startColor = color;
      r.OptionalField("coneAngle", d.coneAngle);
      r.OptionalField("gravity", d.gravity);
      r.OptionalField("maxParticles", d.maxParticles);
      // Sparks fade out over their life.
      d.colorOverLifetime = engine::particles::ColorGradient::Fade({1, 1, 1, 1}, {1, 1, 1, 0});
    });

// The JSON object is flat while the struct nests: the bones stay on the part, and the defence
// members go into its receiver definition.
[[maybe_unused]] const bool BodyPartRegistered =
    ContentTypes::Register<BodyPartConfig>("BodyPart", [](ContentReader& r, BodyPartConfig& part) {
      r.Field("bones", part.bones);
      r.Field("minDefense", part.receiver.minDefense);
      r.Field("maxDefense", part.receiver.maxDefense);
      r.OptionalField("currentDefense", part.receiver.currentDefense);
      r.Field("curveDefense", part.receiver.curveDefense);
      // An empty range would make the normalised defence meaningless.
      if (!r.Failed() && !(part.receiver.maxDefense > part.receiver.minDefense))
        r.ExpectedOfMember("maxDefense", "a number above \"minDefense\"");
    });

// Handler tuning and bone list are siblings in the JSON but separate in the struct, so that the
// handler definition can be passed on without the bones.
[[maybe_unused]] const bool StaminaRegistered =
    ContentTypes::Register<StaminaConfig>("StaminaTuning", [](ContentReader& r, StaminaConfig& s) {
      r.Field("increaseFactor", s.handler.increaseFactor);
      r.Field("increaseCurve", s.handler.increaseCurve);
      r.Field("decreaseFactor", s.handler.decreaseFactor);
      r.Field("decreaseCurve", s.handler.decreaseCurve);
      r.Field("bones", s.bones);
    });

[[maybe_unused]] const bool SticksRegistered =
    ContentTypes::Register<SticksConfig>("SticksTuning", [](ContentReader& r, SticksConfig& s) {
      r.Field("increaseDamping", s.increaseDamping);
      r.Field("decreaseDamping", s.decreaseDamping);
      r.Field("motionIncreaseDamping", s.motionIncreaseDamping);
      r.Field("motionDecreaseDamping", s.motionDecreaseDamping);
      r.OptionalField("twohandedLeftImpact", s.twohandedLeftImpact);
      r.OptionalField("twohandedRightImpact", s.twohandedRightImpact);
    });

// Every member is required here, even though the struct carries defaults; those only serve a
// configuration made in code.
[[maybe_unused]] const bool LocomotionRegistered =
    ContentTypes::Register<LocomotionConfig>("LocomotionTuning", [](ContentReader& r, LocomotionConfig& l) {
      r.Field("stepSize", l.stepSize);
      r.Field("stepDuration", l.stepDuration);
      r.Field("curve", l.curve);
      r.Field("backBorderRayLength", l.backBorderRayLength);
      r.Field("frontBorderRayLength", l.frontBorderRayLength);
      r.Field("enemyRayLength", l.enemyRayLength);
      r.Field("rayHeight", l.rayHeight);
    });

[[maybe_unused]] const bool FightAgentRegistered =
    ContentTypes::Register<FightAgentConfig>("FightAgentTuning", [](ContentReader& r, FightAgentConfig& a) {
      ReadAgent(r, a);
      r.Field("fightRange", a.fightRange);
      r.Field("fightRangeOffset", a.fightRangeOffset);
      r.OptionalField("guardVertical", a.guardVertical);
      // Both ends are allowed, so -1 and 1 pass and 1.2 fails. Written as a negated "inside the
      // range" test, it also refuses NaN, which would slip through a test for "below -1 or above
      // 1".
      if (!r.Failed() && !(a.guardVertical >= -1.0f && a.guardVertical <= 1.0f))
        r.ExpectedOfMember("guardVertical", "a number from -1 to 1");
    });

[[maybe_unused]] const bool LocomotionAgentRegistered = ContentTypes::Register<LocomotionAgentConfig>(
    "LocomotionAgentTuning", [](ContentReader& r, LocomotionAgentConfig& a) {
      ReadAgent(r, a);
      r.Field("minDistance", a.minDistance);
      r.Field("maxDistance", a.maxDistance);
      // Two rules in one test: the minimum must be positive and the maximum above it. Distances 1
      // and 3 pass; 3 and 3 fail, and so do 0 and 3. Either fault is reported at "maxDistance", so
      // its text names both members.
      if (!r.Failed() && !(a.maxDistance > a.minDistance && a.minDistance > 0.0f))
        r.ExpectedOfMember("maxDistance", "a number above a positive \"minDistance\"");
    });

[[maybe_unused]] const bool SoundsRegistered =
    ContentTypes::Register<SoundsConfig>("FighterSounds", [](ContentReader& r, SoundsConfig& s) {
      r.Field("bodyHits", s.bodyHits);
      r.Field("hurt", s.hurt);
      r.Field("death", s.death);
      r.Field("swing", s.swing);
      // Left out, the event name stays "SwingStart"; likewise "Footstep" for the steps and 6
      // metres for the full-volume distance.
      r.OptionalField("swingEvent", s.swingEvent);
      r.Field("footstep", s.footstep);
      r.OptionalField("footstepEvent", s.footstepEvent);
      r.Field("clashClips", s.clashClips);
      r.Field("clashMinVelocity", s.clashMinVelocity);
      r.OptionalField("spatialDistance", s.spatialDistance);
      r.Field("music", s.music);
      r.Field("victory", s.victory);
      r.Field("defeat", s.defeat);
    });

}  // namespace

// Reads the sections in a fixed order. Only "effects" may be missing; each other section must be
// present, even where the struct could default it.
void CombatConfig::ReadContent(ContentReader& r, CombatConfig& config) {
  r.Field("weaponDamage", config.weaponDamage);
  r.Field("sparks", config.sparks);
  r.Field("bodyParts", config.bodyParts);
  r.Field("stamina", config.stamina);
  r.Field("weightCurve", config.weightCurve);
  r.Field("weaknessTime", config.weaknessTime);
  r.Field("sticks", config.sticks);
  r.Field("locomotion", config.locomotion);
  r.Field("fightAgent", config.fightAgent);
  r.Field("locomotionAgent", config.locomotionAgent);
  attributes::TagDictionary checked;  // read once here so a bad attribute fails the load
  r.Field("opponentAttributes", checked);
  // Keeps the raw JSON and not the parsed dictionary, because the attributes are read afresh for
  // every opponent. It is copied only while nothing has failed, so the stored node is one that has
  // already parsed.
  if (!r.Failed()) config.opponentAttributes = r.Node()["opponentAttributes"];
  r.Field("sounds", config.sounds);
  r.OptionalField("effects", config.effects);
}

}  // namespace ragduel::scenes
