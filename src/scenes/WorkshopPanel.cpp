/*
 * Draws one ImGui window with the loaded workshop's hits and its background training. The
 * constructor subscribes the drawing method to the developer overlay and the destructor
 * unsubscribes it. Each draw looks the workshop up again among the loaded scenes instead of
 * keeping pointers to it, so a scene change needs no handling here. The buttons act directly on
 * the trainer and the opponent's brain.
 */
#include "scenes/WorkshopPanel.h"

#include <imgui.h>

#include <cmath>
#include <string>

namespace ragduel::scenes {

namespace {

const ImVec2 PanelSize{560.0f, 560.0f};
constexpr float PlotHeight = 70.0f;

}  // namespace

WorkshopPanel::WorkshopPanel(engine::Application& application, engine::platform::DeveloperUi& ui)
    : _application(&application), _ui(&ui) {
  _ui->OnPanelDraw.Subscribe(this, &WorkshopPanel::Draw);
}

WorkshopPanel::~WorkshopPanel() { _ui->OnPanelDraw.Unsubscribe(this, &WorkshopPanel::Draw); }

void WorkshopPanel::Draw() {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  // Centred at the top on first use only, so a place the user has chosen is kept. In a work area
  // 1920 wide starting at 0, x is 960 - 280 = 680.
  ImGui::SetNextWindowPos(
      {viewport->WorkPos.x + viewport->WorkSize.x * 0.5f - PanelSize.x * 0.5f, viewport->WorkPos.y + 10.0f},
      ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(PanelSize, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.9f);
  // Begin returns false when the window is collapsed or clipped, and ImGui requires End in that
  // case too.
  if (!ImGui::Begin("Workshop (F2)")) {
    ImGui::End();
    return;
  }
  const std::optional<Workshop> workshop = FindWorkshop(_application->Scenes());
  if (!workshop) {
    ImGui::TextUnformatted("No workshop is loaded.");
  } else {
    if (workshop->hits) DrawHits(*workshop->hits);
    if (workshop->trainer) DrawTraining(*workshop->trainer, workshop->brain);
  }
  ImGui::End();
}

void WorkshopPanel::DrawHits(const workshop::HitLog& hits) {
  ImGui::Text("Hits %d   damage %.1f   fastest %.2f m/s", hits.Hits(), hits.TotalDamage(), hits.FastestSpeed());
  const auto& speeds = hits.Speeds();
  const auto& damages = hits.Damages();
  const float width = ImGui::GetContentRegionAvail().x;
  // The "##" keeps the label hidden and leaves it as an ID. The scale starts at 0, and FLT_MAX
  // lets ImGui fit the top to the data.
  ImGui::PlotLines("##speed", speeds.data(), static_cast<int>(speeds.size()), 0, "contact speed (m/s)", 0.0f, FLT_MAX,
                   {width, PlotHeight});
  ImGui::PlotHistogram("##damage", damages.data(), static_cast<int>(damages.size()), 0, "damage per hit", 0.0f, FLT_MAX,
                       {width, PlotHeight});
  constexpr ImGuiTableFlags Flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY;
  // Unlike Begin and End, EndTable may be called only when BeginTable returned true.
  if (ImGui::BeginTable("hits", 4, Flags, {width, 220.0f})) {
    // Keeps the header row in view while the hits scroll.
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("time (s)", ImGuiTableColumnFlags_WidthFixed, 70.0f);
    ImGui::TableSetupColumn("weapon", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("speed (m/s)", ImGuiTableColumnFlags_WidthFixed, 90.0f);
    ImGui::TableSetupColumn("damage", ImGuiTableColumnFlags_WidthFixed, 60.0f);
    ImGui::TableHeadersRow();
    // Newest first.
    const auto& recent = hits.Recent();
    for (auto hit = recent.rbegin(); hit != recent.rend(); ++hit) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::Text("%.2f", hit->time);
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(hit->weapon.c_str());
      ImGui::TableNextColumn();
      ImGui::Text("%.2f", hit->speed);
      ImGui::TableNextColumn();
      ImGui::Text("%.1f", hit->damage);
    }
    ImGui::EndTable();
  }
}

void WorkshopPanel::DrawTraining(workshop::BackgroundTrainer& trainer, EnemyBrain* brain) {
  ImGui::Separator();
  ImGui::TextUnformatted("EnemyAgent training (in the background)");
  // Read once, so that the button, the label and the error text agree within a frame even if the
  // training moves on meanwhile.
  const workshop::TrainingState state = trainer.State();
  const bool running = state == workshop::TrainingState::Running || state == workshop::TrainingState::Cancelling;
  if (running) {
    // The button stays in place while a cancel is under way, but pressing it again does nothing.
    if (ImGui::Button("Cancel") && state == workshop::TrainingState::Running) trainer.Cancel();
  } else if (ImGui::Button("Train EnemyAgent")) {
    trainer.Begin();
  }
  ImGui::SameLine();
  ImGui::Text("%s", workshop::TrainingStateName(state));
  const std::string overlay = std::to_string(trainer.PhysicsSteps()) + " physics steps";
  ImGui::ProgressBar(trainer.Progress(), {-1.0f, 0.0f}, overlay.c_str());
  // A reward that is missing or not finite is left out.
  if (const auto reward = trainer.MeanEpisodeReward(); reward && std::isfinite(*reward))
    ImGui::Text("mean episode reward %.2f (last update)", *reward);
  if (state == workshop::TrainingState::Failed) ImGui::TextWrapped("%s", trainer.ErrorText().c_str());
  if (brain) {
    const bool trained = brain->UsesTrainedAgent();
    ImGui::Text("Opponent brain: %s", trained ? "trained EnemyAgent" : "duel agents");
    // Switching is offered only once there is a model, and the button names the brain it would
    // switch to.
    if (trainer.LastModel()) {
      ImGui::SameLine();
      if (ImGui::Button(trained ? "Use duel agents" : "Use trained agent")) brain->UseTrainedAgent(!trained);
    }
  }
}

}  // namespace ragduel::scenes
