/*
 * Builds a complete duel and referees it. BuildDuel chooses the arena, builds fighters, gear, HUD
 * and combat, and only then activates the objects that need collaborators, so its order of steps
 * matters. From Start on, the referee listens to blades, bodies and health through subscriptions,
 * while FixedUpdate samples what has no event: time, weakness, clinches and swings. Both paths
 * write into one shared DuelStats and end in Finish, which runs once because each caller first
 * checks that no winner is set. OnDestroy takes the subscriptions back.
 */
#include "scenes/Duel.h"

#include "scenes/FighterGear.h"

#include "attributes/CharacteristicAttributes.h"
#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "engine/di/InactiveBuild.h"
#include "scenes/ArenaScene.h"
#include "scenes/FightCamera.h"
#include "scenes/FighterBuilder.h"
#include "scenes/FighterSounds.h"
#include "levels/LevelAttributes.h"
#include "engine/physics/Physics.h"
#include "engine/sound/AudioSource.h"
#include "persistence/TransformDataProvider.h"
#include "vfx/VfxSystem.h"

namespace ragduel::scenes {

namespace {

using namespace engine;

// Returns null for a missing fighter, body or health attribute, so callers test one result. The
// shared pointer keeps the attribute alive for as long as the caller holds it.
std::shared_ptr<attributes::HealthAttribute> HealthOf(const Fighter* fighter) {
  if (!fighter || !fighter->GetBody()) return nullptr;
  return fighter->GetBody()->GetAttribute<attributes::CharacteristicsTag, attributes::HealthAttribute>();
}

// Reports 0 when there is no health to read, so in the stats a missing fighter looks the same as
// one with no health left.
float HealthValue(const Fighter* fighter) {
  auto health = HealthOf(fighter);
  return health ? health->Value() : 0.0f;
}

}  // namespace

const char* DuelWinnerName(DuelWinner winner) {
  switch (winner) {
    case DuelWinner::Player:
      return "player";
    case DuelWinner::Enemy:
      return "enemy";
    case DuelWinner::Draw:
      return "draw";
    // No default label, so a compiler can warn when a new winner is added without a name. None
    // leaves the switch and gets "none" below.
    case DuelWinner::None:
      break;
  }
  return "none";
}

Duel::Duel(Fighter& player, FighterCombat& playerCombat, Fighter& opponent, FighterCombat& opponentCombat,
           DuelHud hud, float timeLimitSeconds)
    : _player(player),
      _opponent(opponent),
      _playerCombat(playerCombat),
      _opponentCombat(opponentCombat),
      _hud(std::move(hud)),
      _timeLimitSeconds(timeLimitSeconds) {}

// Works on a copy, so the referee's counters stay as they are. Step counts become seconds only
// here: with a fixed step of 0.02 s, 250 weak steps read as 5 s.
DuelStats Duel::Stats() const {
  DuelStats stats = _stats;
  // While the duel runs the duration follows the step counter; afterwards it is the value Finish
  // stored.
  stats.durationSeconds = Finished() ? _stats.durationSeconds : static_cast<double>(_steps) * Time::FixedDeltaTime();
  stats.playerHealth = HealthValue(_player.Get());
  stats.enemyHealth = HealthValue(_opponent.Get());
  const double step = Time::FixedDeltaTime();
  stats.playerWeaknessSeconds = static_cast<double>(_weakSteps[0]) * step;
  stats.enemyWeaknessSeconds = static_cast<double>(_weakSteps[1]) * step;
  stats.clinchSeconds = static_cast<double>(_clinchSteps) * step;
  return stats;
}

// The sides hold pointers into _stats, so handlers count straight into the result. Both sides are
// filled before the first Watch, since each fighter's health handler also writes to the other
// side.
void Duel::Start() {
  _playerSide = {&_stats.playerHits, &_stats.playerDamage, &_stats.playerStuns, nullptr};
  _opponentSide = {&_stats.enemyHits, &_stats.enemyDamage, &_stats.enemyStuns, nullptr};
  if (Fighter* player = _player.Get()) Watch(*player, _playerSide, _opponentSide);
  if (Fighter* opponent = _opponent.Get()) Watch(*opponent, _opponentSide, _playerSide);
  std::size_t i = 0;
  for (Fighter* fighter : {_player.Get(), _opponent.Get()})
    for (Hand hand : {Hand::Left, Hand::Right}) {
      if (fighter) _blades[i] = fighter->Mount(hand).blade;
      // Advances even when a fighter is missing, so slots 0 and 1 are always the player's blades
      // and 2 and 3 the opponent's. CountSteps depends on that split.
      ++i;
    }
}

// Counts the fighter's damaging blade contacts, the health it loses and its stuns, and ends the
// duel at its death.
void Duel::Watch(Fighter& fighter, Side& own, Side& other) {
  for (Hand hand : {Hand::Left, Hand::Right}) {
    Ref<combat::DamageProvider> provider = fighter.Mount(hand).damageProvider;
    if (!provider) continue;
    const SubscriptionId id = provider->OnDamageProvided().Subscribe([this, &own](float) {
      // The deciding blow takes the health first and reports its hit second, so by then the duel
      // is already finished. The second branch lets the winner's side count that one hit; clearing
      // _decidedBy closes it again, and later contacts add nothing.
      if (!Finished()) {
        ++*own.hits;
      } else if (_decidedBy == &own && _decidedAtStep == _steps) {
        ++*own.hits;
        _decidedBy = nullptr;
      }
    });
    // The Ref is tested again when this runs, because the blade may have been destroyed in the
    // meantime.
    _unsubscribe.push_back([provider, id] {
      if (provider) provider->OnDamageProvided().Unsubscribe(id);
    });
  }
  Ref<attributes::Body> body = fighter.GetBody();
  const SubscriptionId added =
      body->OnAttributeAdded().Subscribe([this, &own](const auto&, const std::shared_ptr<attributes::IAttribute>& attribute) {
        // Any added attribute arrives here, so the cast picks out the weakness effect. Total and
        // side count rise together, which keeps weakness equal to the sum of both fighters' stuns.
        if (!Finished() && dynamic_cast<const attributes::WeaknessEffectAttribute*>(attribute.get())) {
          ++_stats.weakness;
          ++*own.stuns;
        }
      });
  _unsubscribe.push_back([body, added] {
    if (body) body->OnAttributeAdded().Unsubscribe(added);
  });
  if (auto health = HealthOf(&fighter)) {
    // The starting value is the baseline for the first loss. Each later change moves it: from 30
    // to 12 credits the other side with 18 damage, and a rise back to 20 credits nothing but makes
    // 20 the new baseline.
    own.lastHealth = health->Value();
    const bool isPlayer = &fighter == _player.Get();
    const SubscriptionId changed = health->OnValueChanged.Subscribe([this, isPlayer, &own, &other](float value) {
      if (Finished()) return;
      // Health only falls to blades: what this fighter lost, the other dealt.
      if (value < own.lastHealth) *other.damage += own.lastHealth - value;
      own.lastHealth = value;
      if (value > 0.0f) return;
      // Set before Finish, so that the winning side is already noted when its blade reports the
      // hit.
      _decidedBy = &other;
      _decidedAtStep = _steps;
      Finish(isPlayer ? DuelWinner::Enemy : DuelWinner::Player);
    });
    // Captures the shared pointer, so the health attribute is sure to exist when the handler is
    // removed.
    _unsubscribe.push_back([health, changed] { health->OnValueChanged.Unsubscribe(changed); });
  }
}

// Counts the step before measuring it, so the first call already stands for one step of elapsed
// time. The step that reaches the limit is sampled too before the draw is called.
void Duel::FixedUpdate() {
  if (Finished()) return;
  ++_steps;
  CountSteps();
  CountSwings();
  // The 1e-6 allowance absorbs rounding in the product: 119.9999995 s counts as a limit of 120 s,
  // where a bare comparison would run one step more.
  if (static_cast<double>(_steps) * Time::FixedDeltaTime() >= _timeLimitSeconds - 1e-6) Finish(DuelWinner::Draw);
}

// Time weak and in a clinch, as of the last physics step.
void Duel::CountSteps() {
  std::size_t side = 0;
  for (Fighter* fighter : {_player.Get(), _opponent.Get()}) {
    if (fighter && fighter->GetBody() &&
        fighter->GetBody()->ContainAttribute<attributes::EffectsTag, attributes::WeaknessEffectAttribute>())
      ++_weakSteps[side];
    ++side;
  }
  physics::PhysicsWorld* world = physics::PhysicsWorld::TryCurrent();
  // Without a physics world only the clinch count is skipped; weakness has already been counted
  // above.
  if (!world) return;
  for (std::size_t mine = 0; mine < 2; ++mine)
    for (std::size_t theirs = 2; theirs < 4; ++theirs) {
      const physics::Collider* a = _blades[mine].Get();
      const physics::Collider* b = _blades[theirs].Get();
      if (a && b && world->Touching(*a, *b)) {
        ++_clinchSteps;
        // Leaves at the first touching pair, so a step adds one clinch at most, even when both
        // pairs of blades are crossed.
        return;
      }
    }
}

// A new attack on one of the opponent's arm layers: it entered an attack state, or began the
// same attack again.
void Duel::CountSwings() {
  Fighter* opponent = _opponent.Get();
  Fighter* player = _player.Get();
  animation::Animator* animator = opponent ? opponent->GetAnimator() : nullptr;
  if (!animator || !player) return;
  for (ArmWatch& arm : _arms) {
    // An animator with fewer layers than expected simply has no swings to count on that arm.
    if (arm.layer >= animator->LayerCount()) continue;
    const std::string_view state = animator->CurrentStateName(arm.layer);
    const double time = animator->NormalizedTime(arm.layer);
    if (state.find("Attack") == std::string_view::npos) {
      // Forgetting the name makes the next attack count as new even if it is the same state as
      // before, whatever time was last stored.
      arm.state.clear();
      continue;
    }
    // A repeat of the same attack shows as time running backwards: readings of 0.4, 0.9 and then
    // 0.1 in one state make the third a new swing, while 0.4 to 0.9 is still the old one.
    if (state != arm.state || time < arm.normalizedTime) {
      arm.state.assign(state);
      ++_stats.enemySwings;
      const combat::FightAgent* agent = _opponentCombat ? _opponentCombat->Fight() : nullptr;
      const float distance = glm::distance(opponent->GetGameObject().GetTransform().Position(),
                                           player->GetGameObject().GetTransform().Position());
      // Same measure as the agent's own. With a range of 1.0 and an offset of 0.2, a swing begun
      // at 1.15 m counts and one at 1.3 m does not. Without an agent the swing is counted but
      // never as in range.
      if (agent && distance - agent->FightRange() <= agent->FightRangeOffset()) ++_stats.enemySwingsInRange;
    }
    // Stored after each attack step, not just at the start of a swing, because the restart test
    // compares with the previous step.
    arm.normalizedTime = time;
  }
}

void Duel::AddSounds(const SoundsConfig& sounds) {
  // Makes one child object for each sound. The source is added first, since the player's
  // definition is built from it; being children, the objects sit under the referee and share its
  // inactive state until the duel is activated.
  auto player = [&](const char* name, const std::vector<std::string>& keys, bool automatic) -> audio::AudioPlayer& {
    GameObject& object = GetGameObject().GetScene().CreateGameObject(name, &GetTransform());
    auto& source = object.AddComponent<sound::AudioSource>();
    // The music follows the music volume; everything else is an effect. Both stay 2D: the music
    // is stereo of its own, and the result is the player's, not a place's.
    if (automatic) {
      source.SetGroup(sound::SoundGroup::Music);
      return object.AddComponent<audio::AutoAudioPlayer>(SoundDef(source, keys));
    }
    return object.AddComponent<audio::AudioPlayer>(SoundDef(source, keys));
  };
  _music = player("Music", {sounds.music}, true);
  _victorySound = player("Victory", sounds.victory, false);
  _defeatSound = player("Defeat", sounds.defeat, false);
}

void Duel::AddEffects(const EffectsConfig& effects) {
  // With no key there is no player, _victoryVfx stays empty and Finish skips the burst.
  if (effects.victory.empty()) return;
  GameObject& object = GetGameObject().GetScene().CreateGameObject("Victory Burst", &GetTransform());
  _victoryVfx = object.AddComponent<vfx::VfxPlayer>(effects.victory);
}

void Duel::Finish(DuelWinner winner) {
  // Freezes the duration and sets the winner before anything else. From then on Finished() is
  // true, so handlers triggered by the steps below no longer count damage or decide again.
  _stats.durationSeconds = static_cast<double>(_steps) * Time::FixedDeltaTime();
  _stats.winner = winner;
  // The fight is over: the opponent stops swinging and stepping; the fallen stay down.
  if (FighterCombat* combat = _opponentCombat.Get()) {
    // The agent and the locomotion handler are stopped separately, as either may be absent. The
    // player's combat is not touched here.
    if (combat::FightAgent* agent = combat->Fight()) agent->SetActive(false);
    if (combat::LocomotionHandler* steps = combat->Locomotion()) steps->Deactivate();
  }
  // The winner raises its weapons; the loser, already limp, is knocked over away from it.
  Fighter* victor = winner == DuelWinner::Player  ? _player.Get()
                    : winner == DuelWinner::Enemy ? _opponent.Get()
                                                  : nullptr;
  Fighter* fallen = winner == DuelWinner::Player  ? _opponent.Get()
                    : winner == DuelWinner::Enemy ? _player.Get()
                                                  : nullptr;
  if (victor) victor->PlayVictory();
  // A draw leaves both pointers null, so there is no pose, no fall and no camera move.
  if (victor && fallen) {
    fallen->PlayFall(victor->GetTransform().Position());
    FrameFightEnd(_camera, *victor, *fallen);
  }
  // The result is told from the player's point of view: a win of the opponent shows "Defeat". A
  // draw has a banner but no stinger. The victory burst further down does not depend on this flag.
  if (_announceResult) {
    _hud.ShowBanner(winner == DuelWinner::Player ? "Victory" : winner == DuelWinner::Enemy ? "Defeat" : "Draw");
    if (audio::AudioPlayer* stinger = winner == DuelWinner::Player  ? _victorySound.Get()
                                      : winner == DuelWinner::Enemy ? _defeatSound.Get()
                                                                    : nullptr)
      stinger->Play().Forget();
  }
  // Over the winner's head, bursting upwards.
  if (vfx::VfxPlayer* burst = _victoryVfx.Get(); burst && winner == DuelWinner::Player)
    if (Fighter* player = _player.Get())
      burst->SpawnVfx(player->GetTransform().Position() + Vec3(0.0f, 2.1f, 0.0f), particles::LookRotation(Axis::Up)).Forget();
  // Raised last, when winner and duration are settled. The deciding blow's hit is reported after
  // this call, so it appears in a later Stats() and not in the snapshot passed here.
  OnFinished.Invoke(Stats());
}

// The handlers capture this object and its sides, so they must be gone before it is; an event
// raised afterwards would write into freed memory.
void Duel::OnDestroy() {
  for (auto& unsubscribe : _unsubscribe) unsubscribe();
  _unsubscribe.clear();
}

Result<Duel*> BuildDuel(Scene& scene, const FighterTemplate& fighterTemplate, const DuelOptions& options) {
  const FighterConfig& config = fighterTemplate.config;
  Arena arena;
  // The caller's arena comes first, then one already loaded. If the result lacks either spawn
  // point, the whole arena is replaced by a newly built one, so the spawns can be dereferenced
  // below.
  if (options.arena) arena = *options.arena;
  else if (const ArenaRing* loaded = FindLoadedArena()) arena = loaded->Spawns();
  if (!arena.playerSpawn || !arena.opponentSpawn)
    arena = options.location ? BuildArena(scene, *options.location) : BuildArena(scene);
  auto build = [&](const char* name, FighterSide side, const Transform& spawn) -> Result<Fighter*> {
    return FighterBuilder::Build(scene, fighterTemplate,
                                 {.name = name, .side = side, .position = spawn.Position(), .rotation = spawn.Rotation()});
  };
  auto player = build("Player", FighterSide::Player, *arena.playerSpawn);
  if (!player) return player.GetError();
  auto opponent = build("Opponent", FighterSide::Opponent, *arena.opponentSpawn);
  if (!opponent) return opponent.GetError();
  FightCamera camera;
  // The camera is optional; without one the duel keeps a default FightCamera.
  if (arena.camera) camera = AddFightCamera(scene, *arena.camera, {player.Value(), opponent.Value()});
  // Gear before arms: the blades the equipment builds get their damage and clash sounds below.
  GameObject& playerGear = FighterGear::Add(*player.Value(), fighterTemplate);
  GameObject& opponentGear = FighterGear::Add(*opponent.Value(), fighterTemplate);
  if (options.inject) {
    // The gear has to be injected and active before the level's equipment is copied in and before
    // the player is announced, because both reach the fighters through it.
    di::InjectAndActivate({&playerGear, &opponentGear}, options.inject);
    // The opponent wears what its level's enemy data names; the player what it saved.
    if (options.level)
      levels::CopyLevelAttributes(*options.level, *player.Value()->GetBody(), *opponent.Value()->GetBody());
    GameObject& announcement = FighterGear::Announce(*player.Value(), std::string(PlayerAttributableKey));
    di::InjectAndActivate({&announcement}, options.inject);
  } else {
    // Without the game's managers nothing resolves an equipment id: the template's weapon in each hand.
    for (Fighter* fighter : {player.Value(), opponent.Value()})
      for (Hand hand : {Hand::Left, Hand::Right}) FighterBuilder::EquipWeapon(*fighter, hand, config.weapon);
  }

  DuelHud hud = BuildDuelHud(scene, *player.Value()->GetBody(), *opponent.Value()->GetBody());
  // The source is held weakly, so it may be gone already; the HUD's own sticks then stay without a
  // device.
  if (!options.stickSource.expired()) hud.ConnectDevices(options.stickSource);
  if (options.level && options.levelNumber > 0) hud.ShowLevel(options.levelNumber, options.level->Name());
  // Arm takes this by address, so it must stay alive across the call. Only the player gets
  // controls; the opponent is armed without them.
  const PlayerControls controls{.backStick = hud.backStick.Get(),
                                .frontStick = hud.frontStick.Get(),
                                .pointerSource = options.pointerSource};
  // Armed with activate off on both sides, so the combat objects can be injected before any of
  // their components run.
  auto playerCombat = FighterCombat::Arm(*player.Value(), config.combat,
                                         {.opponent = opponent.Value(), .controls = &controls, .activate = false});
  if (!playerCombat) return playerCombat.GetError();
  auto opponentCombat =
      FighterCombat::Arm(*opponent.Value(), config.combat, {.opponent = player.Value(), .activate = false});
  if (!opponentCombat) return opponentCombat.GetError();
  // Needs both the gear and the armed combat, so it can only come here.
  FighterGear::Protect(playerGear, *playerCombat.Value());
  FighterGear::Protect(opponentGear, *opponentCombat.Value());

  // Created inactive, so that camera, sounds, effects and the announce flag are all in place
  // before Start can run.
  GameObject& referee = di::CreateInactive(scene, "Duel");
  // The HUD is copied in and not moved, because its root is still needed for the injection list
  // below.
  auto& duel = referee.AddComponent<Duel>(*player.Value(), *playerCombat.Value(), *opponent.Value(),
                                          *opponentCombat.Value(), hud, options.timeLimitSeconds);
  duel.SetAnnounceResult(options.announceResult);
  duel.SetCamera(camera);
  duel.AddSounds(config.combat.sounds);
  duel.AddEffects(config.combat.effects);
  // Where world-space effects go; announced to the registry when injected.
  GameObject& worldVfx = scene.CreateGameObject("World Vfx");
  // Switched off before the provider is added, so the component does not become active ahead of
  // its injection.
  worldVfx.SetActive(false);
  worldVfx.AddComponent<persistence::TransformDataProvider>().SetId("WorldVfxParent");
  std::vector<GameObject*> injected{&worldVfx, hud.root.Get(), &playerCombat.Value()->Object(),
                                    &opponentCombat.Value()->Object(), &referee};
  // Objects that belong to a fighter's combat but live elsewhere in the scene join the same list,
  // or they would miss both injection and activation.
  for (FighterCombat* combat : {playerCombat.Value(), opponentCombat.Value()})
    for (GameObject* object : combat->InjectedElsewhere()) injected.push_back(object);
  // Not conditional on the injector: with an empty one this call is still what activates the
  // objects.
  di::InjectAndActivate(injected, options.inject);
  // Copied again now that the combat objects are active, so that the opponent's difficulty
  // handlers see the values and set its decision periods.
  if (options.level)
    levels::CopyLevelAttributes(*options.level, *player.Value()->GetBody(), *opponent.Value()->GetBody());
  // Gear asked for in place of the saved or level one goes on last, so no copy undoes it (its
  // blades, built after arming, get their damage, clash and effects as the hands rebuild them).
  if (options.inject && options.wearGear)
    for (auto [fighter, ids] : {std::pair{player.Value(), &options.playerGear}, std::pair{opponent.Value(), &options.enemyGear}})
      if (ids->has_value())
        if (Status worn = options.wearGear(*fighter, **ids); !worn) return worn.GetError();
  // The component belongs to the "Duel" object in the scene, so the caller gets a plain pointer
  // and must not delete it.
  return &duel;
}

}  // namespace ragduel::scenes
