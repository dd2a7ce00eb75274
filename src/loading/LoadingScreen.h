#pragma once
// LoadingScreen: shown by the loading manager on the loading layer (order 10) while a scene group
// loads; its progress image's fill amount is the progress, 0 to 1.
#include "engine/core/Object.h"
#include "ui/AbstractScreen.h"
#include "ui/UiElementTypes.h"

namespace ragduel::engine::uikit {
class Image;
}

namespace ragduel::loading {

class LoadingScreen final : public ui::AbstractScreen {
 public:
  using AbstractScreen::AbstractScreen;

  // Not owned: an image on the screen, usually a horizontal fill.
  void SetLoadingProgressImage(engine::uikit::Image* image);
  void SetProgress(float value);
  // The image's fill amount (0 without an image).
  float Progress() const;

 private:
  engine::Ref<engine::uikit::Image> _loadingProgressImage;
};

RAGDUEL_REGISTER_UI_ELEMENT(LoadingScreen);

}  // namespace ragduel::loading
