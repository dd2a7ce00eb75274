#pragma once
// Text: a UTF-8 string drawn inside its rect. Glyph layout and drawing belong to the renderer;
// headless runs keep the data so flows can be checked.
#include <string>

#include "engine/uikit/Alignment.h"
#include "engine/uikit/Graphic.h"

namespace ragduel::engine::uikit {

class Text : public Graphic {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

  // Canvas units (reference pixels); at least 1.
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }

  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment alignment) { _alignment = alignment; }

 private:
  std::string _text;
  int _fontSize = 36;
  Alignment _alignment = Alignment::MiddleCenter;
};

}  // namespace ragduel::engine::uikit
