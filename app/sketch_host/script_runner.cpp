// The statements of the host program's script.
#include "app/sketch_host/script_runner.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/sketch_host/key_names.h"
#include "host/comkit/create_instance.h"
#include "host/control/input_routing.h"
#include "platform/com/progid.h"
#include "platform/win32/hooks.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/timer.h"
#include "platform/win32/window.h"

namespace sketch_host {
namespace {

// Runs script statements one at a time. Execute finds the verb in the table, checks the word count
// against its entry and calls the handler, which can then index its required words without
// checking. A handler answers with an empty string for success or with the error text. Mouse
// handlers get a view pixel from PointOf or PointAt, update leftDown_ or rightDown_ and then call
// SendMouse, which reads those flags; key handlers go through PressKey. Finish ends the commands
// and lets what they posted be handled.
constexpr const char* kRunUsage = "run PROGID [ARGUMENT], run {CLSID} [ARGUMENT] or run \"PROG ID\" [ARGUMENT]";

bool ParseNumber(const std::string& text, double* value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, *value);
  // The whole text must be used up, so "5mm" fails. The parser also accepts "inf" and "nan", which
  // the finite check turns away.
  return error == std::errc() && stop == end && std::isfinite(*value);
}


// A pref statement's value: true/false, a whole number, a number with a
// point or an exponent, or a text (quoted when it holds blanks). Truth values
// are stored as the system stores them, true as 1.
std::string ParsePrefValue(const std::string& text, VARIANT* value) {
  // The order of the tests decides the type: 12 becomes a whole number, 12.0 and 1e3 become reals,
  // and "12" in quotes becomes a text because the quotes stop both number parsers.
  long long whole = 0;
  double real = 0;
  if (text == "true" || text == "false") {
    value->vt = VT_BOOL;
    value->boolVal = text == "true" ? 1 : 0;
  } else if (ParseWholeNumber(text, &whole)) {
    // The stored type holds 32 bits, so 5000000000 is refused here rather than cut down by the
    // cast.
    if (whole < std::numeric_limits<LONG>::min() || whole > std::numeric_limits<LONG>::max()) {
      return "a whole number must fit 32 bits";
    }
    value->vt = VT_I4;
    value->lVal = static_cast<LONG>(whole);
  } else if (text.find_first_of(".eE") != std::string::npos && ParseNumber(text, &real)) {
    value->vt = VT_R8;
    value->dblVal = real;
  } else {
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    if (!quoted && text.find_first_of(" \t\"") != std::string::npos) return "a text with blanks or quotes must be quoted";
    value->vt = VT_BSTR;
    // The string is allocated here and belongs to the caller's VARIANT, which has to be cleared
    // after use.
    value->bstrVal = platform::BstrFromUtf8(quoted ? text.substr(1, text.size() - 2) : text);
    if (value->bstrVal == nullptr) return "out of memory";
  }
  return {};
}

// Key data of a key message: repeat count 1, bit 30 previous state, bit 31 up.
LPARAM KeyData(bool down) { return down ? 1 : static_cast<LPARAM>(0xC0000001u); }

}  // namespace

// Accepts a minus sign but no plus sign, blanks or trailing characters. An empty text or a number
// too large for the type fails and leaves *value as it was.
bool ParseWholeNumber(const std::string& text, long long* value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc() && stop == end;
}

// Steps over count words and the blanks behind them, and returns the remainder with its inner
// blanks intact, which the split words have lost. For "12 a  b" and a count of 1, the position
// stops at 2, the next non-blank is at 3, and the result is "a  b". If the text has no more than
// count words, the result is empty.
std::string AfterWords(const std::string& rest, std::size_t count) {
  std::size_t position = 0;
  for (std::size_t i = 0; i < count && position != std::string::npos; ++i) {
    position = rest.find_first_not_of(" \t", position);
    position = position == std::string::npos ? position : rest.find_first_of(" \t", position);
  }
  if (position == std::string::npos) return {};
  const std::size_t first = rest.find_first_not_of(" \t", position);
  return first == std::string::npos ? std::string() : rest.substr(first);
}

ScriptRunner::ScriptRunner(host::Application& application) : application_(application) {}

