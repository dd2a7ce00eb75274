/*
 * Draws the developer panel and applies its camera and character controls to the running scenes.
 * It is registered twice, as a frame system and as a listener of the UI's draw event: PreFrame
 * counts the frame and moves things by the held keys, while Draw builds the panel and lets the
 * user choose the object to move. The two share that choice through `_moved`. The panel size
 * measured in one draw feeds the placement made in a later one.
 */
#include "diagnostics/DeveloperOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "diagnostics/OverlayPlacement.h"
#include "engine/core/Core.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace ragduel::diagnostics {

namespace {

using engine::Vec3;
using engine::platform::DeveloperKey;

constexpr float LookDegreesPerPixel = 0.15f;
constexpr float FlySpeed = 3.0f;   // metres per second; ×4 with Ctrl
constexpr float WalkSpeed = 1.8f;  // metres per second

// Yaw and pitch (degrees) of a rotation without roll.
engine::Vec2 YawPitch(const engine::Quat& rotation) {
  const Vec3 forward = rotation * engine::Axis::Forward;
  // Yaw 0 looks along +z and a positive pitch looks down, hence the minus sign: a forward of (1,
  // 0, 0) gives yaw 90 and pitch 0. The clamp matters because rounding can push y just past 1,
  // where asin gives NaN.
  return {glm::degrees(std::atan2(forward.x, forward.z)), glm::degrees(-std::asin(std::clamp(forward.y, -1.0f, 1.0f)))};
}

}  // namespace

DeveloperOverlay::DeveloperOverlay(engine::Application& application, engine::platform::DesktopHost& host)
    : _application(&application), _host(&host), _ui(host) {
  _ui.OnDraw.Subscribe(this, &DeveloperOverlay::Draw);
  application.AddSystem(*this);
}

DeveloperOverlay::~DeveloperOverlay() {
  // Both registrations refer to this object, so they are undone here, while `_ui` and the other
  // members are still alive.
  _application->RemoveSystem(*this);
  _ui.OnDraw.Unsubscribe(this, &DeveloperOverlay::Draw);
}

void DeveloperOverlay::PreFrame() {
  const float seconds = engine::Time::UnscaledDeltaTime();
  _frameRate.AddFrame(seconds);
  if (!_ui.Visible() || _ui.WantsKeyboard()) {
    // The look movement is taken and dropped, so that what gathers while the panel is hidden or
    // being typed into does not turn the camera later.
    _ui.TakeLook();
    return;
  }
  FreeLook(seconds);
  MoveCharacter(seconds);
}

void DeveloperOverlay::FreeLook(float seconds) {
  engine::render::Camera* camera = engine::render::Camera::Main();
  // Taken before the checks below for the same reason: movement without a camera or without the
  // look button held is discarded.
  const engine::Vec2 look = _ui.TakeLook();
  if (!camera || !_ui.Looking()) return;
  engine::Transform& transform = camera->GetTransform();
  engine::Vec2 angles = YawPitch(transform.Rotation()) + look * LookDegreesPerPixel;
  // Stopping one degree short of vertical keeps the yaw readable in the next frame: straight up or
  // down, forward would have no x or z left for atan2.
  angles.y = std::clamp(angles.y, -89.0f, 89.0f);
  transform.SetRotation(engine::EulerDegrees(angles.y, angles.x, 0.0f));

  Vec3 move(0.0f);
  if (_ui.KeyHeld(DeveloperKey::I)) move += transform.Forward();
  if (_ui.KeyHeld(DeveloperKey::K)) move -= transform.Forward();
  if (_ui.KeyHeld(DeveloperKey::L)) move += transform.Right();
  if (_ui.KeyHeld(DeveloperKey::J)) move -= transform.Right();
  if (_ui.KeyHeld(DeveloperKey::O)) move += engine::Axis::Up;
  if (_ui.KeyHeld(DeveloperKey::U)) move -= engine::Axis::Up;
  // Opposite keys cancel to a zero vector, which cannot be normalised. Normalising also keeps
  // diagonal flight as fast as straight flight.
  if (glm::dot(move, move) > 0.0f) {
    const float speed = FlySpeed * (_ui.KeyHeld(DeveloperKey::Control) ? 4.0f : 1.0f);
    transform.SetPosition(transform.Position() + glm::normalize(move) * speed * seconds);
  }
}

