/*
 * Runs a parsed script against the game, one action after another, from the frame loop. PreFrame
 * keeps the position in the script and calls Step for the current action; Step answers true once
 * the action has ended, and a failure counts as ended with the error text set. Touch actions only
 * queue events on the scripted pointer source, which PreFrame delivers at the end of the frame.
 * Log and event waits share cursors that move forward past each match, and repeat blocks work by
 * jumping back to their opener until LeaveBlock finds the event.
 */
#include "app/ScriptPlayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/GameScope.h"
#include "app/Startup.h"
#include "cameras/CamerasController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/uikit/InputField.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "persistence/DatabaseManager.h"
#include "settings/SettingsManager.h"
#include "ui/UiElementTypes.h"
#include "ui/UiManager.h"

namespace ragduel::app {

namespace {

using engine::GameObject;
using engine::Vec2;

// One finger id serves all touch actions, so a touch has to be lifted before the next one begins.
constexpr int Finger = 0;
constexpr double StickReachSeconds = 0.1;  // a thumb pushes a stick to its rim this fast
// The cap also bounds a repeat block made of instant actions only: the clock is read once a frame,
// so the block's timeout could not be reached inside this loop.
constexpr int MaxActionsPerFrame = 64;     // instant actions in a row still leave the frame

// Empty parts are dropped: "Player//Hand.R/" gives "Player" and "Hand.R", and a path of slashes
// alone gives no parts.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream text(path);
  for (std::string part; std::getline(text, part, '/');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Searches depth first: everything below one child is tried before its next sibling. An inactive
// object or one about to be destroyed is skipped together with all that is below it.
GameObject* FindBelow(GameObject& object, const std::string& name) {
  for (engine::Transform* child : object.GetTransform().Children()) {
    GameObject& each = child->GetGameObject();
    if (!each.ActiveInHierarchy() || each.IsDestroyPending()) continue;
    if (each.Name() == name) return &each;
    if (GameObject* found = FindBelow(each, name)) return found;
  }
  return nullptr;
}

// A stream prints 10 as "10 s", where std::to_string would give "10.000000".
std::string Seconds(double seconds) {
  std::ostringstream text;
  text << seconds << " s";
  return text.str();
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Application& application, PlayScript script)
    : _application(application), _script(std::move(script)) {
  application.AddSystem(*this);
}

ScriptPlayer::~ScriptPlayer() { _application.RemoveSystem(*this); }

void ScriptPlayer::PreFrame() {
  if (!_finished) {
    const double now = engine::Time::Now();
    for (int step = 0; step < MaxActionsPerFrame && _next < _script.actions.size(); ++step) {
      // A negative start time marks an action that has not begun. The block's event is looked for
      // only at this point, so it never cuts off an action that is already running.
      if (_actionStarted < 0.0) {
        if (_block && LeaveBlock(now)) continue;
        // LeaveBlock reports a timeout through the error text, not its return value, so it must be
        // checked before the action starts.
        if (Failed()) break;
        _actionStarted = now;
        _actionFrames = 0;
      }
      const ScriptAction& action = _script.actions[_next];
      const bool ended = Step(action, now - _actionStarted);
      // Counted after Step, so an action sees 0 in its first frame; Touch and ShowScreen do their
      // setup on that value.
      ++_actionFrames;
      // A failed action also returns true, so the error is tested separately; otherwise the script
      // would go on past it.
      if (!ended || Failed()) break;
      _next = _jump.value_or(_next + 1);
      _jump.reset();
      _actionStarted = -1.0;
      // A finger that was just lifted is delivered on its own: a touch that followed in the same
      // frame would read as the same finger still held.
      if (action.verb == ScriptVerb::Tap || action.verb == ScriptVerb::Drag || action.verb == ScriptVerb::Stick) break;
    }
    // A script with no actions ends here too, in its first frame.
    if (Failed() || _next >= _script.actions.size()) {
      _finished = true;
      _application.RequestQuit();
    }
  }
  // Stands outside the test for a finished script, so a lift queued by the last action still
  // reaches the game.
  _fingers->Deliver(engine::Time::Now());
}

namespace {

// What the script reaches in the running game.
struct Game {
  engine::Application& application;

  // Looked up at each call and not kept, because the scope can be absent early in the run; callers
  // have to handle null.
  engine::di::Container* Container() const {
    GameScope* scope = FindGameScope(application.Scenes());
    return scope ? scope->Container() : nullptr;
  }
  std::shared_ptr<ui::UiManager> Ui() const {
    engine::di::Container* container = Container();
    return container ? container->TryResolve<ui::UiManager>() : nullptr;
  }
  // The shown element of exactly that class, active.
  GameObject* Screen(const std::string& className) const {
    // Null stands alike for an unknown class, a UI manager that is not up yet, an element that is
    // not there and one that is inactive.
    const auto type = ui::UiElementTypes::Find(className);
    auto manager = Ui();
    ui::UiElement* element = type && manager ? manager->GetUiElement<ui::UiElement>(*type) : nullptr;
    return element && element->GetGameObject().ActiveInHierarchy() ? &element->GetGameObject() : nullptr;
  }
  GameObject* Root(const std::string& name) const {
    const engine::SceneManager& scenes = application.Scenes();
    std::vector<engine::Scene*> all = scenes.LoadedScenes();
    if (engine::Scene* survivors = scenes.SurvivorsScene()) all.push_back(survivors);
    // The survivors scene was added last, so an active root of the same name in a loaded scene is
    // found first.
    for (engine::Scene* scene : all)
      for (GameObject* root : scene->RootObjects())
        if (root->Name() == name && root->ActiveInHierarchy()) return root;
    return nullptr;
  }
  GameObject* Element(const std::string& path) const {
    const std::vector<std::string> parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    // A shown screen of that class is preferred to a root object of the same name.
    GameObject* at = Screen(parts.front());
    std::size_t below = 1;
    // A root's own name may hold slashes (a fighter's bones are "Player/Hand.R"): the longest
    // leading parts that name a root win.
    for (std::size_t count = parts.size(); !at && count > 0; --count) {
      // For "Player/Hand.R/Right Weapon/Axe 1" the names of four and then three parts are tried
      // without a match, then "Player/Hand.R" is found with count 2. The search below it therefore
      // starts at part 2, "Right Weapon".
      std::string name = parts.front();
      for (std::size_t i = 1; i < count; ++i) name += "/" + parts[i];
      at = Root(name);
      below = count;
    }
    for (std::size_t i = below; at && i < parts.size(); ++i) at = FindBelow(*at, parts[i]);
    return at;
  }
  // The camera positions of the active scene (the lobby's), or none.
  cameras::CamerasController* Cameras() const {
    const engine::Scene* active = application.Scenes().ActiveScene();
    return active ? active->FindObjectOfType<cameras::CamerasController>() : nullptr;
  }
  std::string ActiveSceneName() const {
    const engine::Scene* active = application.Scenes().ActiveScene();
    return active ? active->Name() : std::string("(none)");
  }
};

}  // namespace

// Returns true, meaning "ended", so that Step and its helpers can pass the result straight on.
// PreFrame tells failure from success by the error text.
bool ScriptPlayer::Fail(const ScriptAction& action, const std::string& what) {
  _error = _script.file + ":" + std::to_string(action.line) + ": " + ScriptVerbName(action.verb) + ": " + what;
  return true;
}

// The condition is tested before the time, so one that comes true in the very frame the timeout is
// reached still passes. The text in `what` is followed by " within 10 s", which is why some
// callers end it with a comma.
bool ScriptPlayer::Wait(const ScriptAction& action, double elapsed, bool done, const std::string& what) {
  if (done) return true;
  if (elapsed >= action.timeout) return Fail(action, what + " within " + Seconds(action.timeout));
  return false;
}

// Called once a frame while the action lasts. Waits hold no state of their own here: they look at
// the game again each time and compare the elapsed time with their limit.
bool ScriptPlayer::Step(const ScriptAction& action, double elapsed) {
  const Game game{_application};
  switch (action.verb) {
    case ScriptVerb::Wait:
      return elapsed >= action.seconds;
    case ScriptVerb::WaitScreen:
      return Wait(action, elapsed, game.Screen(action.text) != nullptr, action.text + " was not shown");
    case ScriptVerb::WaitNoScreen:
      return Wait(action, elapsed, game.Screen(action.text) == nullptr, action.text + " was still shown");
    case ScriptVerb::WaitScene:
      return Wait(action, elapsed, game.ActiveSceneName() == action.text,
                  "the active scene was " + game.ActiveSceneName() + ", not " + action.text + ",");
    case ScriptVerb::WaitElement:
      return Wait(action, elapsed, game.Element(action.text) != nullptr, action.text + " did not appear");
    case ScriptVerb::WaitText: {
      GameObject* element = game.Element(action.text);
      const engine::uikit::Text* text = element ? element->GetComponent<engine::uikit::Text>() : nullptr;
      // The element's own text wins; only without one is the first text below it used.
      if (element && !text) {
        const auto below = element->GetComponentsInChildren<engine::uikit::Text>();
        if (!below.empty()) text = below.front();
      }
      const std::string shown = text ? "\"" + text->GetText() + "\"" : std::string("nothing");
      return Wait(action, elapsed, text && text->GetText() == action.expected,
                  action.text + " showed " + shown + ", not \"" + action.expected + "\",");
    }
    case ScriptVerb::WaitLog: {
      const std::vector<engine::LogLine> lines = _log.Lines();
      // The cursor moves only on a match. A match at index 7 sets it to 8, so later searches also
      // pass over the lines before 7 that did not match; without a match the same lines are
      // searched again next frame.
      for (std::size_t i = _logCursor; i < lines.size(); ++i)
        if (lines[i].text.find(action.text) != std::string::npos) {
          _logCursor = i + 1;
          return true;
        }
      return Wait(action, elapsed, false, "no log line with \"" + action.text + "\"");
    }
    case ScriptVerb::WaitEvent:
      return Wait(action, elapsed, TakeEvent(action.text), "no analytics event \"" + action.text + "\"");
    case ScriptVerb::RepeatUntilEvent:
      // Each round comes through here again. The start time is set only when the block is entered,
      // so the timeout covers all rounds together.
      if (!_block) {
        _block = _next;
        _blockStarted = engine::Time::Now();
      }
      return true;
    case ScriptVerb::EndRepeat:
      // PreFrame advances _next after Step returns, so the jump is left in _jump for it to apply.
      _jump = action.partner;
      return true;
    case ScriptVerb::Tap:
    case ScriptVerb::Drag:
    case ScriptVerb::Stick:
      return Touch(action, elapsed);
    case ScriptVerb::Type: {
      GameObject* element = game.Element(action.text);
      auto* field = element ? element->GetComponent<engine::uikit::InputField>() : nullptr;
      if (!field) return Fail(action, element ? action.text + " is not a text field" : "there is no " + action.text);
      if (!field->IsInteractable()) return Fail(action, action.text + " does not take input now");
      field->ActivateInputField();
      field->SetText(action.typed);
      field->DeactivateInputField();
      return true;
    }
    case ScriptVerb::AssertText: {
      GameObject* element = game.Element(action.text);
      if (!element) return Fail(action, "there is no " + action.text);
      std::string shown;
      // A label is read only when the element has no text field of its own.
      if (const auto* field = element->GetComponent<engine::uikit::InputField>())
        shown = field->GetText();
      else if (const auto* label = element->GetComponentInChildren<engine::uikit::Text>())
        shown = label->GetText();
      else
        return Fail(action, action.text + " shows no text");
      if (shown != action.typed) return Fail(action, action.text + " shows \"" + shown + "\", expected \"" + action.typed + "\"");
      return true;
    }
    case ScriptVerb::ShowScreen:
      return ShowScreen(action, elapsed);
    case ScriptVerb::AssertSetting:
      return AssertSetting(action);
    case ScriptVerb::Screenshot: {
      if (!_screenshot) return Fail(action, "there is no window to take it from (run without --headless)");
      if (engine::Status written = _screenshot(action.text); !written) return Fail(action, written.ErrorMessage());
      return true;
    }
    case ScriptVerb::AssertSave: {
      engine::di::Container* container = game.Container();
      auto database = container ? container->TryResolve<persistence::DatabaseManager>() : nullptr;
      if (!database) return Fail(action, "the game has not started");
      // The key is checked for being plain first, so the database is never asked about any other
      // kind.
      if (!persistence::DatabaseManager::IsPlainKey(action.text) || !database->Contain(action.text))
        return Fail(action, "nothing is saved under \"" + action.text + "\"");
      // These arguments make the parser return a discarded value for bad text instead of throwing.
      const auto saved = nlohmann::json::parse(database->Provide(action.text), nullptr, false);
      if (saved.is_discarded()) return Fail(action, "the save \"" + action.text + "\" is not JSON");
      // This constructor, like the parse of the expected value below, throws on malformed text, so
      // both strings must be well formed when the action runs.
      const nlohmann::json::json_pointer pointer(action.pointer);
      if (!saved.contains(pointer))
        return Fail(action, "the save \"" + action.text + "\" has nothing at " + action.pointer);
      const auto expected = nlohmann::json::parse(action.expected);
      // Values are compared, not text: spacing and the order of members do not matter, and 1
      // equals 1.0.
      if (saved.at(pointer) != expected)
        return Fail(action,
                    action.text + action.pointer + " is " + saved.at(pointer).dump() + ", expected " + expected.dump());
      return true;
    }
    case ScriptVerb::AssertScene:
      if (game.ActiveSceneName() != action.text)
        return Fail(action, "the active scene is " + game.ActiveSceneName() + ", not " + action.text);
      return true;
    case ScriptVerb::AssertScreen:
      return game.Screen(action.text) ? true : Fail(action, action.text + " is not shown");
    case ScriptVerb::AssertNoScreen:
      return game.Screen(action.text) ? Fail(action, action.text + " is shown") : true;
    case ScriptVerb::AssertCamera: {
      const cameras::CamerasController* positions = game.Cameras();
      if (!positions) return Fail(action, game.ActiveSceneName() + " has no camera positions");
      // An id that does not exist gets its own message, apart from a camera that is merely
      // somewhere else.
      if (!positions->Find(action.text)) return Fail(action, "there is no camera position \"" + action.text + "\"");
      const std::string current = positions->CurrentCameraId();
      if (current != action.text)
        return Fail(action, "the camera is at " + (current.empty() ? std::string("none") : current) + ", not " +
                                action.text);
      return true;
    }
  }
  return true;
}

// The file is read from its start at each call, and lines before the cursor are counted but not
// parsed. A missing file reads as no lines. A last line that is only half written fails to parse
// and is tried again next time, since the cursor moves only on a match.
bool ScriptPlayer::TakeEvent(const std::string& name) {
  engine::di::Container* container = Game{_application}.Container();
  auto directory = container ? container->TryResolve<engine::DataDirectory>() : nullptr;
  if (!directory) return false;
  std::ifstream file(directory->path / "analytics.jsonl");
  std::size_t index = 0;
  for (std::string line; std::getline(file, line); ++index) {
    if (index < _eventCursor) continue;
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("name", std::string()) == name) {
      _eventCursor = index + 1;
      return true;
    }
  }
  return false;
}

// Needs _block to be set. With the opener at index 2 and its end-repeat at 5, the event sets _next
// to 6. It is looked for before the timeout is tested, so an event found at the last moment still
// ends the block well.
bool ScriptPlayer::LeaveBlock(double now) {
  const ScriptAction& opener = _script.actions[*_block];
  if (TakeEvent(opener.text)) {
    _next = opener.partner + 1;
    _block.reset();
    return true;
  }
  if (now - _blockStarted >= opener.timeout)
    Fail(opener, "no analytics event \"" + opener.text + "\" within " + Seconds(opener.timeout));
  return false;
}

bool ScriptPlayer::ShowScreen(const ScriptAction& action, double elapsed) {
  const Game game{_application};
  // A task left from an earlier show-screen would otherwise pass for this one's, and the new
  // screen would not be asked for.
  if (_actionFrames == 0) _show.reset();
  // Asked once, as soon as the UI manager is up; the task is kept until the next show.
  if (!_show)
    if (auto manager = game.Ui()) _show = manager->ShowUiElement<ui::UiElement>(ui::UiElementTypes::Find(action.text));
  // What ends the action is the screen being active, not the task being done.
  return Wait(action, elapsed, game.Screen(action.text) != nullptr, action.text + " was not shown");
}

bool ScriptPlayer::AssertSetting(const ScriptAction& action) {
  engine::di::Container* container = Game{_application}.Container();
  auto settings = container ? container->TryResolve<settings::SettingsManager>() : nullptr;
  if (!settings) return Fail(action, "the game has not started");
  // The live settings go through their JSON form so that they can be looked up by the names used
  // there.
  const auto current = nlohmann::json::parse(settings::WriteSettings(settings->Current()));
  if (!current.contains(action.text)) {
    std::string known;
    for (const auto& [name, value] : current.items()) known += (known.empty() ? "" : ", ") + name;
    return Fail(action, "there is no setting \"" + action.text + "\" (known: " + known + ")");
  }
  const auto expected = nlohmann::json::parse(action.expected);
  if (current.at(action.text) != expected)
    return Fail(action, action.text + " is " + current.at(action.text).dump() + ", expected " + expected.dump());
  return true;
}

// The first frame fixes both end points and puts the finger down; later frames move it and finally
// lift it. The points are not worked out again, so an element that moves meanwhile is not
// followed.
bool ScriptPlayer::Touch(const ScriptAction& action, double elapsed) {
  if (_actionFrames == 0) {
    if (action.point) {
      _touchStart = *action.point;
      // With screen points a drag's vector is the end point itself; with a path, below, it is an
      // offset from the element's centre.
      _touchEnd = action.verb == ScriptVerb::Drag ? action.vector : _touchStart;
    } else {
      GameObject* element = Game{_application}.Element(action.text);
      const auto* rect = element ? element->GetComponent<engine::uikit::RectTransform>() : nullptr;
      if (!rect) return Fail(action, element ? action.text + " is not a UI element" : "there is no " + action.text);
      const engine::render::Rect area = rect->ScreenRect();
      _touchStart = area.Center();
      if (action.verb == ScriptVerb::Stick) {
        // Direction y is up; screen y grows downwards.
        const float radius = 0.5f * std::min(area.width, area.height);
        // On an element of 200 by 100 the radius is 50, so direction (0, 1) ends 50 above the
        // centre.
        _touchEnd = _touchStart + Vec2(action.vector.x, -action.vector.y) * radius;
      } else {
        _touchEnd = _touchStart + (action.verb == ScriptVerb::Drag ? action.vector : Vec2(0.0f));
      }
    }
    _fingers->Down(Finger, _touchStart);
    // Even a tap goes on to a second frame, so down and up are never delivered together.
    return false;
  }
  if (action.verb == ScriptVerb::Tap) {
    _fingers->Up(Finger, _touchStart);
    return true;
  }
  const double travel = action.verb == ScriptVerb::Stick ? StickReachSeconds : action.seconds;
  // A drag of 0.3 s is half way at 0.15 s. One of 0 s goes straight to its end, which also avoids
  // dividing by zero.
  const double along = travel > 0.0 ? std::min(1.0, elapsed / travel) : 1.0;
  _fingers->Move(Finger, glm::mix(_touchStart, _touchEnd, static_cast<float>(along)));
  // A stick held for less than its push time, say 0.02 s, still lasts 0.1 s, so it reaches its
  // full deflection before it is lifted.
  const double lasts =
      action.verb == ScriptVerb::Stick ? std::max<double>(action.seconds, StickReachSeconds) : action.seconds;
  if (elapsed < lasts) return false;
  // By now `along` is 1, so the move queued just above has already brought the finger to this
  // point.
  _fingers->Up(Finger, _touchEnd);
  return true;
}

}  // namespace ragduel::app
