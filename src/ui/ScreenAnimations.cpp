/*
 * Fades screens in and out through one animator controller shared by all of them.
 * AddScreenAnimations wires a screen: the controller animates an alpha value, a binding writes it
 * to the canvas group, and clip events call back into the screen when a fade ends.
 * ScreenAnimationRestart sets the controller again on each enable, so a reused screen fades in
 * anew.
 */
#include "ui/ScreenAnimations.h"

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/uikit/CanvasGroup.h"
#include "ui/AbstractScreen.h"

namespace ragduel::ui {

namespace {

using namespace engine::animation;

constexpr const char* AlphaProperty = "CanvasGroup._alpha";
constexpr const char* DisplayEndedEvent = "OnDisplayAnimationEnded";
constexpr const char* HideEndedEvent = "OnHideAnimationEnded";

// A clip with an end event is a one-shot fade of ScreenFadeSeconds; without one it is a looping
// hold. For example, "Display" runs alpha from 0 to 1 over 0.2 seconds and fires its event at 0.2,
// while "Shown" repeats 1 to 1 and fires nothing.
std::shared_ptr<const AnimationClip> Fade(const char* name, float from, float to, const char* endEvent) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = endEvent ? ScreenFadeSeconds : 1.0f;
  clip->loop = endEvent == nullptr;
  clip->floats.push_back({AlphaProperty, AnimationCurve({Keyframe{.time = 0.0f, .value = from},
                                                         Keyframe{.time = clip->length, .value = to}})});
  if (endEvent) clip->events.push_back({.time = clip->length, .name = endEvent});
  return clip;
}

std::shared_ptr<const AnimatorController> FadeController() {
  // Built on the first call and kept for the rest of the run; it is const because every animator
  // shares it.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = DisplayAnimationKey, .type = AnimatorParameterType::Trigger},
                        {.name = HideAnimationKey, .type = AnimatorParameterType::Trigger}};
    made->clips = {{"Display", Fade("Display", 0.0f, 1.0f, DisplayEndedEvent)},
                   {"Shown", Fade("Shown", 1.0f, 1.0f, nullptr)},
                   {"Hide", Fade("Hide", 1.0f, 0.0f, HideEndedEvent)},
                   {"Hidden", Fade("Hidden", 0.0f, 0.0f, nullptr)}};
    AnimatorLayer layer{.name = "Screen", .defaultState = "Display"};
    // An exit time of 1.0 leaves a fade only once its clip has played through, so the hold states
    // take over at the alpha the fade ended on.
    layer.states = {
        {.name = "Display", .clip = "Display", .transitions = {{.to = "Shown", .exitTime = 1.0f, .duration = 0.0f}}},
        {.name = "Shown", .clip = "Shown"},
        {.name = "Hide", .clip = "Hide", .transitions = {{.to = "Hidden", .exitTime = 1.0f, .duration = 0.0f}}},
        {.name = "Hidden", .clip = "Hidden"}};
    // These start from any state, so Hide() also works while the display fade is still running.
    // Self-transitions let a repeated trigger restart its own fade.
    layer.anyStateTransitions = {
        {.to = "Display",
         .conditions = {{.parameter = DisplayAnimationKey}},
         .duration = 0.0f,
         .canTransitionToSelf = true},
        {.to = "Hide", .conditions = {{.parameter = HideAnimationKey}}, .duration = 0.0f, .canTransitionToSelf = true}};
    made->layers.push_back(std::move(layer));
    return std::shared_ptr<const AnimatorController>(std::move(made));
  }();
  return controller;
}

}  // namespace

Animator& AddScreenAnimations(AbstractScreen& screen) {
  engine::GameObject& object = screen.GetGameObject();
  // Reuses an existing group, so the fade drives the one the screen was built with.
  auto* group = object.GetComponent<engine::uikit::CanvasGroup>();
  if (!group) group = &object.AddComponent<engine::uikit::CanvasGroup>();
  auto& animator = object.AddComponent<Animator>();
  animator.SetUpdateMode(AnimatorUpdateMode::UnscaledFrame);
  const engine::Status set = animator.SetController(FadeController());
  RAGDUEL_ASSERT(set.Ok(), "the screen fade controller is refused");
  const engine::Ref<engine::uikit::CanvasGroup> fading(group);
  animator.BindFloat(
      AlphaProperty,
      [fading](float alpha) {
        if (auto* live = fading.Get()) live->SetAlpha(alpha);
      },
      group);
  // The callbacks keep a reference instead of a raw pointer, so an event after the screen's
  // destruction is ignored.
  const engine::Ref<AbstractScreen> owner(&screen);
  animator.SubscribeEvent(DisplayEndedEvent, [owner](const AnimationEvent&) {
    if (AbstractScreen* live = owner.Get()) live->OnDisplayAnimationEnded();
  });
  animator.SubscribeEvent(HideEndedEvent, [owner](const AnimationEvent&) {
    if (AbstractScreen* live = owner.Get()) live->OnHideAnimationEnded();
  });
  object.AddComponent<ScreenAnimationRestart>(animator);
  screen.SetAnimator(&animator, DisplayAnimationKey, HideAnimationKey);
  return animator;
}

ScreenAnimationRestart::ScreenAnimationRestart(Animator& animator) : _animator(&animator) {}

// A screen that was hidden has its animator resting in "Hidden" at alpha 0, and without this
// restart it would come back invisible.
void ScreenAnimationRestart::OnEnable() {
  // A fresh controller state enters "Display" from the start, with its triggers cleared.
  if (Animator* animator = _animator.Get()) (void)animator->SetController(FadeController());
}

}  // namespace ragduel::ui
