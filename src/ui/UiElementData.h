#pragma once
// UiElementData: an immutable description of an element and its children (class, UI layer,
// placement, sub-elements). Set by its only constructor; read-only afterwards.
#include <cstdint>
#include <typeindex>
#include <vector>

#include "ui/RectTransformData.h"

namespace ragduel::ui {

class UiElementData {
 public:
  UiElementData(std::type_index elementType, std::int32_t uiLayerIndex, RectTransformData rectTransformData,
                std::vector<UiElementData> subElementsData = {})
      : _elementType(elementType),
        _uiLayerIndex(uiLayerIndex),
        _rectTransformData(rectTransformData),
        _subElementsData(std::move(subElementsData)) {}

  std::type_index ElementType() const { return _elementType; }
  std::int32_t UiLayerIndex() const { return _uiLayerIndex; }
  const ui::RectTransformData& RectTransformData() const { return _rectTransformData; }
  const std::vector<UiElementData>& SubElementsData() const { return _subElementsData; }

 private:
  std::type_index _elementType;
  std::int32_t _uiLayerIndex;
  ui::RectTransformData _rectTransformData;
  std::vector<UiElementData> _subElementsData;
};

}  // namespace ragduel::ui
