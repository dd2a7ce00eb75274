/*
 * Turns a built duel into a playable level. AddDuelFlow fills one GameplayControllerDef from the
 * duel, puts a pause button and a caption panel on the HUD's canvas, and hangs the tutorial's
 * anchors under the same "Gameplay" object as the controller. The anchors share the caption, an
 * effects tag, a shield per fighter and the opponent's handler list, so the strike step can undo
 * what the earlier steps did. Order matters: objects are built inactive, the fight handlers are
 * switched off, and injection with activation comes last.
 */
#include "scenes/DuelFlow.h"

#include <string>
#include <vector>

#include "attributes/MarkerAttributes.h"
#include "attributes/Tags.h"
#include "engine/sound/AudioSource.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "gameplay/GameplayController.h"
#include "scenes/Duel.h"
#include "scenes/FighterSounds.h"
#include "tutorials/TutorialStepAutoAnchor.h"
#include "tutorials/TutorialStepBehaviors.h"
#include "tutorials/TutorialStepInteractableAnchor.h"
#include "ui/style/UiStyle.h"
#include "ui/widgets/Buttons.h"

namespace ragduel::scenes {

namespace {

using namespace engine;
namespace style = ui::style;

// The interface's own click, for the stars and the pause screen closing.
constexpr const char* UiSoundKey = "UiClick";
// How long the automatic steps stay up, in scaled seconds after the start delay for the first.
constexpr float WelcomeSecondsAfterStart = 2.0f;
constexpr float SwingStepSeconds = 4.0f;
constexpr float StrikeStepSeconds = 3.0f;

// Every call makes its own child object and source, so the star click and the closing click do not
// share one. The source has to exist first because the player's definition is built from it.
audio::AudioPlayer& UiSound(Scene& scene, Transform& parent, const char* name) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto& source = object.AddComponent<sound::AudioSource>();
  return object.AddComponent<audio::AudioPlayer>(SoundDef(source, {UiSoundKey}));
}

ui::Button& PauseButton(Scene& scene, Transform& canvas) {
  GameObject& object = style::At(scene, canvas, "PauseButton", {0.5f, 0.0f}, {110.0f, 110.0f}, {0.0f, 24.0f});
  style::Panel(object, style::palette::Neutral, style::ButtonRadius);
  style::IconImage(style::Fill(scene, object.GetTransform(), "Icon", 24.0f), style::Icon::Pause);
  return object.AddComponent<ui::Button>();
}

// Plain pointers into the scene, which owns both objects; the struct just carries them from the
// builder to the steps.
struct TutorialPanel {
  GameObject* panel = nullptr;
  uikit::Text* text = nullptr;
};

// A caption under the pause button, shown while a tutorial step is up.
TutorialPanel BuildTutorialPanel(Scene& scene, Transform& canvas) {
  GameObject& panel = style::At(scene, canvas, "Tutorial", {0.5f, 0.0f}, {1100.0f, 130.0f}, {0.0f, 160.0f});
  // The slightly see-through panel gives up raycasts, so it does not take presses meant for what
  // lies beneath it.
  style::Panel(panel, {style::palette::Panel.r, style::palette::Panel.g, style::palette::Panel.b, 0.88f})
      .SetRaycastTarget(false);
  // The label starts empty because each step writes its own line into it.
  uikit::Text& text =
      style::Label(style::Fill(scene, panel.GetTransform(), "Text", 14.0f), "", style::type::Caption + 4);
  // Hidden from the start, so a duel in which no tutorial step runs shows no empty caption.
  panel.SetActive(false);
  return {&panel, &text};
}

// The first fight's lesson. Both fighters are invincible from the welcome to the strike, so no
// practice blow ends the fight. The welcome outlasts the start delay, so the opponent's handlers,
// which the controller has switched on by then, are switched off by the first swing step and back
// on by the strike step: the opponent stands still while the player learns.
std::vector<GameObject*> AddTutorialAnchors(Scene& scene, Transform& parent, Duel& duel, const TutorialPanel& panel,
                                            float initDelay) {
  using namespace tutorials;
  Fighter* player = duel.Player();
  Fighter* opponent = duel.Opponent();
  const DuelHud& hud = duel.Hud();
  // Collected once, so the first swing step and the strike step act on the same handlers. An
  // opponent without combat leaves the list empty, and the steps are still built.
  Handlers opponentHandlers;
  if (FighterCombat* combat = duel.OpponentCombat())
    for (auto* handler : combat->FightHandlers()) opponentHandlers.emplace_back(handler);
  // One tag and one shield per fighter, shared by pointer among the steps: the strike step removes
  // the very instances that the lesson steps added.
  auto effects = std::make_shared<attributes::EffectsTag>();
  auto playerShield = std::make_shared<attributes::InvincibilityEffectAttribute>();
  auto opponentShield = std::make_shared<attributes::InvincibilityEffectAttribute>();
  auto text = [&](const std::string& line) -> std::shared_ptr<ITutorialStepBehavior> {
    return std::make_shared<TutorialStepSetText>(Ref<uikit::Text>(panel.text), line, false);
  };

  std::vector<GameObject*> objects;
  // Makes an inactive child for one step and records it, so that the caller can inject it before
  // its anchor component starts. Both kinds of anchor below go through here.
  auto anchorObject = [&](const char* id) -> GameObject& {
    GameObject& object = di::CreateInactive(scene, std::string("Tutorial ") + id, &parent);
    objects.push_back(&object);
    return object;
  };
  auto automatic = [&](const char* id, std::vector<std::shared_ptr<ITutorialStepBehavior>> behaviours, float delay) {
    anchorObject(id).AddComponent<TutorialStepAutoAnchor>(id, std::move(behaviours), delay);
  };
  // Ties a step to a stick's interactable instead of a time. The interactable is read now, while
  // building, and an absent stick passes null.
  auto onClick = [&](const char* id, std::vector<std::shared_ptr<ITutorialStepBehavior>> behaviours,
                     input::CustomJoystick* stick) {
    anchorObject(id).AddComponent<TutorialStepInteractableAnchor>(id, std::move(behaviours),
                                                                  stick ? stick->GetInteractable() : nullptr);
  };

  // Every lesson step shows the panel and shields both fighters (each idempotent), so a fight
  // restarted mid-lesson resumes it as it was.
  auto lesson = [&](const std::string& line, std::vector<std::shared_ptr<ITutorialStepBehavior>> more = {}) {
    std::vector<std::shared_ptr<ITutorialStepBehavior>> behaviours{
        std::make_shared<TutorialStepEnableObjects>(GameObjects{panel.panel}, false), text(line),
        std::make_shared<TutorialStepAddAttribute>(player->GetBody(), effects, playerShield),
        std::make_shared<TutorialStepAddAttribute>(opponent->GetBody(), effects, opponentShield)};
    // Extras go after the four common behaviours, so the opponent's handlers are switched off last
    // in the first swing step. Moving is fine because the list was taken by value.
    for (auto& behaviour : more) behaviours.push_back(std::move(behaviour));
    return behaviours;
  };
  // With the default start delay this is 1.5 + 2.0 = 3.5 seconds, two seconds after the controller
  // has switched the handlers on.
  automatic(FirstFightTutorial::Welcome, lesson("Welcome to your first duel! Get ready..."),
            initDelay + WelcomeSecondsAfterStart);
  automatic(FirstFightTutorial::SwingRight,
            lesson("Drag the right stick to swing your right arm",
                   {std::make_shared<TutorialStepDeactivateHandlers>(opponentHandlers)}),
            SwingStepSeconds);
  automatic(FirstFightTutorial::SwingLeft, lesson("Drag the left stick to swing your left arm"), SwingStepSeconds);
  onClick(FirstFightTutorial::StepForward, lesson("Double-tap the right stick to step forward"), hud.frontStick.Get());
  onClick(FirstFightTutorial::StepBack, lesson("Double-tap the left stick to step back"), hud.backStick.Get());
  // Written out instead of going through lesson(), which would add the shields again; this step
  // takes both off and gives the opponent its handlers back.
  automatic(FirstFightTutorial::Strike,
            {std::make_shared<TutorialStepEnableObjects>(GameObjects{panel.panel}, true),
             text("Now strike! Bring your opponent's health to zero"),
             std::make_shared<TutorialStepRemoveAttribute>(player->GetBody(), effects, playerShield),
             std::make_shared<TutorialStepRemoveAttribute>(opponent->GetBody(), effects, opponentShield),
             std::make_shared<TutorialStepActivateHandlers>(opponentHandlers)},
            StrikeStepSeconds);
  return objects;
}

}  // namespace