const std::map<std::string, ScriptRunner::Verb>& ScriptRunner::Verbs() {
  // An entry holds the handler, the least and the greatest number of words, and the usage text
  // shown when the count is wrong. A trailing px is not counted, since the parser has removed it.
  // Handlers index words up to the least number without a check, so lowering that number means
  // changing the handler too.
  static const std::map<std::string, Verb> verbs = {
      {"view", {&ScriptRunner::View, 5, 5, "view W H SCALE X Y"}},
      {"run", {&ScriptRunner::Run, 1, 100000, kRunUsage}},
      {"move", {&ScriptRunner::Move, 2, 2, "move X Y [px]"}},
      {"down", {&ScriptRunner::Down, 2, 2, "down X Y [px]"}},
      {"up", {&ScriptRunner::Up, 2, 2, "up X Y [px]"}},
      {"click", {&ScriptRunner::Click, 2, 2, "click X Y [px]"}},
      {"rclick", {&ScriptRunner::RightClick, 2, 2, "rclick X Y [px]"}},
      {"dblclick", {&ScriptRunner::DoubleClick, 2, 2, "dblclick X Y [px]"}},
      {"drag", {&ScriptRunner::Drag, 4, 5, "drag X1 Y1 X2 Y2 [STEPS] [px]"}},
      {"stroke", {&ScriptRunner::Stroke, 4, 100000, "stroke X1 Y1 X2 Y2 ... [px]"}},
      {"key", {&ScriptRunner::Key, 1, 1, "key NAME"}},
      {"hold", {&ScriptRunner::Hold, 1, 1, "hold shift|ctrl|alt"}},
      {"release", {&ScriptRunner::Release, 1, 1, "release shift|ctrl|alt"}},
      {"wait", {&ScriptRunner::Wait, 1, 1, "wait MS"}},
      {"select", {&ScriptRunner::Select, 1, 100000, "select ID ..."}},
      {"deselect", {&ScriptRunner::Deselect, 0, 0, "deselect"}},
      {"pref", {&ScriptRunner::Pref, 4, 100000, "pref LEVEL SECTION KEY VALUE (LEVEL 0..3; SECTION - for level 2)"}},
      {"keyin", {&ScriptRunner::KeyIn, 2, 100000, "keyin FIELD VALUE (FIELD: a control id of the shown ribbon)"}},
      {"withdraw", {&ScriptRunner::Withdraw, 1, 1, "withdraw FIELD"}},
      {"press", {&ScriptRunner::Press, 1, 1, "press CONTROL (a button id of a shown ribbon)"}},
      {"choose", {&ScriptRunner::Choose, 2, 100000, "choose CONTROL VALUE (a list or combo box entry by its text, a colour button's R,G,B, a drop-down button's index)"}},
      {"candidate", {&ScriptRunner::Candidate, 1, 1, "candidate N (a button of the shown candidate bar, from 1)"}},
      {"import", {&ScriptRunner::Import, 1, 1, "import PATH (a .sat file)"}},
      {"export", {&ScriptRunner::Export, 1, 1, "export PATH (a .sat or .stl file)"}},
      {"feature", {&ScriptRunner::Feature, 2, 2, "feature TYPE PLANE (TYPE 1..9; PLANE top, front or right)"}},
      {"answer", {&ScriptRunner::Answer, 1, 1, "answer IDOK|IDCANCEL|IDYES|IDNO"}},
      {"popup", {&ScriptRunner::Popup, 1, 1, "popup COMMAND (the command id of an item of the next pop-up menu)"}},
      {"registry", {&ScriptRunner::Registry, 1, 100000, "registry KEY [NAME VALUE] (NAME - for the default value)"}},
      {"dialog", {&ScriptRunner::Dialog, 2, 100000, "dialog set CONTROL VALUE, dialog press OK|CANCEL|APPLY|BUTTON or dialog page N"}},
      {"menustate", {&ScriptRunner::MenuState, 2, 2, "menustate PROGID NAME"}},
      {"invoke", {&ScriptRunner::Invoke, 2, 100000, "invoke OBJECT MEMBER [ARG ...] [as NAME] or invoke OBJECT MEMBER = ARG"}},
  };
  return verbs;
}

std::string ScriptRunner::Execute(const Statement& statement) {
  // The table is a static that outlives the call, so the reference taken from it below stays
  // valid.
  const auto found = Verbs().find(statement.verb);
  if (found == Verbs().end()) return "unknown statement '" + statement.verb + "'";
  const Verb& verb = found->second;
  if (statement.words.size() < verb.minWords || statement.words.size() > verb.maxWords) {
    return std::string("expected: ") + verb.usage;
  }
  std::string error = (this->*verb.handler)(statement);
  // Only a statement that succeeded is followed by posted messages and then idle work, so the next
  // statement starts after the effects of this one.
  if (error.empty()) {
    platform::DispatchPostedMessages();
    application_.commands().Idle();
  }
  return error;
}

