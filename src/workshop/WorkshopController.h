#pragma once
// WorkshopController: the "Workshop" scene's flow, bound to its buttons, text fields and sliders.
//
// Weapon pieces: each weapon of the four kinds (left, right, shield, two-handed) is three objects
// (physics: the attached body with the weapon's mass; collider: the blade with its DamageProvider;
// visual: the model). Use<Kind>(index):
//   1 hide what the kind cannot be held with: Left → the current shield (when its index is in the
//     list) and two-handed; Right → the current two-handed; Shield → the current left weapon;
//     Twohanded → the current left and right weapons
//   2 index == the kind's current: each of its three objects flips its own active state
//   3 otherwise: it becomes current; every object of the kind's three lists is hidden; the three at
//     index are shown
//   4 the animator takes the kind's animation set at the current index (one-handed sets for left
//     and right, shield sets, two-handed sets)
// An index outside the kind's lists changes nothing (an error line says so).
// The hand's edited body and hit provider follow the piece just chosen: left and shield are the
// left hand's, right and two-handed the right hand's. OnWeaponsChanged then tells the settings
// window to show that piece's values.
//
// Text fields (SetWeaponParameter and its twelve named forms): the text, trimmed of blanks, must be
// one decimal number. Empty text changes nothing; a text that is not a number, a number no float
// holds, or a mass at or below 0 is refused with a warning (logged, tag "workshop") that names the
// field, says why and gives the value that stays. A mass of 0 would turn a weapon body into a
// static one, and NaN or infinity would poison the simulation.
//
// Arena loading (a task per request; LoadDefaultScene runs at Start, when an arena is authored): wait while another
// load runs; mark loading; start unloading the current arena (failures ignored); load the requested one additively and
// wait for it; make it the active scene; clear the mark. Requests run one at a time in the order they were made.
//
// Sliders: the opponent's fight and locomotion decision periods (physics steps, rounded; a value
// that is not finite is ignored). SetAIBrain(index) sets the locomotion behaviour's model; the
// agent takes it at its next decision.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/DamageProvider.h"
#include "engine/agents/Agents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/physics/Physics.h"

namespace ragduel::workshop {

enum class WeaponKind { Left, Right, Shield, Twohanded };
enum class WorkshopHand { Left, Right };
enum class WeaponParameter { Mass, MinUnpinPower, MaxUnpinPower, MinPower, MaxPower, MaxVelocity };
inline constexpr int WeaponParameterCount = 6;
const char* WeaponParameterName(WeaponParameter parameter);  // "mass", "min unpin", ...

WorkshopHand HandOf(WeaponKind kind);
// A parameter's value as the workshop shows it: up to six significant digits ("2.5", "1e+06").
std::string FormatParameter(float value);

// One kind's pieces: three lists of the same length, one entry per weapon.
struct WeaponPieceLists {
  std::vector<engine::GameObject*> physical;
  std::vector<engine::GameObject*> colliders;
  std::vector<engine::GameObject*> visual;
};

struct WorkshopControllerDef {
  engine::GameObject* weaponSelectionWindow = nullptr;
  engine::GameObject* weaponSettingsWindow = nullptr;
  WeaponPieceLists leftWeapons;
  WeaponPieceLists rightWeapons;
  WeaponPieceLists shieldWeapons;
  WeaponPieceLists twohandedWeapons;
  engine::animation::Animator* animator = nullptr;
  std::vector<std::shared_ptr<const engine::animation::AnimationSet>> onehandedAnimatorControllers;
  std::vector<std::shared_ptr<const engine::animation::AnimationSet>> shieldAnimatorControllers;
  std::vector<std::shared_ptr<const engine::animation::AnimationSet>> twohandedAnimatorControllers;
  engine::physics::Rigidbody* leftWeaponRigidbody = nullptr;
  engine::physics::Rigidbody* rightWeaponRigidbody = nullptr;
  combat::DamageProvider* leftWeaponHitProvider = nullptr;
  combat::DamageProvider* rightWeaponHitProvider = nullptr;
  std::string defaultScene;
  std::vector<std::string> scenes;
  engine::agents::BehaviourParameters* locomotionBehaviorParameters = nullptr;
  engine::agents::DecisionRequester* locomotionDecisionRequester = nullptr;
  engine::agents::DecisionRequester* fightDecisionRequester = nullptr;
  std::vector<std::shared_ptr<const engine::agents::PolicyModel>> aiBrains;
};

// What a text field's edit did: applied, ignored (empty) or refused with a warning.
struct FieldCheck {
  bool applied = false;
  std::string warning;  // empty unless refused
  bool Refused() const { return !warning.empty(); }
};

class WorkshopController : public engine::Component {
 public:
  explicit WorkshopController(WorkshopControllerDef def = {});

  FieldCheck SetWeaponParameter(WorkshopHand hand, WeaponParameter parameter, const std::string& text);
  // The hand's current value (0 without a body or provider).
  float WeaponParameterValue(WorkshopHand hand, WeaponParameter parameter) const;

