#include "diagnostics/DeveloperOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace ragduel::diagnostics {

namespace {

using engine::Vec3;
using engine::platform::DeveloperKey;

constexpr float LookDegreesPerPixel = 0.15f;
constexpr float FlySpeed = 3.0f;   // metres per second; ×4 with Shift
constexpr float WalkSpeed = 1.8f;  // metres per second

// Yaw and pitch (degrees) of a rotation without roll.
engine::Vec2 YawPitch(const engine::Quat& rotation) {
  const Vec3 forward = rotation * engine::Axis::Forward;
  return {glm::degrees(std::atan2(forward.x, forward.z)), glm::degrees(-std::asin(std::clamp(forward.y, -1.0f, 1.0f)))};
}

}  // namespace

DeveloperOverlay::DeveloperOverlay(engine::Application& application, engine::platform::DesktopHost& host)
    : _application(&application), _host(&host), _ui(host) {
  _ui.OnDraw.Subscribe(this, &DeveloperOverlay::Draw);
  application.AddSystem(*this);
}

DeveloperOverlay::~DeveloperOverlay() {
  _application->RemoveSystem(*this);
  _ui.OnDraw.Unsubscribe(this, &DeveloperOverlay::Draw);
}

void DeveloperOverlay::PreFrame() {
  const float seconds = engine::Time::UnscaledDeltaTime();
  _frameRate.AddFrame(seconds);
  if (!_ui.Visible() || _ui.WantsKeyboard()) {
    _ui.TakeLook();
    return;
  }
  FreeLook(seconds);
  MoveCharacter(seconds);
}

void DeveloperOverlay::FreeLook(float seconds) {
  engine::render::Camera* camera = engine::render::Camera::Main();
  const engine::Vec2 look = _ui.TakeLook();
  if (!camera || !_ui.Looking()) return;
  engine::Transform& transform = camera->GetTransform();
  engine::Vec2 angles = YawPitch(transform.Rotation()) + look * LookDegreesPerPixel;
  angles.y = std::clamp(angles.y, -89.0f, 89.0f);
  transform.SetRotation(engine::EulerDegrees(angles.y, angles.x, 0.0f));

  Vec3 move(0.0f);
  if (_ui.KeyHeld(DeveloperKey::W)) move += transform.Forward();
  if (_ui.KeyHeld(DeveloperKey::S)) move -= transform.Forward();
  if (_ui.KeyHeld(DeveloperKey::D)) move += transform.Right();
  if (_ui.KeyHeld(DeveloperKey::A)) move -= transform.Right();
  if (_ui.KeyHeld(DeveloperKey::E)) move += engine::Axis::Up;
  if (_ui.KeyHeld(DeveloperKey::Q)) move -= engine::Axis::Up;
  if (glm::dot(move, move) > 0.0f) {
    const float speed = FlySpeed * (_ui.KeyHeld(DeveloperKey::Shift) ? 4.0f : 1.0f);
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
  if (glm::dot(forward, forward) < 1e-6f) forward = engine::Axis::Forward;
  forward = glm::normalize(forward);
  const Vec3 right{forward.z, 0.0f, -forward.x};
  Vec3 move(0.0f);
  if (_ui.KeyHeld(DeveloperKey::Up)) move += forward;
  if (_ui.KeyHeld(DeveloperKey::Down)) move -= forward;
  if (_ui.KeyHeld(DeveloperKey::Right)) move += right;
  if (_ui.KeyHeld(DeveloperKey::Left)) move -= right;
  if (glm::dot(move, move) > 0.0f) moved->SetPosition(moved->Position() + glm::normalize(move) * WalkSpeed * seconds);
}

void DeveloperOverlay::Draw() {
  ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
  ImGui::Begin("Developer (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  const auto& stats = _host->Renderer().Stats();
  ImGui::Text("%.1f fps   %.2f ms avg   %.2f ms worst", _frameRate.FramesPerSecond(), _frameRate.AverageMilliseconds(),
              _frameRate.WorstMilliseconds());
  ImGui::Text("%d draw calls   %lld triangles   %d UI vertices", stats.drawCalls,
              static_cast<long long>(stats.triangles), stats.uiVertices);
  ImGui::Text("time scale %.2f%s", engine::Time::TimeScale(), engine::Time::TimeScale() == 0.0f ? " (paused)" : "");
  ImGui::Separator();
  ImGui::TextUnformatted("Free look: hold right mouse, WASD, Q/E, Shift");
  ImGui::TextUnformatted("Move character: arrow keys");
  if (ImGui::BeginCombo("character", _moved ? _movedName.c_str() : "(none)")) {
    if (ImGui::Selectable("(none)", !_moved)) _moved.Reset();
    for (engine::Scene* scene : _application->Scenes().LoadedScenes())
      for (engine::GameObject* root : scene->RootObjects()) {
        if (!root->GetComponentInChildren<engine::render::Renderer>()) continue;
        const bool selected = _moved == &root->GetTransform();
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