// Commands are ended first, so that messages posted while they end are still dispatched before the
// last idle call.
void ScriptRunner::Finish() {
  application_.commands().EndAll();
  platform::DispatchPostedMessages();
  application_.commands().Idle();
}

std::string ScriptRunner::View(const Statement& statement) {
  // The values follow the order of the words: width, height, scale, then the world x and y the far
  // corner is measured from.
  double values[5];
  for (std::size_t i = 0; i < 5; ++i) {
    if (!ParseNumber(statement.words[i], &values[i])) return "'" + statement.words[i] + "' is not a number";
  }
  const double largest = host::kLargestViewSide;
  // The floor comparison rejects fractions such as 640.5, and the upper limit keeps the later
  // casts to int in range.
  if (values[0] < 1 || values[1] < 1 || values[0] > largest || values[1] > largest ||
      values[0] != std::floor(values[0]) || values[1] != std::floor(values[1])) {
    return "the view size must be whole pixels from 1 to " + std::to_string(host::kLargestViewSide);
  }
  const double scale = values[2];
  // Written as a negation so that a NaN would fail as well; isnormal also turns away denormal and
  // infinite values.
  if (!(scale > 0) || !std::isnormal(scale)) {
    return "the scale must be a positive number of world units per pixel, neither zero nor denormal";
  }
  // Each pixel must show a world point of its own, and the far corner a finite one.
  const double right = values[3] + values[0] * scale;
  const double top = values[4] + values[1] * scale;
  if (!std::isfinite(right) || !std::isfinite(top)) return "the view reaches beyond the largest world coordinate";
  // A double near 1e16 has steps of 2, so a scale of 0.5 added there changes nothing and
  // neighbouring pixels would share one world point.
  if (values[3] + scale == values[3] || values[4] + scale == values[4]) {
    return "the scale is too small for a pixel to show its own world point at this position";
  }
  application_.view().SetGeometry(host::ViewWindow{static_cast<int>(values[0]), static_cast<int>(values[1]),
                                                   scale, values[3], values[4]});
  return {};
}

std::string ScriptRunner::Run(const Statement& statement) {
  // The words are split again from rest, because statement.words breaks a quoted name at its
  // blanks. That is also why the table allows so many words and the real limit of two is checked
  // here.
  std::vector<std::string> words;
  if (const std::string error = SplitQuotedWords(statement.rest, &words); !error.empty()) return error;
  if (words.empty() || words.size() > 2) return std::string("expected: ") + kRunUsage;
  const bool quoted = words[0].size() >= 2 && words[0].front() == '"';
  // The splitter guarantees the closing quote, so cutting one character from each end is enough.
  const std::string name = quoted ? words[0].substr(1, words[0].size() - 2) : words[0];
  CLSID clsid;
  std::string progId = name;
  if (auto parsed = ParseGuid(name)) {
    clsid = *parsed;
    // A class given by identifier gets its display name in the command string, so both ways of
    // naming it build that string alike.
    progId = host::ClassDisplayName(clsid);
  } else {
    const std::u16string wide = platform::Utf8ToUtf16(name);
    if (FAILED(CLSIDFromProgID(wide.c_str(), &clsid))) {
      return "no class is registered as '" + name + "' (a name shared by two classes is run by class identifier)";
    }
  }
  // The argument follows a slash: run "My Tool" fast gives My Tool/fast. Quotes around the
  // argument stay in place.
  const std::string commandString = words.size() > 1 ? progId + "/" + words[1] : progId;
  // Only a failed start is an error of the statement.
  const HRESULT result = application_.commands().Run(clsid, commandString);
  if (FAILED(result)) return "the command '" + name + "' could not be started: " + ResultText(result);
  return {};
}

std::string ScriptRunner::PointOf(const Statement& statement, POINT* pixel) const {
  return PointAt(statement.words[0], statement.words[1], statement.pixels, pixel);
}