  FieldCheck OnLeftWeaponMassChanged(const std::string& text);
  FieldCheck OnLeftWeaponMinUnpinChanged(const std::string& text);
  FieldCheck OnLeftWeaponMaxUnpinChanged(const std::string& text);
  FieldCheck OnLeftWeaponMinPowerChanged(const std::string& text);
  FieldCheck OnLeftWeaponMaxPowerChanged(const std::string& text);
  FieldCheck OnLeftWeaponMaxVelocityChanged(const std::string& text);
  FieldCheck OnRightWeaponMassChanged(const std::string& text);
  FieldCheck OnRightWeaponMinUnpinChanged(const std::string& text);
  FieldCheck OnRightWeaponMaxUnpinChanged(const std::string& text);
  FieldCheck OnRightWeaponMinPowerChanged(const std::string& text);
  FieldCheck OnRightWeaponMaxPowerChanged(const std::string& text);
  FieldCheck OnRightWeaponMaxVelocityChanged(const std::string& text);

  void DisplayWeaponSelectionWindow();
  void DisplayWeaponSettingsWindow();

  void UseLeftWeapon(int index) { Use(WeaponKind::Left, index); }
  void UseRightWeapon(int index) { Use(WeaponKind::Right, index); }
  void UseShield(int index) { Use(WeaponKind::Shield, index); }
  void UseTwohanded(int index) { Use(WeaponKind::Twohanded, index); }
  void Use(WeaponKind kind, int index);
  int CurrentIndex(WeaponKind kind) const;

  void Restart();
  void LoadDefaultScene();
  void LoadScene(int index);
  bool IsSceneLoading() const { return _isSceneLoading; }
  const std::string& CurrentScene() const { return _currentScene; }

  void OnEnemyAggressiveChanged(float value);
  void OnEnemyActivityChanged(float value);
  void SetAIBrain(int index);
  std::size_t AIBrainCount() const { return _aiBrains.size(); }

  engine::physics::Rigidbody* WeaponRigidbody(WorkshopHand hand) const;
  combat::DamageProvider* WeaponHitProvider(WorkshopHand hand) const;

  // The scene "Workshop" reloads on Restart.
  static constexpr const char* SceneName = "Workshop";

  // Raised after every weapon choice, with the hand whose piece was chosen.
  engine::Event<WorkshopHand> OnWeaponsChanged;

 protected:
  void Start() override;

 private:
  struct Pieces {
    std::vector<engine::Ref<engine::GameObject>> physical, colliders, visual;
    std::size_t Count() const { return physical.size(); }
  };
  Pieces& PiecesOf(WeaponKind kind);
  const std::vector<std::shared_ptr<const engine::animation::AnimationSet>>& SetsOf(WeaponKind kind) const;
  int& CurrentOf(WeaponKind kind);
  void Hide(WeaponKind kind, int index);
  void Follow(WeaponKind kind, int index);
  engine::Task<> LoadArena(std::string sceneName);

  engine::Ref<engine::GameObject> _weaponSelectionWindow;
  engine::Ref<engine::GameObject> _weaponSettingsWindow;
  Pieces _leftWeapons;
  Pieces _rightWeapons;
  Pieces _shieldWeapons;
  Pieces _twoHandedWeapons;
  engine::Ref<engine::animation::Animator> _animator;
  std::vector<std::shared_ptr<const engine::animation::AnimationSet>> _onehandedAnimatorControllers;
  std::vector<std::shared_ptr<const engine::animation::AnimationSet>> _shieldAnimatorControllers;
  std::vector<std::shared_ptr<const engine::animation::AnimationSet>> _twohandedAnimatorControllers;
  engine::Ref<engine::physics::Rigidbody> _leftWeaponRigidbody;
  engine::Ref<engine::physics::Rigidbody> _rightWeaponRigidbody;
  engine::Ref<combat::DamageProvider> _leftWeaponHitProvider;
  engine::Ref<combat::DamageProvider> _rightWeaponHitProvider;
  std::string _defaultScene;
  std::vector<std::string> _scenes;
  engine::Ref<engine::agents::BehaviourParameters> _locomotionBehaviorParameters;
  engine::Ref<engine::agents::DecisionRequester> _locomotionDecisionRequester;
  engine::Ref<engine::agents::DecisionRequester> _fightDecisionRequester;
  std::vector<std::shared_ptr<const engine::agents::PolicyModel>> _aiBrains;

  std::int32_t _currentLeftWeapon = 0;
  std::int32_t _currentRightWeapon = 0;
  std::int32_t _curentShieldWeapon = 0;
  std::int32_t _currentTwohandedWeapon = 0;
  bool _isSceneLoading = false;
  std::string _currentScene;
  // Arena requests in order: each takes a ticket and runs when its ticket is served.
  std::uint64_t _nextTicket = 0;
  std::uint64_t _servedTicket = 0;
};

}  // namespace ragduel::workshop
