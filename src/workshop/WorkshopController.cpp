/*
 * Runs the workshop's controls: text fields that edit weapon physics, the choice of weapon pieces,
 * arena loading and the opponent's settings. Use is the centre of the weapon choice: it hides
 * conflicting pieces, shows or flips the chosen one, sets the animation and points the hand's body
 * and hit provider at that piece, so later field edits reach it. Arena loads wait on tickets and
 * run one at a time. Scene objects are looked up through references at each use, and a missing one
 * is skipped.
 */
#include "workshop/WorkshopController.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace ragduel::workshop {

namespace {

using engine::GameObject;
using engine::Ref;

// Keeps the order of the list, since one index must name the same weapon in all three piece lists.
std::vector<Ref<GameObject>> Refs(const std::vector<GameObject*>& objects) { return {objects.begin(), objects.end()}; }

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* found = object.Get()) found->SetActive(active);
}

void Flip(const Ref<GameObject>& object) {
  if (GameObject* found = object.Get()) found->SetActive(!found->ActiveSelf());
}

std::string Trimmed(const std::string& text) {
  // Only spaces and tabs are cut. A text made of nothing else comes back empty, which
  // SetWeaponParameter takes as no edit.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* HandName(WorkshopHand hand) { return hand == WorkshopHand::Left ? "Left" : "Right"; }

}  // namespace

const char* WeaponParameterName(WeaponParameter parameter) {
  switch (parameter) {
    case WeaponParameter::Mass:
      return "mass";
    case WeaponParameter::MinUnpinPower:
      return "min unpin";
    case WeaponParameter::MaxUnpinPower:
      return "max unpin";
    case WeaponParameter::MinPower:
      return "min power";
    case WeaponParameter::MaxPower:
      return "max power";
    case WeaponParameter::MaxVelocity:
      return "max velocity";
  }
  return "?";
}

std::string FormatParameter(float value) {
  std::ostringstream text;
  // The stream's default format keeps six significant digits: 0.5 reads "0.5" and 1234567 reads
  // "1.23457e+06".
  text << value;
  return text.str();
}

WorkshopHand HandOf(WeaponKind kind) {
  // A shield is edited through the left hand's body and provider, a two-handed weapon through the
  // right hand's.
  return kind == WeaponKind::Left || kind == WeaponKind::Shield ? WorkshopHand::Left : WorkshopHand::Right;
}

WorkshopController::WorkshopController(WorkshopControllerDef def)
    : _weaponSelectionWindow(def.weaponSelectionWindow),
      _weaponSettingsWindow(def.weaponSettingsWindow),
      _animator(def.animator),
      _onehandedAnimatorControllers(std::move(def.onehandedAnimatorControllers)),
      _shieldAnimatorControllers(std::move(def.shieldAnimatorControllers)),
      _twohandedAnimatorControllers(std::move(def.twohandedAnimatorControllers)),
      _leftWeaponRigidbody(def.leftWeaponRigidbody),
      _rightWeaponRigidbody(def.rightWeaponRigidbody),
      _leftWeaponHitProvider(def.leftWeaponHitProvider),
      _rightWeaponHitProvider(def.rightWeaponHitProvider),
      _defaultScene(std::move(def.defaultScene)),
      _scenes(std::move(def.scenes)),
      _locomotionBehaviorParameters(def.locomotionBehaviorParameters),
      _locomotionDecisionRequester(def.locomotionDecisionRequester),
      _fightDecisionRequester(def.fightDecisionRequester),
      _aiBrains(std::move(def.aiBrains)) {
  auto take = [](Pieces& pieces, const WeaponPieceLists& lists) {
    // Use, Hide and Follow read all three lists with one index checked against a single count, so
    // the lists must be equally long.
    RAGDUEL_ASSERT(lists.physical.size() == lists.colliders.size() && lists.physical.size() == lists.visual.size(),
                   "a weapon kind's three piece lists have one entry per weapon");
    pieces.physical = Refs(lists.physical);
    pieces.colliders = Refs(lists.colliders);
    pieces.visual = Refs(lists.visual);
  };
  // The moves in the initialiser list took other members of def, so the piece lists are still
  // intact here.
  take(_leftWeapons, def.leftWeapons);
  take(_rightWeapons, def.rightWeapons);
  take(_shieldWeapons, def.shieldWeapons);
  take(_twoHandedWeapons, def.twohandedWeapons);
}

