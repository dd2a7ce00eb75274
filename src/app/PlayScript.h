#pragma once
// PlayScript: the scripted player's text format (`ragduel --play-script FILE`), one action a line,
// run in order; each action starts when the one before it has ended. Blank lines and lines whose
// first non-blank character is '#' are skipped. Words are separated by blanks; a word with blanks
// is written in double quotes ("Duel HUD/Back Stick", with \" and \\ inside). Seconds are game
// seconds of the run's clock (simulated headless, real in a window); TIMEOUT defaults to 10.
//
//   wait SECONDS                     let the game run
//   wait-screen CLASS [TIMEOUT]      until a UI element of that class (LoadingScreen) is shown
//   wait-no-screen CLASS [TIMEOUT]   until none is shown
//   wait-scene NAME [TIMEOUT]        until the active scene is NAME
//   wait-element PATH [TIMEOUT]      until the element PATH exists and is active
//   wait-text PATH TEXT [TIMEOUT]    until the text shown by the element PATH (its own Text or the
//                                    first one below it) is TEXT
//   wait-log TEXT [TIMEOUT]          until a log line containing TEXT is written after the line the
//                                    previous wait-log found (so each line is found once)
//   wait-event NAME [TIMEOUT]        until an analytics event NAME is written (analytics.jsonl),
//                                    after the one the previous wait-event found
//   repeat-until-event NAME [TIMEOUT]
//   end-repeat                       the actions between them run round after round until an
//                                    analytics event NAME is written (after the one the previous
//                                    wait-event found), looked for before each action of the
//                                    block, so the block ends at the first action after it; no
//                                    such event within TIMEOUT fails. Blocks do not nest
//   tap X Y | tap PATH               finger down and up (one frame apart) at a screen point (pixels,
//                                    top-left origin, y down) or at the centre of an element
//   drag X1 Y1 X2 Y2 [SECONDS]       finger down at the first point, moved evenly to the second
//   drag PATH DX DY [SECONDS]        over SECONDS (default 0.3), then lifted
//   stick PATH X Y SECONDS           finger down at the element's centre, pushed to direction
//                                    (X right, Y up, each -1..1) times half the element's smaller
//                                    side, held for SECONDS, then lifted
//   type PATH TEXT                   the text field PATH takes TEXT as one finished edit: focused,
//                                    its text replaced, Enter ("" empties it)
//   assert-text PATH TEXT            the element's text (a text field's, else a label's) is TEXT
//   show-screen CLASS [TIMEOUT]      shows a screen of that class through the UI manager, as the
//                                    flow that owns it would, and waits until it is shown
//   screenshot FILE                  the last rendered frame as PNG (needs a window)
//   assert-save KEY POINTER JSON     the saved document KEY, at the JSON pointer POINTER ("" is the
//                                    whole document), equals the JSON value (the rest of the line)
//   assert-setting NAME JSON         the player's setting NAME (a member of settings.json) in the
//                                    running game equals the JSON value (the rest of the line)
//   assert-scene NAME                the active scene is NAME
//   assert-screen CLASS | assert-no-screen CLASS
//
// PATH names an element by its objects' names: its first part is a shown UI element's class
// ("VictoryScreen") or the name of a root object ("Duel HUD"); each further part is the first
// active object of that name below the previous one, at any depth ("VictoryScreen/RewardButton").
// A root's name may hold slashes ("Player/Hand.R", a fighter's bone): the longest leading parts
// that name a root are taken ("Player/Hand.R/Right Weapon/Axe 1").
// A failed wait or assertion stops the run with "FILE:LINE: ..." and exit code 1.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace ragduel::app {

enum class ScriptVerb {
  Wait,
  WaitScreen,
  WaitNoScreen,
  WaitScene,
  WaitElement,
  WaitText,
  WaitLog,
  WaitEvent,
  RepeatUntilEvent,
  EndRepeat,
  Tap,
  Drag,
  Stick,
  Type,
  AssertText,
  ShowScreen,
  Screenshot,
  AssertSave,
  AssertSetting,
  AssertScene,
  AssertScreen,
  AssertNoScreen,
  AssertCamera,
};

struct ScriptAction {
  int line = 0;  // 1-based, in the script file
  ScriptVerb verb = ScriptVerb::Wait;
  std::string text;                   // class, scene name, path, log text, event, file, save key or setting
  std::string typed;                  // type, assert-text: the text
  std::optional<engine::Vec2> point;  // tap and drag at screen points (else `text` is a path)
  engine::Vec2 vector{0.0f};          // drag: end point or offset; stick: direction
  float seconds = 0.0f;               // wait, drag, stick
  float timeout = 10.0f;              // waits
  std::string pointer;                // assert-save: the JSON pointer
  std::string expected;               // assert-save, assert-setting: the JSON value, as written; wait-text: the text
  std::size_t partner = 0;            // repeat-until-event: its end-repeat's index; end-repeat: its opener's
};

struct PlayScript {
  std::string file;  // as errors name it
  std::vector<ScriptAction> actions;
};

// Parses a script; an error names the file and line: "run.script:4: tap: expected X Y or a PATH".
engine::Result<PlayScript> ParsePlayScript(const std::string& text, const std::string& file);
engine::Result<PlayScript> ReadPlayScript(const std::string& path);

const char* ScriptVerbName(ScriptVerb verb);

}  // namespace ragduel::app
