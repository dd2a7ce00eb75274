/*
 * Turns the text of a play script into a list of actions, one per line, and stops at the first
 * error with a message that names the file and line. Each line is split into words, its verb is
 * looked up in a table, and the verb's case checks the remaining words and stores them in the
 * action. Repeat blocks are then paired by their indexes in the list. Scene names and element
 * paths are taken as written, but screen classes are checked against the registered UI element
 * types, so those must be registered before a script is parsed.
 */
#include "app/PlayScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "engine/core/FileReading.h"
#include "ui/UiElementTypes.h"

namespace ragduel::app {

namespace {

// For a quoted word `start` is the offset of its opening quote, while `text` has the quotes and
// escapes removed.
struct Word {
  std::string text;
  std::size_t start = 0;  // offset in the line
};

// Read in both directions: the parser finds a verb by its text, ScriptVerbName finds the text by
// its verb. A verb without an entry cannot be written in a script.
constexpr std::pair<ScriptVerb, const char*> VerbNames[] = {
    {ScriptVerb::Wait, "wait"},
    {ScriptVerb::WaitScreen, "wait-screen"},
    {ScriptVerb::WaitNoScreen, "wait-no-screen"},
    {ScriptVerb::WaitScene, "wait-scene"},
    {ScriptVerb::WaitElement, "wait-element"},
    {ScriptVerb::WaitText, "wait-text"},
    {ScriptVerb::WaitLog, "wait-log"},
    {ScriptVerb::WaitEvent, "wait-event"},
    {ScriptVerb::RepeatUntilEvent, "repeat-until-event"},
    {ScriptVerb::EndRepeat, "end-repeat"},
    {ScriptVerb::Tap, "tap"},
    {ScriptVerb::Drag, "drag"},
    {ScriptVerb::Stick, "stick"},
    {ScriptVerb::Type, "type"},
    {ScriptVerb::AssertText, "assert-text"},
    {ScriptVerb::ShowScreen, "show-screen"},
    {ScriptVerb::Screenshot, "screenshot"},
    {ScriptVerb::AssertSave, "assert-save"},
    {ScriptVerb::AssertSetting, "assert-setting"},
    {ScriptVerb::AssertScene, "assert-scene"},
    {ScriptVerb::AssertScreen, "assert-screen"},
    {ScriptVerb::AssertNoScreen, "assert-no-screen"},
    {ScriptVerb::AssertCamera, "assert-camera"},
};

// Splits a line into words; quoted words keep their blanks. Returns an error text or "".
std::string Split(const std::string& line, std::vector<Word>& words) {
  std::size_t at = 0;
  while (at < line.size()) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for bytes of non-ASCII text.
    if (std::isspace(static_cast<unsigned char>(line[at]))) {
      ++at;
      continue;
    }
    Word word{{}, at};
    if (line[at] == '"') {
      ++at;
      bool closed = false;
      while (at < line.size()) {
        const char c = line[at++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) {
          word.text += line[at++];
          continue;
        }
        word.text += c;
      }
      if (!closed) return "a quoted word is not closed";
    } else {
      while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) word.text += line[at++];
    }
    words.push_back(std::move(word));
  }
  return {};
}