void DeveloperOverlay::MoveCharacter(float seconds) {
  engine::Transform* moved = _moved.Get();
  engine::render::Camera* camera = engine::render::Camera::Main();
  if (!moved || !camera) return;
  // Walk directions follow the camera's heading, flattened onto the floor.
  Vec3 forward = camera->GetTransform().Forward();
  forward.y = 0.0f;
  // A camera looking straight up or down has almost nothing left once flattened, so the world's
  // forward stands in for its heading.
  if (glm::dot(forward, forward) < 1e-6f) forward = engine::Axis::Forward;
  forward = glm::normalize(forward);
  // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
  const Vec3 right{forward.z, 0.0f, -forward.x};
  Vec3 move(0.0f);
  if (_ui.KeyHeld(DeveloperKey::Up)) move += forward;
  if (_ui.KeyHeld(DeveloperKey::Down)) move -= forward;
  if (_ui.KeyHeld(DeveloperKey::Right)) move += right;
  if (_ui.KeyHeld(DeveloperKey::Left)) move -= right;
  if (glm::dot(move, move) > 0.0f) moved->SetPosition(moved->Position() + glm::normalize(move) * WalkSpeed * seconds);
}

void DeveloperOverlay::Draw() {
  // Kept clear of the game's UI, which may move (a resize, the banner at the end of a fight):
  // looked up twice a second. ImGui works in window points, the UI in drawable pixels.
  const ImGuiIO& io = ImGui::GetIO();
  // The lower bound keeps the division by this scale further down from dividing by zero.
  const engine::Vec2 pixelsPerPoint{std::max(io.DisplayFramebufferScale.x, 1e-3f),
                                    std::max(io.DisplayFramebufferScale.y, 1e-3f)};
  // The counter starts at 0, so the first draw places the panel at once; 30 draws then count down,
  // and draw 32 places it again.
  if (_placeIn-- <= 0) {
    _placeIn = PlacementFrames;
    const engine::Vec2 screen = engine::Vec2(io.DisplaySize.x, io.DisplaySize.y) * pixelsPerPoint;
    // Placement compares in pixels and the result goes back to points: at a scale of 2, a panel of
    // 260x220 points is tested as 520x440 pixels.
    _panelAt = PlaceClear(screen, _panelSize * pixelsPerPoint, DrawnUiRects(_application->Scenes())) / pixelsPerPoint;
  }
  ImGui::SetNextWindowPos(ImVec2(_panelAt.x, _panelAt.y), ImGuiCond_Always);
  ImGui::Begin("Developer (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove);
  const ImVec2 size = ImGui::GetWindowSize();
  // The window sizes itself to its contents, so its size is read back here for the next placement.
  _panelSize = engine::Vec2(size.x, size.y);
  // Short lines keep the panel narrow enough to fit between the HUD's sticks on a 4:3 screen.
  const auto& stats = _host->Renderer().Stats();
  ImGui::Text("%.1f fps  %.2f ms (worst %.2f)", _frameRate.FramesPerSecond(), _frameRate.AverageMilliseconds(),
              _frameRate.WorstMilliseconds());
  ImGui::Text("%d draw calls, %lld triangles", stats.drawCalls, static_cast<long long>(stats.triangles));
  ImGui::Text("%d UI vertices, time scale %.2f%s", stats.uiVertices, engine::Time::TimeScale(),
              engine::Time::TimeScale() == 0.0f ? " (paused)" : "");
  ImGui::Separator();
  ImGui::TextUnformatted("Free look: right mouse + I/J/K/L");
  ImGui::TextUnformatted("U/O down and up, Ctrl faster");
  ImGui::TextUnformatted("Move character: arrow keys");
  ImGui::SetNextItemWidth(150.0f);
  if (ImGui::BeginCombo("character", _moved ? _movedName.c_str() : "(none)")) {
    if (ImGui::Selectable("(none)", !_moved)) _moved.Reset();
    for (engine::Scene* scene : _application->Scenes().LoadedScenes())
      for (engine::GameObject* root : scene->RootObjects()) {
        if (!root->GetComponentInChildren<engine::render::Renderer>()) continue;
        const bool selected = _moved == &root->GetTransform();
        // ImGui derives an entry's identity from its label, and roots may share a name; the
        // object's address keeps such entries apart.
        ImGui::PushID(root);
        if (ImGui::Selectable(root->Name().c_str(), selected)) {
          _moved = &root->GetTransform();
          _movedName = root->Name();
        }
        ImGui::PopID();
      }
    ImGui::EndCombo();
  }
  ImGui::End();
}

}  // namespace ragduel::diagnostics
