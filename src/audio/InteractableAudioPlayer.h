#pragma once
// InteractableAudioPlayer: plays its sound at every click of its touchable object (an input
// Interactable, seen through the click interface it implements).
#include "audio/EventAudioPlayer.h"
#include "tutorials/IPointerClickSource.h"

namespace ragduel::audio {

class InteractableAudioPlayer final : public EventAudioPlayer<tutorials::IPointerClickSource> {
 public:
  InteractableAudioPlayer(AudioPlayerDef def, tutorials::IPointerClickSource* interactable)
      : EventAudioPlayer(std::move(def), interactable) {}

 protected:
  engine::Event<>& EventOf(tutorials::IPointerClickSource& interactable) const override {
    return interactable.OnPointerClick();
  }
};

}  // namespace ragduel::audio
