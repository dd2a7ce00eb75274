#pragma once
// Duel: one fight between the player and the opponent in the arena, and its referee.
//
// BuildDuel fights in the arena already loaded (FindLoadedArena), else lays out its location's
// (or the plain "Arena") in its own scene; then it builds both fighters and their gear
// (FighterGear): with `inject`, the gear is injected and enabled, the opponent takes its level's equipment and the
// player is announced as "Player", so the saved equipment and looks reach it; without, both hold
// the template's weapon in each hand. Then it arms them for
// combat (the player on the HUD's sticks, the opponent on its agents) and adds the HUD. Objects
// whose components take collaborators (the fighters' "Combat" objects, the HUD) are built
// inactive, handed to `inject`, then activated; then the level's values are copied into both
// fighters (so the opponent's difficulty handlers set its decision periods).
//
// The referee (the Duel component on the "Duel" object) counts from its first physics step:
//   - a fighter whose health reaches 0 or less loses; the other wins (the first death decides);
//   - reaching the time limit with both standing is a draw;
//   - hits: contacts of a fighter's blades that dealt damage to the other fighter, the deciding
//     blow among them (the duel is decided by the health it takes, before its blade reports it);
//   - damage: the health each fighter took from the other, the deciding blow's whole amount too;
//   - stuns and time weak per fighter (weakness: the stuns of both, summed);
//   - clinch: physics steps in which a blade of one fighter touches a blade of the other;
//   - the opponent's swings: attacks its arms start, and those started within its fight range
//     (the fight agent's own measure: distance − range ≤ offset).
// Once decided, OnFinished is raised once, the opponent's agents stop swinging and stepping, the
// winner takes its victory pose and the loser falls (Fighter::PlayVictory, PlayFall), the fight
// camera turns to them (FrameFightEnd, kept until the scene ends), and
// (unless the battle flow announces it) the banner says "Victory" (the opponent fell), "Defeat" or
// "Draw", with the matching stinger.
// The music plays from the start. A player's win throws the victory burst over the player.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "scenes/ArenaScene.h"
#include "scenes/DuelHud.h"
#include "scenes/FightCamera.h"
#include "scenes/FighterCombat.h"
#include "scenes/FighterTemplate.h"
#include "vfx/VfxPlayer.h"
#include "engine/core/Core.h"
#include "engine/platform/IStickSource.h"
#include "engine/di/InactiveBuild.h"
#include "levels/LevelData.h"
#include "levels/Locations.h"

namespace ragduel::scenes {

enum class DuelWinner { None, Player, Enemy, Draw };
const char* DuelWinnerName(DuelWinner winner);  // "player", "enemy", "draw"; "none" while running

struct DuelStats {
  DuelWinner winner = DuelWinner::None;
  double durationSeconds = 0.0;  // simulated, from the first physics step to the decision
  float playerHealth = 0.0f;
  float enemyHealth = 0.0f;
  int playerHits = 0;
  int enemyHits = 0;
  int weakness = 0;  // stuns of both fighters
  float playerDamage = 0.0f;  // health points the player took from the opponent
  float enemyDamage = 0.0f;   // and the opponent from the player
  int playerStuns = 0;
  int enemyStuns = 0;
  double playerWeaknessSeconds = 0.0;  // simulated seconds with a weakness effect on
  double enemyWeaknessSeconds = 0.0;
  double clinchSeconds = 0.0;  // simulated seconds with blade on blade
  int enemySwings = 0;
  int enemySwingsInRange = 0;
};

struct DuelOptions {
  std::filesystem::path contentRoot;  // the opponent's policy files
  float timeLimitSeconds = 120.0f;
  // Whether a finger is down, for the player's smoothing; not owned, must outlive the duel.
  const engine::platform::IPointerSource* pointerSource = nullptr;
  // The desktop's gamepad and keys on the HUD's sticks; none headless (held weakly).
  std::weak_ptr<engine::platform::IStickSource> stickSource;
  engine::di::Injector inject;  // may be empty
  // Equipment ids each fighter wears instead of its saved or level gear (every other slot empty),
  // put on by `wearGear` once the gear is enabled; only with `inject`.
  std::optional<std::vector<std::string>> playerGear;
  std::optional<std::vector<std::string>> enemyGear;
  std::function<engine::Status(Fighter&, const std::vector<std::string>&)> wearGear;
  // The level whose values the fighters take at the start (its player and opponent data); none:
  // the template's own values.
  std::shared_ptr<const levels::LevelData> level;
  // The level's number, shown on the HUD with the level's name; 0: neither is shown.
  std::int32_t levelNumber = 0;
  // The place laid out with the fighters when no arena is loaded yet (a level's group loads its
  // arena before the fight, and the duel then fights in that one); none: the plain arena. Not
  // owned: the locations table lives for the run.
  const levels::Location* location = nullptr;
  // Where the fighters stand when the arena is a scene of its own (a level's group); none: the
  // duel lays out an arena in its own scene.
  std::optional<Arena> arena = std::nullopt;
  // False when the battle flow shows the result (its screens and sounds): the referee then only
  // decides and counts.
  bool announceResult = true;
};

class Duel : public engine::Component {
 public:
  Duel(Fighter& player, FighterCombat& playerCombat, Fighter& opponent, FighterCombat& opponentCombat,
       DuelHud hud, float timeLimitSeconds);

