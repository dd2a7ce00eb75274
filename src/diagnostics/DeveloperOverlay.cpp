#include "diagnostics/DeveloperOverlay.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Core.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace ragduel::diagnostics {

namespace {

using engine::Vec3;

constexpr float LookDegreesPerPixel = 0.15f;
constexpr float FlySpeed = 3.0f;   // metres per second; ×4 with Shift
constexpr float WalkSpeed = 1.8f;  // metres per second

bool IsMouseEvent(const SDL_Event& event) {
  return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
         event.type == SDL_MOUSEWHEEL;
}

bool IsKeyEvent(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

// Yaw and pitch (degrees) of a rotation without roll.
engine::Vec2 YawPitch(const engine::Quat& rotation) {
  const Vec3 forward = rotation * engine::Axis::Forward;
  return {glm::degrees(std::atan2(forward.x, forward.z)), glm::degrees(-std::asin(std::clamp(forward.y, -1.0f, 1.0f)))};
}

}  // namespace

DeveloperOverlay::DeveloperOverlay(engine::Application& application, engine::platform::DesktopHost& host)
    : _application(&application), _host(&host) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's working directory
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(host.GetWindow().Handle(), host.GetWindow().GlContext());
  ImGui_ImplOpenGL3_Init("#version 330 core");
  host.SetEventFilter([this](const SDL_Event& event) { return Filter(event); });
  host.Renderer().OnOverlay.Subscribe(this, &DeveloperOverlay::Draw);
  application.AddSystem(*this);
}

DeveloperOverlay::~DeveloperOverlay() {
  _application->RemoveSystem(*this);
  _host->Renderer().OnOverlay.Unsubscribe(this, &DeveloperOverlay::Draw);
  _host->SetEventFilter(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DeveloperOverlay::Filter(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
    _visible = !_visible;
    _looking = false;
    return true;
  }
  if (!_visible) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_RIGHT && !io.WantCaptureMouse)
    _looking = true;
  if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_RIGHT) _looking = false;
  if (event.type == SDL_MOUSEMOTION && _looking) {
    _look += engine::Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
    return true;
  }
  return (IsMouseEvent(event) && io.WantCaptureMouse) || (IsKeyEvent(event) && io.WantCaptureKeyboard);
}

void DeveloperOverlay::PreFrame() {
  const float seconds = engine::Time::UnscaledDeltaTime();
  _frameRate.AddFrame(seconds);
  if (!_visible || ImGui::GetIO().WantCaptureKeyboard) {
    _look = engine::Vec2(0.0f);
    return;
  }
  FreeLook(seconds);
  MoveCharacter(seconds);
}

void DeveloperOverlay::FreeLook(float seconds) {
  engine::render::Camera* camera = engine::render::Camera::Main();
  if (!camera || !_looking) {
    _look = engine::Vec2(0.0f);
    return;
  }
  engine::Transform& transform = camera->GetTransform();
  engine::Vec2 angles = YawPitch(transform.Rotation()) + _look * LookDegreesPerPixel;
  _look = engine::Vec2(0.0f);
  angles.y = std::clamp(angles.y, -89.0f, 89.0f);
  transform.SetRotation(engine::EulerDegrees(angles.y, angles.x, 0.0f));

  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  Vec3 move(0.0f);
  if (keys[SDL_SCANCODE_W]) move += transform.Forward();
  if (keys[SDL_SCANCODE_S]) move -= transform.Forward();
  if (keys[SDL_SCANCODE_D]) move += transform.Right();
  if (keys[SDL_SCANCODE_A]) move -= transform.Right();
  if (keys[SDL_SCANCODE_E]) move += engine::Axis::Up;
  if (keys[SDL_SCANCODE_Q]) move -= engine::Axis::Up;
  if (glm::dot(move, move) > 0.0f) {
    const float speed = FlySpeed * (keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT] ? 4.0f : 1.0f);
    transform.SetPosition(transform.Position() + glm::normalize(move) * speed * seconds);
  }
}

void DeveloperOverlay::MoveCharacter(float seconds) {
  engine::Transform* moved = _moved.Get();
  engine::render::Camera* camera = engine::render::Camera::Main();
  if (!moved || !camera) return;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  // Walk directions follow the camera's heading, flattened onto the floor.
  Vec3 forward = camera->GetTransform().Forward();
  forward.y = 0.0f;
  if (glm::dot(forward, forward) < 1e-6f) forward = engine::Axis::Forward;
  forward = glm::normalize(forward);
  const Vec3 right{forward.z, 0.0f, -forward.x};
  Vec3 move(0.0f);
  if (keys[SDL_SCANCODE_UP]) move += forward;
  if (keys[SDL_SCANCODE_DOWN]) move -= forward;
  if (keys[SDL_SCANCODE_RIGHT]) move += right;
  if (keys[SDL_SCANCODE_LEFT]) move -= right;
  if (glm::dot(move, move) > 0.0f) moved->SetPosition(moved->Position() + glm::normalize(move) * WalkSpeed * seconds);
}

void DeveloperOverlay::Draw() {
  if (!_visible) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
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
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace ragduel::diagnostics