void WorkshopController::Start() { LoadDefaultScene(); }

// ---- text fields ----

FieldCheck WorkshopController::SetWeaponParameter(WorkshopHand hand, WeaponParameter parameter,
                                                  const std::string& text) {
  const std::string trimmed = Trimmed(text);
  // A blank field writes nothing and logs nothing; the caller gets a default FieldCheck.
  if (trimmed.empty()) return {};
  // Read before any write, so that a refusal can quote the value that stays in force.
  const float current = WeaponParameterValue(hand, parameter);
  const std::string field = std::string(HandName(hand)) + " weapon " + WeaponParameterName(parameter);
  // Each refusal logs and returns the same text, for example: Left weapon mass: "abc" is not a
  // number; keeps 2.
  auto refuse = [&](const std::string& why) {
    FieldCheck check;
    check.warning = field + ": " + why + "; keeps " + FormatParameter(current);
    engine::Log::Warning("workshop", check.warning);
    return check;
  };
  float value = 0.0f;
  const char* end = trimmed.data() + trimmed.size();
  // from_chars ignores the locale and accepts no leading plus sign, so "1.5" parses while "+1.5"
  // is refused.
  const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
  // The parse must reach the end of the text, otherwise "12kg" would count as 12 and "1,5" as 1.
  // An out-of-range number such as "1e99" passes this test, to be refused by the next one with the
  // fitting message.
  if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
    return refuse("\"" + trimmed + "\" is not a number");
  // Both tests are needed: on a range error from_chars leaves value at its initial 0, which is
  // finite, while "inf" and "nan" parse without an error.
  if (error == std::errc::result_out_of_range || !std::isfinite(value))
    return refuse("\"" + trimmed + "\" is not a finite number");
  // Only the mass has a lower bound here; the other parameters are passed on with any finite
  // value.
  if (parameter == WeaponParameter::Mass && !(value > 0.0f))
    return refuse(FormatParameter(value) +
                  " kg is refused: a weapon's mass must be above 0 (a body of mass 0 is static)");

  if (parameter == WeaponParameter::Mass) {
    engine::physics::Rigidbody* body = WeaponRigidbody(hand);
    // Without a body there is nothing to write to, so the default FieldCheck is returned, with no
    // warning. A missing provider below is treated the same way.
    if (!body) return {};
    body->SetMass(value);
    return {.applied = true, .warning = {}};
  }
  combat::DamageProvider* provider = WeaponHitProvider(hand);
  if (!provider) return {};
  switch (parameter) {
    case WeaponParameter::MinUnpinPower:
      provider->SetMinUnpinPower(value);
      break;
    case WeaponParameter::MaxUnpinPower:
      provider->SetMaxUnpinPower(value);
      break;
    case WeaponParameter::MinPower:
      provider->SetMinPower(value);
      break;
    case WeaponParameter::MaxPower:
      provider->SetMaxPower(value);
      break;
    case WeaponParameter::MaxVelocity:
      provider->SetMaxVelocity(value);
      break;
    // Mass has already returned above; the case is listed so that the switch names every
    // parameter.
    case WeaponParameter::Mass:
      break;
  }
  return {.applied = true, .warning = {}};
}

// Reads the live body or provider instead of a stored copy, so the result follows whichever piece
// the hand refers to now. A hand without one reads 0.
float WorkshopController::WeaponParameterValue(WorkshopHand hand, WeaponParameter parameter) const {
  if (parameter == WeaponParameter::Mass) {
    const engine::physics::Rigidbody* body = WeaponRigidbody(hand);
    return body ? body->Mass() : 0.0f;
  }
  const combat::DamageProvider* provider = WeaponHitProvider(hand);
  if (!provider) return 0.0f;
  switch (parameter) {
    case WeaponParameter::MinUnpinPower:
      return provider->MinUnpinPower();
    case WeaponParameter::MaxUnpinPower:
      return provider->MaxUnpinPower();
    case WeaponParameter::MinPower:
      return provider->MinPower();
    case WeaponParameter::MaxPower:
      return provider->MaxPower();
    case WeaponParameter::MaxVelocity:
      return provider->MaxVelocity();
    case WeaponParameter::Mass:
      break;
  }
  return 0.0f;
}

