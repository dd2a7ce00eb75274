#pragma once
// Duel: one fight between the player and the opponent in the arena, and its referee.
//
// BuildDuel lays out the "Arena", builds both fighters with both hands armed, arms them for
// combat (the player on the HUD's sticks, the opponent on its agents) and adds the HUD. Objects
// whose components take collaborators (the fighters' "Combat" objects, the HUD) are built
// inactive, handed to `inject`, then activated; then the level's values are copied into both
// fighters (so the opponent's difficulty handlers set its decision periods).
//
// The referee (the Duel component on the "Duel" object) counts from its first physics step:
//   - a fighter whose health reaches 0 or less loses; the other wins (the first death decides);
//   - reaching the time limit with both standing is a draw;
//   - hits: contacts of a fighter's blades that dealt damage to the other fighter;
//   - weakness: stuns that began on either fighter.
// Once decided, OnFinished is raised once, the opponent's agents stop swinging and stepping, and
// the banner says "Victory" (the opponent fell), "Defeat" or "Draw", with the matching stinger.
// The music plays from the start. A player's win throws the victory burst over the player.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "scenes/DuelHud.h"
#include "scenes/FighterCombat.h"
#include "scenes/FighterTemplate.h"
#include "vfx/VfxPlayer.h"
#include "engine/core/Core.h"
#include "engine/platform/IStickSource.h"
#include "engine/di/InactiveBuild.h"
#include "levels/LevelData.h"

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
  int weakness = 0;
};

struct DuelOptions {
  std::filesystem::path contentRoot;  // the opponent's policy files
  float timeLimitSeconds = 120.0f;
  // Whether a finger is down, for the player's smoothing; not owned, must outlive the duel.
  const engine::platform::IPointerSource* pointerSource = nullptr;
  // The desktop's gamepad and keys on the HUD's sticks; none headless (held weakly).
  std::weak_ptr<engine::platform::IStickSource> stickSource;
  engine::di::Injector inject;  // may be empty
  // The level whose values the fighters take at the start (its player and opponent data); none:
  // the template's own values.
  std::shared_ptr<const levels::LevelData> level;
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

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Finish(DuelWinner winner);
  void Watch(Fighter& fighter, int& hits);

  engine::Ref<Fighter> _player;
  engine::Ref<Fighter> _opponent;
  engine::Ref<FighterCombat> _playerCombat;
  engine::Ref<FighterCombat> _opponentCombat;
  DuelHud _hud;
  float _timeLimitSeconds;
  std::int64_t _steps = 0;
  DuelStats _stats;
  engine::Ref<audio::AudioPlayer> _victorySound;
  engine::Ref<audio::AudioPlayer> _defeatSound;
  engine::Ref<vfx::VfxPlayer> _victoryVfx;
  std::vector<std::function<void()>> _unsubscribe;  // run at destruction, while the sources live
};

engine::Result<Duel*> BuildDuel(engine::Scene& scene, const FighterTemplate& fighterTemplate, const DuelOptions& options);

}  // namespace ragduel::scenes
