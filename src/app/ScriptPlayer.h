#pragma once
// ScriptPlayer: plays a PlayScript against the running game (a frame system; see PlayScript.h
// for the actions). Its fingers are a ScriptedPointerSource that the game reads as its pointer
// source; each frame's input step first advances the script, then delivers what it queued. When
// the last action has ended, or one fails, it asks the application to quit; Failed() and
// ErrorText() ("FILE:LINE: ...") say how it went.
//
// Waits and timeouts run on Time::Now(): the simulated clock headless (a script repeats exactly)
// and the real clock in a window.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/PlayScript.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/platform/ScriptedPointerSource.h"

namespace ragduel::ui {
class UiElement;
}

namespace ragduel::app {

class ScriptPlayer final : public engine::IFrameSystem {
 public:
  // Writes the last rendered frame to a file; empty: no window to take one from.
  using Screenshot = std::function<engine::Status(const std::string& file)>;

  // `application` must outlive the player, which adds itself as a frame system.
  ScriptPlayer(engine::Application& application, PlayScript script);
  ~ScriptPlayer() override;
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // The game's pointer source while the script runs.
  const std::shared_ptr<engine::platform::ScriptedPointerSource>& Fingers() const { return _fingers; }
  void SetScreenshot(Screenshot screenshot) { _screenshot = std::move(screenshot); }

  void PreFrame() override;

  bool Finished() const { return _finished; }
  bool Failed() const { return !_error.empty(); }
  const std::string& ErrorText() const { return _error; }

 private:
  // Works on the current action; true when it has ended (successfully or not).
  bool Step(const ScriptAction& action, double elapsed);
  bool Wait(const ScriptAction& action, double elapsed, bool done, const std::string& what);
  bool Fail(const ScriptAction& action, const std::string& what);
  bool Touch(const ScriptAction& action, double elapsed);
  bool ShowScreen(const ScriptAction& action, double elapsed);
  bool AssertSetting(const ScriptAction& action);
  // Inside a repeat block, before each of its actions: the block's event ends it (true), its
  // timeout fails the run.
  bool LeaveBlock(double now);
  // Whether an analytics event `name` was written after the last one found; moves past it.
  bool TakeEvent(const std::string& name);

  engine::Application& _application;
  PlayScript _script;
  std::shared_ptr<engine::platform::ScriptedPointerSource> _fingers =
      std::make_shared<engine::platform::ScriptedPointerSource>();
  engine::LogCapture _log{true};  // the run's lines still reach standard error
  Screenshot _screenshot;
  std::size_t _next = 0;         // index of the current action
  double _actionStarted = -1.0;  // Time::Now() when the current action began; < 0: not begun
  int _actionFrames = 0;         // frames the current action has run
  engine::Vec2 _touchStart{0.0f};
  engine::Vec2 _touchEnd{0.0f};
  std::optional<engine::Task<std::shared_ptr<ui::UiElement>>> _show;  // show-screen's, while it runs
  std::size_t _logCursor = 0;    // lines before this index were seen by an earlier wait-log
  std::size_t _eventCursor = 0;  // analytics lines before this one were seen by an earlier wait-event
  std::optional<std::size_t> _block;  // the repeat-until-event whose block runs
  double _blockStarted = 0.0;         // Time::Now() when it began
  std::optional<std::size_t> _jump;   // set by end-repeat: the action to go on with
  bool _finished = false;
  std::string _error;
};

}  // namespace ragduel::app
