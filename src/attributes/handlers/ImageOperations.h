#pragma once
// Operations that set a UI image from a data record.
//   SetImageColorOperation   a ColorData or a ColorAttribute sets the image's colour
//   SetImageSpriteOperation  a SpriteData or a SpriteAttribute sets the image's sprite
// Any other data, or a destroyed image, does nothing; Abort does nothing.
#include "attributes/Contracts.h"
#include "engine/core/Object.h"
#include "engine/uikit/Image.h"

namespace ragduel::attributes::handlers {

class SetImageColorOperation : public IOperation {
 public:
  explicit SetImageColorOperation(engine::uikit::Image* image = nullptr) : _image(image) {}
  void Execute(IData* data) override;
  void Abort() override {}

 private:
  engine::Ref<engine::uikit::Image> _image;  // authored
};

class SetImageSpriteOperation : public IOperation {
 public:
  explicit SetImageSpriteOperation(engine::uikit::Image* image = nullptr) : _image(image) {}
  void Execute(IData* data) override;
  void Abort() override {}

 private:
  engine::Ref<engine::uikit::Image> _image;  // authored
};

}  // namespace ragduel::attributes::handlers