// The whole text must be a finite number: "1.5" passes, while "1.5s", "+1", "inf" and the empty
// text give nullopt. std::from_chars ignores the locale, so the decimal sign is always a point.
std::optional<float> Number(const std::string& text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Good for one line only: Parse appends to `_words` and does not clear it, so each line gets a new
// parser.
class LineParser {
 public:
  LineParser(std::string line, int number) : _line(std::move(line)), _number(number) {}

  // Fills `action`; returns an error text (without the file and line) or "".
  std::string Parse(ScriptAction& action) {
    if (std::string split = Split(_line, _words); !split.empty()) return split;
    action.line = _number;
    const std::string& verb = _words[0].text;
    const auto* found =
        std::find_if(std::begin(VerbNames), std::end(VerbNames), [&](const auto& each) { return verb == each.second; });
    if (found == std::end(VerbNames)) return "unknown action \"" + verb + "\" (see the README's script actions)";
    action.verb = found->first;
    // Set before the checks below, since Fail puts it in front of every message. It points into
    // the static table, so it stays valid.
    _verb = found->second;
    switch (action.verb) {
      case ScriptVerb::Wait:
        // All the checks run before First picks an error, so Seconds is called even when its word
        // is missing. Count stands first so that its message wins.
        return First({Count(1, 1, "SECONDS"), Seconds(1, action.seconds)});
      case ScriptVerb::WaitScreen:
      case ScriptVerb::WaitNoScreen:
      case ScriptVerb::ShowScreen:
        return First({Count(1, 2, "CLASS [TIMEOUT]"), ScreenClass(1, action.text), Timeout(2, action.timeout)});
      case ScriptVerb::WaitScene:
      case ScriptVerb::WaitElement:
      case ScriptVerb::WaitLog:
      case ScriptVerb::WaitEvent:
      case ScriptVerb::RepeatUntilEvent:
        // Returns at once instead of going through First, because the next line reads the word
        // without checking that it exists.
        if (std::string error = Count(1, 2, "TEXT [TIMEOUT]"); !error.empty()) return error;
        action.text = _words[1].text;
        return Timeout(2, action.timeout);
      case ScriptVerb::WaitText:
        if (std::string error = Count(2, 3, "PATH TEXT [TIMEOUT]"); !error.empty()) return error;
        action.text = _words[1].text;
        action.expected = _words[2].text;
        return Timeout(3, action.timeout);
      case ScriptVerb::Tap:
        return Target(action, 0);
      case ScriptVerb::Drag:
        return Target(action, 2);
      case ScriptVerb::Stick:
        if (std::string error = Count(4, 4, "PATH X Y SECONDS"); !error.empty()) return error;
        action.text = _words[1].text;
        // Each axis of the stick must lie from -1 to 1. Vector reads its two words unchecked,
        // which the count above makes possible.
        return First({Vector(2, action.vector, -1.0f, 1.0f), Seconds(4, action.seconds)});
      case ScriptVerb::Type:
      case ScriptVerb::AssertText:
        if (std::string error = Count(2, 2, "PATH TEXT"); !error.empty()) return error;
        action.text = _words[1].text;
        // The text to compare for assert-text lands in `typed`, unlike wait-text, which uses
        // `expected`.
        action.typed = _words[2].text;
        return {};
      case ScriptVerb::Screenshot:
      case ScriptVerb::AssertScene:
      case ScriptVerb::AssertCamera:
        if (std::string error = Count(1, 1, "one word"); !error.empty()) return error;
        action.text = _words[1].text;
        return {};
      case ScriptVerb::AssertScreen:
      case ScriptVerb::AssertNoScreen:
        return First({Count(1, 1, "CLASS"), ScreenClass(1, action.text)});
      case ScriptVerb::EndRepeat:
        return Count(0, 0, "nothing after it");
      case ScriptVerb::AssertSave:
        return Save(action);
      case ScriptVerb::AssertSetting:
        // There is no upper limit, because JSON may contain blanks: {"a": 1} is already two words.
        if (_words.size() < 3) return Fail("expected NAME JSON");
        action.text = _words[1].text;
        return Expected(action, 2);
    }
    return {};
  }

 private:
  // The first of several checks' errors (each check copes with missing words).
  static std::string First(std::initializer_list<std::string> errors) {
    for (const std::string& error : errors)
      if (!error.empty()) return error;
    return {};
  }
  std::string Fail(const std::string& what) const { return std::string(_verb) + ": " + what; }

  // Between `least` and `most` words after the verb.
  std::string Count(std::size_t least, std::size_t most, const char* form) const {
    const std::size_t given = _words.size() - 1;
    if (given < least || given > most) return Fail(std::string("expected ") + form);
    return {};
  }
  std::string Seconds(std::size_t index, float& out) const {
    // A missing word is no error and leaves `out` untouched. This is what makes trailing times
    // optional: the caller's value stands.
    if (index >= _words.size()) return {};
    auto value = Number(_words[index].text);
    if (!value || *value < 0.0f) return Fail("expected seconds (0 or more), got \"" + _words[index].text + "\"");
    out = *value;
    return {};
  }
  std::string Timeout(std::size_t index, float& out) const { return Seconds(index, out); }
  // Both words must exist, so callers check the count first. The bounds are inclusive.
  std::string Vector(std::size_t index, engine::Vec2& out, float low, float high) const {
    for (std::size_t i = 0; i < 2; ++i) {
      auto value = Number(_words[index + i].text);
      if (!value || *value < low || *value > high)
        return Fail("expected a number from " + Format(low) + " to " + Format(high) + ", got \"" +
                    _words[index + i].text + "\"");
      out[static_cast<int>(i)] = *value;
    }
    return {};
  }
  std::string ScreenClass(std::size_t index, std::string& out) const {
    if (index >= _words.size()) return {};
    out = _words[index].text;
    if (ui::UiElementTypes::Find(out)) return {};
    std::string known;
    for (const std::string& name : ui::UiElementTypes::Names()) known += (known.empty() ? "" : ", ") + name;
    return Fail("\"" + out + "\" is not a UI element class (known: " + known + ")");
  }
  // tap: X Y | PATH; drag: X1 Y1 X2 Y2 [SECONDS] | PATH DX DY [SECONDS]. `extra` is 2 for drag.
  std::string Target(ScriptAction& action, std::size_t extra) {
    const std::size_t given = _words.size() - 1;
    // Two leading numbers select the point form. "drag 100 200 300 400" starts at a point, "drag
    // Panel/Item 10 -20" at an element, and "tap 100" takes 100 as a path because no second number
    // follows.
    const bool atPoint = given >= 2 && Number(_words[1].text) && Number(_words[2].text);
    const constexpr float Far = 1e6f;
    if (atPoint) {
      // For tap exactly two words fit; for drag it is four, or five with the time.
      if (given != 2 + extra && !(extra && given == 3 + extra))
        return Fail(extra ? "expected X1 Y1 X2 Y2 [SECONDS] or PATH DX DY [SECONDS]" : "expected X Y or a PATH");
      engine::Vec2 point{0.0f};
      if (std::string error = Vector(1, point, -Far, Far); !error.empty()) return error;
      action.point = point;
      if (extra) {
        if (std::string error = Vector(3, action.vector, -Far, Far); !error.empty()) return error;
        // The default time, set first because Seconds changes it only when the optional word is
        // given.
        action.seconds = 0.3f;
        return Seconds(5, action.seconds);
      }
      return {};
    }
    // The path takes one word where a point takes two, so tap needs one word here and drag three
    // or four.
    if (given != 1 + extra && !(extra && given == 2 + extra))
      return Fail(extra ? "expected X1 Y1 X2 Y2 [SECONDS] or PATH DX DY [SECONDS]" : "expected X Y or a PATH");
    action.text = _words[1].text;
    if (extra) {
      if (std::string error = Vector(2, action.vector, -Far, Far); !error.empty()) return error;
      action.seconds = 0.3f;
      return Seconds(4, action.seconds);
    }
    return {};
  }
  std::string Save(ScriptAction& action) {
    if (_words.size() < 4) return Fail("expected KEY POINTER JSON");
    action.text = _words[1].text;
    action.pointer = _words[2].text;
    // The pointer is built only to test its syntax, so that a bad one, such as "member" without
    // its leading slash, is reported with its line before the script runs.
    try {
      (void)nlohmann::json::json_pointer(action.pointer);
    } catch (const nlohmann::json::exception&) {
      return Fail("\"" + action.pointer + "\" is not a JSON pointer (\"\" or \"/member/0\")");
    }
    return Expected(action, 3);
  }
  // The JSON value that ends the line, from word `index` on.
  std::string Expected(ScriptAction& action, std::size_t index) {
    // Taken from the raw line, not from the split words, because splitting strips the quotes: for
    // "a b" the word is a b, which is not JSON, while the raw text is a valid string.
    action.expected = _line.substr(_words[index].start);
    if (!nlohmann::json::accept(action.expected)) return Fail("expected a JSON value, got " + action.expected);
    return {};
  }
  static std::string Format(float value) {
    // A stream prints short forms, -1 rather than the -1.000000 of std::to_string.
    std::ostringstream text;
    text << value;
    return text.str();
  }

  std::string _line;
  int _number;
  std::vector<Word> _words;
  const char* _verb = "";
};

}  // namespace

