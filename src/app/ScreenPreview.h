#pragma once
// ScreenPreview: `ragduel --screenshot FILE --screen CLASS` shows one UI screen over the arena.
// Once the game's UI manager is up and no loading screen is shown, it shows the screen of that
// class on the screens' layer and fills it with sample data (a levels page with passed, open and
// locked levels, two stars and a reward won, an ad half way through its countdown, the shop's
// catalogue and the first sex's looks as a new player has them).
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/Application.h"
#include "engine/core/Result.h"
#include "engine/core/Task.h"

namespace ragduel::ui {
class UiElement;
}
namespace ragduel::engine::di {
class Container;
}

namespace ragduel::app {

class ScreenPreview final : public engine::IFrameSystem {
 public:
  // Fails for a class that is not a UI element ("known: ...").
  static engine::Result<std::unique_ptr<ScreenPreview>> Create(engine::Application& application,
                                                               const std::string& className);
  ~ScreenPreview() override;

  void PreFrame() override;
  // The shown screen, once it is.
  ui::UiElement* Shown() const { return _shown.get(); }

 private:
  ScreenPreview(engine::Application& application, std::type_index type);

  engine::Application& _application;
  std::type_index _type;
  std::optional<engine::Task<std::shared_ptr<ui::UiElement>>> _show;
  std::shared_ptr<ui::UiElement> _shown;
};

// Puts sample data into a freshly shown screen of any class (nothing for classes without any);
// the game's managers, where the container has them, give the shop and the looks their records.
void FillSampleData(ui::UiElement& element, engine::di::Container* container = nullptr);

}  // namespace ragduel::app
