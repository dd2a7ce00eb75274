/*
 * Applies a colour or sprite to a UI image, taking it from whichever supported type the incoming
 * data turns out to be. The image is resolved on every Execute, so one destroyed in between is
 * noticed.
 */
#include "attributes/handlers/ImageOperations.h"

#include "attributes/ColorAttribute.h"
#include "attributes/DataRecords.h"
#include "attributes/ReferenceAttributes.h"

namespace ragduel::attributes::handlers {

void SetImageColorOperation::Execute(IData* data) {
  engine::uikit::Image* image = _image.Get();
  if (!image) return;
  // A null pointer fails both casts, so null data leaves the image as it is.
  if (auto* record = dynamic_cast<ColorData*>(data))
    image->SetColor(record->Color());
  else if (auto* attribute = dynamic_cast<ColorAttribute*>(data))
    image->SetColor(attribute->Value());
}

void SetImageSpriteOperation::Execute(IData* data) {
  engine::uikit::Image* image = _image.Get();
  if (!image) return;
  if (auto* record = dynamic_cast<SpriteData*>(data))
    image->SetSprite(record->Sprite());
  else if (auto* attribute = dynamic_cast<SpriteAttribute*>(data))
    image->SetSprite(attribute->Value());
}

}  // namespace ragduel::attributes::handlers