// Reads two coordinates as view pixels or, without px, as world coordinates that the view
// converts. *pixel is meaningful only when the returned text is empty.
std::string ScriptRunner::PointAt(const std::string& xText, const std::string& yText, bool pixels,
                                  POINT* pixel) const {
  double x = 0;
  double y = 0;
  if (!ParseNumber(xText, &x)) return "'" + xText + "' is not a number";
  if (!ParseNumber(yText, &y)) return "'" + yText + "' is not a number";
  if (pixels) {
    // A mouse message carries each coordinate in 16 bits, so a larger value would wrap round to
    // another position. The check comes before rounding, which keeps the conversion to an integer
    // in range.
    if (std::fabs(x) > 32767 || std::fabs(y) > 32767) return "a pixel position must lie within -32767..32767";
    *pixel = POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
    return {};
  }
  *pixel = application_.view().ToPixel(x, y);
  // World points meet the same 16-bit limit, but only after conversion, because it depends on the
  // view's scale and position.
  if (std::abs(pixel->x) > 32767 || std::abs(pixel->y) > 32767) return "the point lies too far outside the view";
  return {};
}

// Buttons come from the runner's own flags and modifiers from the key state, where a negative
// value means the key is down. A caller has to update its button flag before sending: a press
// message includes its own button, a release message does not.
WPARAM ScriptRunner::MouseFlags() const {
  WPARAM flags = 0;
  if (leftDown_) flags |= MK_LBUTTON;
  if (rightDown_) flags |= MK_RBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
  return flags;
}

void ScriptRunner::SendMouse(UINT message, POINT pixel) {
  HWND window = application_.view().window();
  POINT screen = pixel;
  ClientToScreen(window, &screen);
  // The cursor is moved first, so a handler that asks for the cursor position finds the place the
  // message names.
  SetCursorPos(screen.x, screen.y);
  // A window is asked for its cursor before it gets the mouse message, with the hit-test code and
  // the message that caused it.
  SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
  // The cast through SHORT keeps negative positions: -5 is packed as 0xFFFB, which the receiver
  // reads back as -5.
  SendMessage(window, message, MouseFlags(),
              MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(pixel.x)), static_cast<WORD>(static_cast<SHORT>(pixel.y))));
}

std::string ScriptRunner::Move(const Statement& statement) {
  POINT pixel;
  std::string error = PointOf(statement, &pixel);
  if (error.empty()) SendMouse(WM_MOUSEMOVE, pixel);
  return error;
}

// The button stays down for the statements that follow, so moves sent after this carry its flag
// until an up.
std::string ScriptRunner::Down(const Statement& statement) {
  POINT pixel;
  std::string error = PointOf(statement, &pixel);
  if (!error.empty()) return error;
  leftDown_ = true;
  SendMouse(WM_LBUTTONDOWN, pixel);
  return {};
}

std::string ScriptRunner::Up(const Statement& statement) {
  POINT pixel;
  std::string error = PointOf(statement, &pixel);
  if (!error.empty()) return error;
  leftDown_ = false;
  SendMouse(WM_LBUTTONUP, pixel);
  return {};
}

std::string ScriptRunner::Click(const Statement& statement) {
  // Down and Up each convert the point, so a world point is mapped afresh for the release if
  // handling the press changed the view. A bad point stops at Down and no release is sent.
  std::string error = Down(statement);
  return error.empty() ? Up(statement) : error;
}

std::string ScriptRunner::RightClick(const Statement& statement) {
  POINT pixel;
  std::string error = PointOf(statement, &pixel);
  if (!error.empty()) return error;
  rightDown_ = true;
  SendMouse(WM_RBUTTONDOWN, pixel);
  rightDown_ = false;
  SendMouse(WM_RBUTTONUP, pixel);
  return {};
}

void ScriptRunner::PressKey(int virtualKey, bool down) {
  // The key state is set before anyone sees the key, so hooks and handlers that query it find the
  // new state. It stays set even when a hook takes the key.
  platform::SetKeyDown(virtualKey, down);
  const WPARAM key = static_cast<WPARAM>(virtualKey);
  // The keyboard hooks see the key first; a hook that takes it ends it there.
  if (platform::FeedKeyboardHooks(key, KeyData(down))) return;
  // Without a focus window the view receives the key.
  HWND target = GetFocus() != nullptr ? GetFocus() : application_.view().window();
  // A focused ribbon field's section sees the key first (navigation, its command).
  DeliverInput(target, down ? WM_KEYDOWN : WM_KEYUP, key, KeyData(down));
}