// The HUD's root and both fighters must exist by now; a null combat is allowed and leaves that
// side's handler list empty. The returned controller lives on the "Gameplay" object, so it lasts
// as long as that object does.
gameplay::GameplayController& AddDuelFlow(Scene& scene, Duel& duel, const DuelFlowOptions& options) {
  const DuelHud& hud = duel.Hud();
  GameObject& root = di::CreateInactive(scene, "Gameplay");
  Transform& canvas = hud.root->GetTransform();
  ui::Button& pause = PauseButton(scene, canvas);
  const TutorialPanel tutorial = BuildTutorialPanel(scene, canvas);

  gameplay::GameplayControllerDef def;
  def.playerAttributable = duel.Player()->GetBody();
  def.enemyAttributable = duel.Opponent()->GetBody();
  // Pairs each combat with its list inside def. The pointers refer to this local def, so the lists
  // are filled before def is moved into the controller.
  for (auto [combat, list] :
       {std::pair{duel.PlayerCombat(), &def.playerHandlers}, std::pair{duel.OpponentCombat(), &def.enemyHandlers}})
    if (combat)
      for (auto* handler : combat->FightHandlers()) list->emplace_back(handler);
  def.pauseButton = &pause;
  // The pause button and the tutorial panel are children of this canvas, so they disappear along
  // with it.
  def.gameObjects = {hud.root};
  def.backgroundAudioPlayer = duel.Music();
  def.victoryAudioPlayer = duel.VictorySound();
  def.defeatAudioPlayer = duel.DefeatSound();
  def.starReceivingPlayer = &UiSound(scene, root.GetTransform(), "Star Sound");
  def.screenClosingAudioPlayer = &UiSound(scene, root.GetTransform(), "Screen Closing Sound");
  def.initDelay = options.initDelay;
  def.lobbyLoadingData = options.lobbyLoadingData;
  auto& controller = root.AddComponent<gameplay::GameplayController>(std::move(def));

  // The root goes in ahead of its anchors. The anchors are listed one by one because each was
  // created inactive in its own right.
  std::vector<GameObject*> injected{&root};
  for (GameObject* anchor : AddTutorialAnchors(scene, root.GetTransform(), duel, tutorial, options.initDelay))
    injected.push_back(anchor);
  // Handlers are off before anything can run: the anchors activate as they are injected.
  for (FighterCombat* combat : {duel.PlayerCombat(), duel.OpponentCombat()})
    if (combat)
      for (auto* handler : combat->FightHandlers()) handler->Deactivate();
  di::InjectAndActivate(injected, options.inject);
  return controller;
}

}  // namespace ragduel::scenes