const char* ScriptVerbName(ScriptVerb verb) {
  for (const auto& [each, name] : VerbNames)
    if (each == verb) return name;
  return "?";
}

engine::Result<PlayScript> ParsePlayScript(const std::string& text, const std::string& file) {
  PlayScript script{file, {}};
  std::istringstream lines(text);
  std::string line;
  std::optional<std::size_t> open;  // the repeat-until-event whose end-repeat is still to come
  const auto fail = [&](int number, const std::string& error) {
    return engine::Error{file + ":" + std::to_string(number) + ": " + error};
  };
  // Skipped lines are counted too, so the reported numbers match the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    // std::getline leaves the carriage return of Windows line ends, which would otherwise end up
    // in the raw JSON text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character after blanks; later in a line it belongs to
    // a word.
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptAction action;
    if (std::string error = LineParser(line, number).Parse(action); !error.empty())
      return fail(number, error);
    // The index this action will have once it is pushed below.
    const std::size_t index = script.actions.size();
    if (action.verb == ScriptVerb::RepeatUntilEvent) {
      if (open) return fail(number, "repeat-until-event: blocks do not nest (the one at line " +
                                        std::to_string(script.actions[*open].line) + " is still open)");
      open = index;
    } else if (action.verb == ScriptVerb::EndRepeat) {
      if (!open) return fail(number, "end-repeat: no repeat-until-event before it");
      // With the repeat at index 4, an end-repeat at index 5 has nothing between them.
      if (*open + 1 == index) return fail(number, "end-repeat: the block repeats nothing");
      // The two ends refer to each other by index, which stays valid while the vector grows; a
      // pointer would not.
      action.partner = *open;
      script.actions[*open].partner = index;
      open.reset();
    }
    script.actions.push_back(std::move(action));
  }
  // Reported at the line that opened the block, since the end of the file would say little about
  // which one it was.
  if (open)
    return fail(script.actions[*open].line, "repeat-until-event: no end-repeat after it");
  return script;
}

engine::Result<PlayScript> ReadPlayScript(const std::string& path) {
  auto text = engine::ReadFile(path);
  // A read error is passed on as it is, without a line number.
  if (!text) return text.GetError();
  return ParsePlayScript(text.Value(), path);
}

}  // namespace ragduel::app