std::string ScriptRunner::Key(const Statement& statement) {
  const auto key = VirtualKeyOf(statement.words[0]);
  if (!key) return "unknown key '" + statement.words[0] + "'";
  PressKey(*key, true);
  // A letter or digit also reaches the focus as its character, as a message
  // loop translates keys.
  const std::string& name = statement.words[0];
  // The focus is asked for only now, because handling the key press may have moved it or taken it
  // away.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) != 0 && GetFocus() != nullptr) {
    const bool shifted = GetKeyState(VK_SHIFT) < 0;
    // The key code of a letter equals its capital: for a the code is 0x41, sent as 0x61 without
    // shift and as 0x41 with it.
    const int character = shifted ? *key : std::tolower(*key);
    DeliverInput(GetFocus(), WM_CHAR, static_cast<WPARAM>(character), 1);
  }
  // What the press and the character posted is handled while the key is still down.
  platform::DispatchPostedMessages();
  PressKey(*key, false);
  return {};
}

std::string ScriptRunner::Hold(const Statement& statement) {
  const auto key = ModifierKeyOf(statement.words[0]);
  if (!key) return "only shift, ctrl or alt can be held";
  // A key that is already down is not pressed again, so a repeated hold sends nothing; Release
  // tests the opposite state in the same way.
  if (GetKeyState(*key) >= 0) PressKey(*key, true);
  return {};
}

std::string ScriptRunner::Release(const Statement& statement) {
  const auto key = ModifierKeyOf(statement.words[0]);
  if (!key) return "only shift, ctrl or alt can be released";
  if (GetKeyState(*key) < 0) PressKey(*key, false);
  return {};
}

std::string ScriptRunner::Wait(const Statement& statement) {
  long long milliseconds = 0;
  // The upper limit is 24 hours, and the range check makes the cast to an unsigned DWORD lossless.
  if (!ParseWholeNumber(statement.words[0], &milliseconds) || milliseconds < 0 || milliseconds > 86'400'000) {
    return "wait takes whole milliseconds from 0 to 86400000";
  }
  platform::AdvanceClock(static_cast<DWORD>(milliseconds));
  return {};
}

std::string ScriptRunner::Select(const Statement& statement) {
  // All ids are resolved before the selection is touched, so one bad id leaves the earlier
  // selection as it was.
  std::vector<IUnknown*> chosen;
  for (const std::string& word : statement.words) {
    long long id = 0;
    if (!ParseWholeNumber(word, &id) || id < 1) return "'" + word + "' is not an element id";
    // An id above the int range counts as not found; casting it would wrap it to the id of some
    // other element.
    IUnknown* element = id <= 0x7FFFFFFF ? application_.document().FindElement(static_cast<int>(id)) : nullptr;
    if (element == nullptr) return "no element has the id " + word;
    chosen.push_back(element);
  }
  host::SelectSet& selectSet = application_.view().selectSet();
  // Clearing and adding go into one callback, so the commands are told of a single change. It
  // captures locals by reference and must therefore run before this method returns.
  application_.commands().ChangeSelection([&selectSet, &chosen] {
    selectSet.RemoveAll();
    for (IUnknown* element : chosen) selectSet.Add(element);
  });
  return {};
}

std::string ScriptRunner::Deselect(const Statement&) {
  host::SelectSet& selectSet = application_.view().selectSet();
  application_.commands().ChangeSelection([&selectSet] { selectSet.RemoveAll(); });
  return {};
}

std::string ScriptRunner::Pref(const Statement& statement) {
  long long level = 0;
  if (!ParseWholeNumber(statement.words[0], &level) || level < 0 || level > 3) return "the level must be 0, 1, 2 or 3";
  VARIANT value{};
  // The value is everything after the level, section and key, so a quoted text keeps its blanks.
  // It is parsed before a store is opened, and a bad value changes nothing.
  if (std::string error = ParsePrefValue(AfterWords(statement.rest, 3), &value); !error.empty()) return error;
  // Level 2 is the document's own set, which has no sections.
  host::PreferenceValues& values =
      level == 2 ? application_.document().preferenceSet().values()
                 : application_.preferences()
                       .stores[level == 3 ? 2 : static_cast<std::size_t>(level)]
                       ->Open(platform::Utf8ToUtf16(statement.words[1]))
                       ->values();
  const HRESULT result = values.Set(platform::Utf8ToUtf16(statement.words[2]), value);
  // Frees the string a text value allocated, whether or not Set succeeded; for the number types
  // there is nothing to free.
  VariantClear(&value);
  return SUCCEEDED(result) ? std::string() : "the value could not be stored: " + ResultText(result);
}

}  // namespace sketch_host