// Each use below defines one text field handler, binding a hand and a parameter to
// SetWeaponParameter. The macro is undefined after the last use so that its name does not spread
// further.
#define RAGDUEL_WORKSHOP_FIELD(Method, Hand, Parameter)                              \
  FieldCheck WorkshopController::Method(const std::string& text) {                   \
    return SetWeaponParameter(WorkshopHand::Hand, WeaponParameter::Parameter, text); \
  }
RAGDUEL_WORKSHOP_FIELD(OnLeftWeaponMassChanged, Left, Mass)
RAGDUEL_WORKSHOP_FIELD(OnLeftWeaponMinUnpinChanged, Left, MinUnpinPower)
RAGDUEL_WORKSHOP_FIELD(OnLeftWeaponMaxUnpinChanged, Left, MaxUnpinPower)
RAGDUEL_WORKSHOP_FIELD(OnLeftWeaponMinPowerChanged, Left, MinPower)
RAGDUEL_WORKSHOP_FIELD(OnLeftWeaponMaxPowerChanged, Left, MaxPower)
RAGDUEL_WORKSHOP_FIELD(OnLeftWeaponMaxVelocityChanged, Left, MaxVelocity)
RAGDUEL_WORKSHOP_FIELD(OnRightWeaponMassChanged, Right, Mass)
RAGDUEL_WORKSHOP_FIELD(OnRightWeaponMinUnpinChanged, Right, MinUnpinPower)
RAGDUEL_WORKSHOP_FIELD(OnRightWeaponMaxUnpinChanged, Right, MaxUnpinPower)
RAGDUEL_WORKSHOP_FIELD(OnRightWeaponMinPowerChanged, Right, MinPower)
RAGDUEL_WORKSHOP_FIELD(OnRightWeaponMaxPowerChanged, Right, MaxPower)
RAGDUEL_WORKSHOP_FIELD(OnRightWeaponMaxVelocityChanged, Right, MaxVelocity)
#undef RAGDUEL_WORKSHOP_FIELD

engine::physics::Rigidbody* WorkshopController::WeaponRigidbody(WorkshopHand hand) const {
  // Gives null when the hand has no body or the body is gone, so callers test the result before
  // using it.
  return (hand == WorkshopHand::Left ? _leftWeaponRigidbody : _rightWeaponRigidbody).Get();
}

combat::DamageProvider* WorkshopController::WeaponHitProvider(WorkshopHand hand) const {
  return (hand == WorkshopHand::Left ? _leftWeaponHitProvider : _rightWeaponHitProvider).Get();
}

// ---- windows ----

void WorkshopController::DisplayWeaponSelectionWindow() { Flip(_weaponSelectionWindow); }
void WorkshopController::DisplayWeaponSettingsWindow() { Flip(_weaponSettingsWindow); }

// ---- weapon choice ----

WorkshopController::Pieces& WorkshopController::PiecesOf(WeaponKind kind) {
  // Twohanded leaves the switch by break and is served by the final return, so every path returns
  // a reference.
  switch (kind) {
    case WeaponKind::Left:
      return _leftWeapons;
    case WeaponKind::Right:
      return _rightWeapons;
    case WeaponKind::Shield:
      return _shieldWeapons;
    case WeaponKind::Twohanded:
      break;
  }
  return _twoHandedWeapons;
}

const std::vector<std::shared_ptr<const engine::animation::AnimationSet>>& WorkshopController::SetsOf(
    WeaponKind kind) const {
  // Left and right weapons share the one-handed sets, so the same index in either hand picks the
  // same set.
  switch (kind) {
    case WeaponKind::Shield:
      return _shieldAnimatorControllers;
    case WeaponKind::Twohanded:
      return _twohandedAnimatorControllers;
    case WeaponKind::Left:
    case WeaponKind::Right:
      break;
  }
  return _onehandedAnimatorControllers;
}

// Returns a reference so that Use can compare the kind's remembered index and then store a new one
// through it.
int& WorkshopController::CurrentOf(WeaponKind kind) {
  switch (kind) {
    case WeaponKind::Left:
      return _currentLeftWeapon;
    case WeaponKind::Right:
      return _currentRightWeapon;
    case WeaponKind::Shield:
      return _curentShieldWeapon;
    case WeaponKind::Twohanded:
      break;
  }
  return _currentTwohandedWeapon;
}