  Fighter* Player() const { return _player.Get(); }
  Fighter* Opponent() const { return _opponent.Get(); }
  FighterCombat* PlayerCombat() const { return _playerCombat.Get(); }
  FighterCombat* OpponentCombat() const { return _opponentCombat.Get(); }
  const DuelHud& Hud() const { return _hud; }
  bool Finished() const { return _stats.winner != DuelWinner::None; }
  // Health values are read now; the rest as counted.
  DuelStats Stats() const;
  engine::Event<const DuelStats&> OnFinished;

  // The music (from the start) and the result stingers, on children of this object.
  void AddSounds(const SoundsConfig& sounds);
  // The victory burst's effects player (a key of content/vfx.json; none: no burst), on a child.
  void AddEffects(const EffectsConfig& effects);
  audio::AudioPlayer* Music() const { return _music.Get(); }
  audio::AudioPlayer* VictorySound() const { return _victorySound.Get(); }
  audio::AudioPlayer* DefeatSound() const { return _defeatSound.Get(); }
  void SetAnnounceResult(bool announce) { _announceResult = announce; }
  // The views of the arena's camera; none when the arena has no camera.
  const FightCamera& Camera() const { return _camera; }
  void SetCamera(FightCamera camera) { _camera = std::move(camera); }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // One fighter's counters and what the referee watches of it.
  struct Side {
    int* hits = nullptr;
    float* damage = nullptr;
    int* stuns = nullptr;
    double* weaknessSeconds = nullptr;
    float lastHealth = 0.0f;
  };
  void Finish(DuelWinner winner);
  void Watch(Fighter& fighter, Side& own, Side& other);
  void CountSteps();
  void CountSwings();


  engine::Ref<Fighter> _player;
  engine::Ref<Fighter> _opponent;
  engine::Ref<FighterCombat> _playerCombat;
  engine::Ref<FighterCombat> _opponentCombat;
  DuelHud _hud;
  float _timeLimitSeconds;
  std::int64_t _steps = 0;
  DuelStats _stats;
  Side _playerSide;
  Side _opponentSide;
  // The winner's blade that took the last health reports its hit after the decision; it still
  // counts, in the step the duel was decided.
  const Side* _decidedBy = nullptr;
  std::int64_t _decidedAtStep = -1;
  std::array<engine::Ref<engine::physics::Collider>, 4> _blades;  // the player's two, the opponent's two
  std::array<std::int64_t, 2> _weakSteps{};  // player, opponent
  std::int64_t _clinchSteps = 0;
  // The opponent's arm layers: the attack each last played and how far into it, to see new ones.
  struct ArmWatch {
    int layer;
    std::string state;
    double normalizedTime = 0.0;
  };
  std::array<ArmWatch, 2> _arms{ArmWatch{1, {}}, ArmWatch{2, {}}};
  engine::Ref<audio::AudioPlayer> _music;
  engine::Ref<audio::AudioPlayer> _victorySound;
  engine::Ref<audio::AudioPlayer> _defeatSound;
  engine::Ref<vfx::VfxPlayer> _victoryVfx;
  std::vector<std::function<void()>> _unsubscribe;  // run at destruction, while the sources live
  bool _announceResult = true;
  FightCamera _camera;
};

engine::Result<Duel*> BuildDuel(engine::Scene& scene, const FighterTemplate& fighterTemplate, const DuelOptions& options);

}  // namespace ragduel::scenes
