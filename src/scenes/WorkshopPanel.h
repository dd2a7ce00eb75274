#pragma once
// WorkshopPanel: the workshop's developer panel (F2 in a window), drawn with Dear ImGui's core API
// on the developer overlay:
//   - live plots of the contact speed and the damage of the last hits, and totals;
//   - the last 20 hits in a table (time, weapon, speed, damage);
//   - training: a button that starts the opponent's EnemyAgent training in the background (its
//     own threads; see workshop::BackgroundTrainer), a progress bar, Cancel; the trained policy is
//     swapped into the agent when the run ends, and the opponent switches to it (and back);
// The frame loop never waits for the trainer: the panel reads its published progress.
#include "engine/core/Application.h"
#include "engine/platform/DeveloperUi.h"
#include "scenes/WorkshopScene.h"

namespace ragduel::scenes {

class WorkshopPanel {
 public:
  // Neither is owned; both must outlive the panel.
  WorkshopPanel(engine::Application& application, engine::platform::DeveloperUi& ui);
  ~WorkshopPanel();
  WorkshopPanel(const WorkshopPanel&) = delete;
  WorkshopPanel& operator=(const WorkshopPanel&) = delete;

 private:
  void Draw();
  void DrawHits(const workshop::HitLog& hits);
  void DrawTraining(workshop::BackgroundTrainer& trainer, EnemyBrain* brain);

  engine::Application* _application;
  engine::platform::DeveloperUi* _ui;
};

}  // namespace ragduel::scenes