int WorkshopController::CurrentIndex(WeaponKind kind) const {
  // The cast spares a const copy of the switch. The reference is only read here, so the object
  // does not change.
  return const_cast<WorkshopController*>(this)->CurrentOf(kind);
}

void WorkshopController::Hide(WeaponKind kind, int index) {
  Pieces& pieces = PiecesOf(kind);
  // An index outside the list is ignored, so Use can pass a kind's remembered index without
  // checking it first.
  if (index < 0 || static_cast<std::size_t>(index) >= pieces.Count()) return;
  const auto at = static_cast<std::size_t>(index);
  SetActive(pieces.physical[at], false);
  SetActive(pieces.colliders[at], false);
  SetActive(pieces.visual[at], false);
}

void WorkshopController::Use(WeaponKind kind, int index) {
  Pieces& pieces = PiecesOf(kind);
  // Checked before anything is hidden, so a bad index leaves the weapons as they were.
  if (index < 0 || static_cast<std::size_t>(index) >= pieces.Count()) {
    engine::Log::Error("workshop", "No weapon " + std::to_string(index) +
                                       " of this kind: " + std::to_string(pieces.Count()) + " authored");
    return;
  }
  // Puts away the current piece of each kind listed for this choice: a right weapon hides the
  // two-handed one and leaves the left hand alone. Hide does not touch the remembered indices,
  // which matters for the flip below.
  switch (kind) {
    case WeaponKind::Left:
      Hide(WeaponKind::Shield, _curentShieldWeapon);
      Hide(WeaponKind::Twohanded, _currentTwohandedWeapon);
      break;
    case WeaponKind::Right:
      Hide(WeaponKind::Twohanded, _currentTwohandedWeapon);
      break;
    case WeaponKind::Shield:
      Hide(WeaponKind::Left, _currentLeftWeapon);
      break;
    case WeaponKind::Twohanded:
      Hide(WeaponKind::Left, _currentLeftWeapon);
      Hide(WeaponKind::Right, _currentRightWeapon);
      break;
  }
  int& current = CurrentOf(kind);
  const auto at = static_cast<std::size_t>(index);
  // Choosing the same index again toggles the piece. After another left weapon, Use(Left, 2) shows
  // piece 2 and a second call puts it away. If a shield hid it in between, the left index is still
  // 2, so the next call flips it back on.
  if (index == current) {
    Flip(pieces.physical[at]);
    Flip(pieces.colliders[at]);
    Flip(pieces.visual[at]);
  } else {
    // current refers to the member itself, so this stores the new choice.
    current = index;
    // Hides every piece of the kind, not just the previous one, so pieces that were active in the
    // scene from the start go as well.
    for (std::size_t i = 0; i < pieces.Count(); ++i) Hide(kind, static_cast<int>(i));
    SetActive(pieces.physical[at], true);
    SetActive(pieces.colliders[at], true);
    SetActive(pieces.visual[at], true);
  }
  // The set is picked by the weapon's own index. With 3 sets, weapon 3 has none and the animator
  // keeps the set it has.
  const auto& sets = SetsOf(kind);
  if (engine::animation::Animator* animator = _animator.Get();
      animator && static_cast<std::size_t>(current) < sets.size())
    animator->SetAnimationSet(sets[static_cast<std::size_t>(current)]);
  // Runs after a flip too, so the hand's fields go on editing the last chosen weapon even when it
  // has just been put away.
  Follow(kind, current);
  // Comes last, so whatever reacts to it finds the pieces, the animation and the hand's references
  // already switched.
  OnWeaponsChanged(HandOf(kind));
}

// The hand's edited body and provider become the chosen piece's, where it has them.
void WorkshopController::Follow(WeaponKind kind, int index) {
  Pieces& pieces = PiecesOf(kind);
  // There is no range check here; Use has already checked the index against the same lists.
  const auto at = static_cast<std::size_t>(index);
  const bool left = HandOf(kind) == WorkshopHand::Left;
  if (GameObject* physical = pieces.physical[at].Get())
    if (auto* body = physical->GetComponent<engine::physics::Rigidbody>())
      (left ? _leftWeaponRigidbody : _rightWeaponRigidbody) = *body;
  if (GameObject* collider = pieces.colliders[at].Get())
    if (auto* provider = collider->GetComponent<combat::DamageProvider>())
      (left ? _leftWeaponHitProvider : _rightWeaponHitProvider) = *provider;
}

