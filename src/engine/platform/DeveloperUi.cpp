/*
 * Hosts Dear ImGui inside another program's loop through two hooks: an event filter that runs on
 * input and an overlay callback that runs on rendering. The filter flips the two visibility flags
 * and collects drag motion, and the overlay callback reads the same flags to decide whether an
 * ImGui frame is built at all. Setup runs context, SDL backend, GL backend, hooks; teardown runs
 * the other way.
 */
#include "engine/platform/DeveloperUi.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/platform/DesktopHost.h"

namespace ragduel::engine::platform {

namespace {

bool IsMouseEvent(const SDL_Event& event) {
  return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
         event.type == SDL_MOUSEWHEEL;
}

bool IsKeyEvent(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

SDL_Scancode Scancode(DeveloperKey key) {
  switch (key) {
    case DeveloperKey::I: return SDL_SCANCODE_I;
    case DeveloperKey::J: return SDL_SCANCODE_J;
    case DeveloperKey::K: return SDL_SCANCODE_K;
    case DeveloperKey::L: return SDL_SCANCODE_L;
    case DeveloperKey::U: return SDL_SCANCODE_U;
    case DeveloperKey::O: return SDL_SCANCODE_O;
    case DeveloperKey::Control: return SDL_SCANCODE_LCTRL;
    case DeveloperKey::Up: return SDL_SCANCODE_UP;
    case DeveloperKey::Down: return SDL_SCANCODE_DOWN;
    case DeveloperKey::Left: return SDL_SCANCODE_LEFT;
    case DeveloperKey::Right: return SDL_SCANCODE_RIGHT;
  }
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

DeveloperUi::DeveloperUi(DesktopHost& host) : _host(&host) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's working directory
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(host.GetWindow().Handle(), host.GetWindow().GlContext());
  ImGui_ImplOpenGL3_Init("#version 330 core");
  host.SetEventFilter([this](const SDL_Event& event) { return Filter(event); });
  host.Renderer().OnOverlay.Subscribe(this, &DeveloperUi::Draw);
}

// Both hooks hold this object, so they are withdrawn first; the backends then shut down while the
// ImGui context they live in still exists.
DeveloperUi::~DeveloperUi() {
  _host->Renderer().OnOverlay.Unsubscribe(this, &DeveloperUi::Draw);
  _host->SetEventFilter(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DeveloperUi::WantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

// Reads SDL's own key state, not the events, so a key whose event Filter kept from the game still
// counts as held. Control matches either side's key.
bool DeveloperUi::KeyHeld(DeveloperKey key) const {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  if (key == DeveloperKey::Control) return keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_RCTRL];
  return keys[Scancode(key)] != 0;
}

Vec2 DeveloperUi::TakeLook() {
  const Vec2 look = _look;
  _look = Vec2(0.0f);
  return look;
}

// Returning true keeps an event from the game. The toggles come first so they work while
// everything is hidden, and they ignore key repeats, otherwise holding F1 would flicker the
// overlay.
bool DeveloperUi::Filter(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
    _visible = !_visible;
    _looking = false;
    _look = Vec2(0.0f);
    return true;
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F2 && event.key.repeat == 0) {
    _panelVisible = !_panelVisible;
    return true;
  }
  if (!_visible && !_panelVisible) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  // A drag starts only outside ImGui's windows, but the release below ends it wherever the pointer
  // is.
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_RIGHT && !io.WantCaptureMouse)
    _looking = true;
  if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_RIGHT) _looking = false;
  if (event.type == SDL_MOUSEMOTION && _looking) {
    _look += Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
    return true;
  }
  // ImGui refreshes these capture flags in NewFrame, so they reflect the last frame drawn.
  return (IsMouseEvent(event) && io.WantCaptureMouse) || (IsKeyEvent(event) && io.WantCaptureKeyboard);
}

void DeveloperUi::Draw() {
  if (!_visible && !_panelVisible) return;
  // Both backends prepare their input and GL objects before ImGui::NewFrame; the handlers may
  // issue widgets only between that call and Render.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (_visible) OnDraw();
  if (_panelVisible) OnPanelDraw();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace ragduel::engine::platform