// ---- scenes ----

void WorkshopController::Restart() { engine::Application::Current().Scenes().LoadSceneAsync(SceneName); }

void WorkshopController::LoadDefaultScene() {
  // An empty name means no default arena. The load is not awaited, so Start returns before the
  // arena is there.
  if (!_defaultScene.empty()) LoadArena(_defaultScene).Forget();
}

void WorkshopController::LoadScene(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _scenes.size()) {
    engine::Log::Error("workshop",
                       "No arena " + std::to_string(index) + ": " + std::to_string(_scenes.size()) + " authored");
    return;
  }
  // The index is checked above because the list is read without a bounds check. Calls made in
  // quick succession are queued by LoadArena.
  LoadArena(_scenes[static_cast<std::size_t>(index)]).Forget();
}

// The name is taken by value because the coroutine goes on after the caller has returned, when a
// reference to the caller's string might no longer be valid.
engine::Task<> WorkshopController::LoadArena(std::string sceneName) {
  // Tickets keep the calls in order. With _servedTicket at 4, calls holding 4, 5 and 6 load one
  // after another, each finished load letting the next one through.
  const std::uint64_t ticket = _nextTicket++;
  // Destruction ends the wait as well, so a queued call does not wait for a turn that will not
  // come; it returns on the next line without loading anything.
  co_await engine::WaitWhile([this, ticket] { return !IsDestroyed() && (_servedTicket != ticket || _isSceneLoading); });
  if (IsDestroyed()) co_return;
  _isSceneLoading = true;
  engine::SceneManager& scenes = engine::Application::Current().Scenes();
  // The previous arena is told to unload before the new one is requested, and the unload is not
  // awaited. If no scene of that name is found, there is nothing to unload.
  if (!_currentScene.empty())
    if (engine::Scene* current = scenes.GetSceneByName(_currentScene)) scenes.UnloadSceneAsync(*current);
  // Stored before the load ends; the next ticket uses this name to find the arena it has to
  // unload.
  _currentScene = sceneName;
  // Additive keeps the scenes already loaded, where Restart replaces them.
  auto load = scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  co_await engine::WaitUntil([load] { return load->IsDone(); });
  // The queue state can stay as it is, because waiting calls test IsDestroyed too and leave by
  // themselves.
  if (IsDestroyed()) co_return;
  // A load that yields no scene leaves the active scene unchanged, and the queue still moves on.
  if (engine::Scene* loaded = load->GetScene()) scenes.SetActiveScene(*loaded);
  // Both this flag and the ticket count must change before the next call can pass its wait; if
  // either were skipped, later arenas would never load.
  _isSceneLoading = false;
  ++_servedTicket;
}

// ---- the opponent ----

void WorkshopController::OnEnemyAggressiveChanged(float value) {
  // The finite test comes before lround, whose result is unspecified for a NaN or an infinity.
  // Halves round away from zero, so 2.5 gives a period of 3.
  if (engine::agents::DecisionRequester* requester = _fightDecisionRequester.Get(); requester && std::isfinite(value))
    requester->SetDecisionPeriod(static_cast<int>(std::lround(value)));
}

void WorkshopController::OnEnemyActivityChanged(float value) {
  // Works like the method above, but on the locomotion requester, so the two periods are set
  // independently.
  if (engine::agents::DecisionRequester* requester = _locomotionDecisionRequester.Get();
      requester && std::isfinite(value))
    requester->SetDecisionPeriod(static_cast<int>(std::lround(value)));
}

void WorkshopController::SetAIBrain(int index) {
  // A bad index is logged and the behaviour keeps the model it has.
  if (index < 0 || static_cast<std::size_t>(index) >= _aiBrains.size()) {
    engine::Log::Error(
        "workshop", "No trained policy " + std::to_string(index) + ": " + std::to_string(_aiBrains.size()) + " listed");
    return;
  }
  // A model that does not fit is refused and logged by the behaviour itself.
  if (engine::agents::BehaviourParameters* parameters = _locomotionBehaviorParameters.Get())
    if (engine::Status set = parameters->SetModel(_aiBrains[static_cast<std::size_t>(index)]); !set) return;
}

}  // namespace ragduel::workshop
