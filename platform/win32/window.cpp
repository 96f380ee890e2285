// The window table: classes, window records and message delivery. Records
// are reached only through the table, so a stale handle is never followed;
// a record destroyed during its own procedure waits until the call returns.
#include "platform/win32/window.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/cursor.h"
#include "platform/win32/gdi.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/scroll_bars.h"
#include "platform/win32/timer.h"

// Keeps window classes and live windows in one shared table, where a handle is the address of its
// record and is looked up before use. CreateWindowEx copies the class's procedure into a new
// record, links it to its parent and sends the first messages. SendMessage calls the procedure at
// once, and DefWindowProc answers for windows without one; PostMessage only queues until
// DispatchPostedMessages runs. DestroyWindow sends WM_DESTROY, destroys the children, clears what
// other modules hold for the handle and then retires the record. The record counts the calls
// running in it, which decides when it can be freed.
struct WindowRecord {
  std::string className;
  // Null is allowed: CallWindowProc then goes to DefWindowProc.
  WNDPROC procedure = nullptr;
  HCURSOR classCursor = nullptr;
  HINSTANCE instance = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  POINT origin;  // in the parent's client area (the screen for top-level windows)
  SIZE size;
  HWND parent = nullptr;
  // In the order they were attached, which is the order GetWindow and EnumChildWindows follow.
  // Holds live handles only, since Unlink runs before a record is retired.
  std::vector<HWND> children;
  INT_PTR id = 0;
  LONG_PTR userData = 0;
  UINT check = BST_UNCHECKED;
  // One flag for the whole window; no damaged area is kept.
  bool paintPending = false;
  // SendMessage calls now inside the procedure, nested ones included. Above 0 the record must not
  // be freed.
  int activeCalls = 0;
  // Set while DestroyWindow is at work. The window is still live and still gets messages, but
  // cannot be destroyed twice or be given new children by CreateWindowEx.
  bool destroying = false;
};

namespace {

// The name pointers in info refer to the strings beside it, so an entry must stay where it is in
// memory; a std::map never moves its elements.
struct RegisteredClass {
  WNDCLASS info;
  std::string name;
  std::string menuName;
  // Live windows of the class; UnregisterClass refuses while it is above 0.
  int windows = 0;
};

struct PostedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The simulated screen the desktop window covers.
constexpr SIZE kScreenSize{1920, 1080};

// A record is owned by live or by awaitingReturn, and the handles elsewhere in the table are plain
// references. The desktop is in live but not in topLevel.
struct WindowTable {
  std::map<std::string, RegisteredClass> classes;  // by folded name
  // Rehashing moves the owning pointers but not the records, so handles keep their value.
  std::unordered_map<HWND, std::unique_ptr<WindowRecord>> live;
  std::vector<std::unique_ptr<WindowRecord>> awaitingReturn;  // destroyed inside their own procedure
  std::vector<HWND> topLevel;
  std::deque<PostedMessage> posted;
  HWND desktop = nullptr;
};

WindowTable& Table() {
  static WindowTable table;
  return table;
}

// Lowers ASCII letters only, so "Edit" and "EDIT" share a key. Null becomes the empty name, which
// RegisterClass refuses, so looking it up finds no class.
std::string Fold(const char* name) {
  std::string folded(name != nullptr ? name : "");
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// Turns a handle into its record without reading through it. Null is never a key, so it gives null
// like any unknown handle.
WindowRecord* Find(HWND window) {
  auto& live = Table().live;
  const auto found = live.find(window);
  return found != live.end() ? found->second.get() : nullptr;
}

// A record without a live parent belongs to the top-level list. The result is the list itself, so
// edits to it take effect.
std::vector<HWND>& SiblingsOf(const WindowRecord& record) {
  WindowRecord* parent = Find(record.parent);
  return parent != nullptr ? parent->children : Table().topLevel;
}

// Finds the list through record.parent, so it has to run before that field changes and while the
// parent is still live.
void Unlink(HWND window, const WindowRecord& record) {
  std::vector<HWND>& siblings = SiblingsOf(record);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
}

// The last step of destruction: the record leaves the table, and is freed
// now or when the procedure running for it returns.
void Retire(HWND window) {
  // The window must be live, as the iterator is used unchecked. DestroyWindow ensures it: its
  // destroying flag turns nested calls away, so a window is retired once.
  WindowTable& table = Table();
  const auto found = table.live.find(window);
  // Ownership moves to this local, so the record is freed at the closing brace unless it is parked
  // below.
  std::unique_ptr<WindowRecord> record = std::move(found->second);
  table.live.erase(found);
  const auto cls = table.classes.find(Fold(record->className.c_str()));
  if (cls != table.classes.end()) --cls->second.windows;
  // A child can still be listed here when its own WM_DESTROY destroyed this window: the nested
  // DestroyWindow for that child was refused. Clearing its parent keeps it from naming a window
  // that is gone.
  for (const HWND child : record->children) {
    if (WindowRecord* orphan = Find(child)) orphan->parent = nullptr;
  }
  // Left in the queue, these could reach a later window whose record happens to get the same
  // address.
  std::erase_if(table.posted, [window](const PostedMessage& message) { return message.window == window; });
  // SendMessage still has to lower activeCalls in this record once the procedure returns.
  if (record->activeCalls > 0) table.awaitingReturn.push_back(std::move(record));
}

// Drops the parked record that SendMessage found to be gone from the table and no longer in use.
// Compares addresses only, and does nothing if the record is not waiting.
void ReleaseAfterCall(WindowRecord* record) {
  auto& waiting = Table().awaitingReturn;
  std::erase_if(waiting, [record](const std::unique_ptr<WindowRecord>& entry) { return entry.get() == record; });
}

// Adds up the origins along the parent chain: a child at (10, 20) in a top-level window at (100,
// 50) is at (110, 70) on the screen. The chain must have no loop, which SetParent sees to.
POINT ScreenOrigin(const WindowRecord& record) {
  POINT origin = record.origin;
  for (const WindowRecord* parent = Find(record.parent); parent != nullptr; parent = Find(parent->parent)) {
    origin.x += parent->origin.x;
    origin.y += parent->origin.y;
  }
  return origin;
}

// Moves and resizes, then tells the window what changed.
void Place(HWND window, WindowRecord& record, POINT origin, SIZE size, bool repaint) {
  // Both comparisons come before the fields are overwritten, and the new values are stored before
  // any message, so a handler that asks for the rectangle gets the new one.
  const bool moved = origin != record.origin;
  const bool resized = size != record.size;
  record.origin = origin;
  record.size = size;
  if (repaint && (moved || resized)) record.paintPending = true;
  if (resized) {
    SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
  }
  // The WM_SIZE handler may have destroyed the window, so from here only locals are used, not
  // record. SendMessage ignores a handle that is gone.
  if (moved) {
    SendMessage(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  }
}

// Copies as much of the text as fits in size-1 bytes, never half a character.
int CopyText(const std::string& text, char* buffer, int size) {
  // Nothing is written here, not even the terminator. With size 1 the code below writes just the
  // terminator.
  if (buffer == nullptr || size <= 0) return 0;
  std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
  // A UTF-8 continuation byte at the cut means a character would be split, so the cut moves back
  // to its lead byte. For the bytes 61 C3 A9 and size 3, count starts at 2, text[2] is A9, count
  // drops to 1, and only 61 is copied.
  if (count < text.size()) {
    while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
  }
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

}  // namespace

// Returns 0 for a missing or empty name and for one already registered in any letter case; the
// first registration stays untouched.
ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpszClassName[0] == '\0') {
    return 0;
  }
  auto& classes = Table().classes;
  const std::string key = Fold(windowClass->lpszClassName);
  if (classes.contains(key)) return 0;
  RegisteredClass& entry = classes[key];
  entry.info = *windowClass;
  entry.name = windowClass->lpszClassName;
  entry.menuName = windowClass->lpszMenuName != nullptr ? windowClass->lpszMenuName : "";
  // The copied info still points at the caller's strings, which may not outlive the call, so both
  // pointers are turned to the entry's own copies.
  entry.info.lpszClassName = entry.name.c_str();
  entry.info.lpszMenuName = windowClass->lpszMenuName != nullptr ? entry.menuName.c_str() : nullptr;
  // Atoms of classes count up from the first value above the system's own.
  static ATOM nextAtom = 0xC000;
  // Holds at 0xFFFF instead of wrapping to 0, which would read as failure. The atom is not stored:
  // classes are found by name only.
  return nextAtom < 0xFFFF ? nextAtom++ : nextAtom;
}

// The instance is ignored, as classes are shared by the whole table. An unknown class and one with
// live windows both give FALSE.
BOOL UnregisterClass(const char* className, HINSTANCE) {
  auto& classes = Table().classes;
  const auto found = classes.find(Fold(className));
  if (found == classes.end() || found->second.windows > 0) return FALSE;
  classes.erase(found);
  return TRUE;
}

// The name pointers handed out refer to the table's entry and are valid until the class is
// unregistered.
BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* windowClass) {
  auto& classes = Table().classes;
  const auto found = classes.find(Fold(className));
  if (found == classes.end() || windowClass == nullptr) return FALSE;
  *windowClass = found->second.info;
  return TRUE;
}

// Gives the spelling used at registration, not the one passed to CreateWindowEx.
int GetClassName(HWND window, char* buffer, int size) {
  const WindowRecord* record = Find(window);
  return record != nullptr ? CopyText(record->className, buffer, size) : 0;
}

// Null means an unknown class, a parent that is gone or being destroyed, a WM_CREATE answered with
// -1, or a window that was destroyed during its first messages.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                    int height, HWND parent, INT_PTR id, HINSTANCE instance, void* param) {
  WindowTable& table = Table();
  const auto cls = table.classes.find(Fold(className));
  if (cls == table.classes.end()) return nullptr;
  // A window placed on the desktop is kept as top-level, with a null parent.
  if (parent == table.desktop) parent = nullptr;
  WindowRecord* parentRecord = Find(parent);
  if (parent != nullptr && (parentRecord == nullptr || parentRecord->destroying)) return nullptr;

  auto record = std::make_unique<WindowRecord>();
  record->className = cls->second.name;
  record->procedure = cls->second.info.lpfnWndProc;
  record->classCursor = cls->second.info.hCursor;
  record->instance = instance;
  record->style = style;
  record->exStyle = exStyle;
  record->text = text != nullptr ? text : "";
  record->origin = POINT{x, y};
  record->size = SIZE{width, height};
  record->parent = parent;
  record->id = id;
  // The address is taken before the owning pointer moves into the table; the move does not change
  // it.
  const HWND window = record.get();
  table.live.emplace(window, std::move(record));
  // Counted and linked before WM_CREATE, so the handler already has a working handle and can
  // create children in it or even destroy it.
  ++cls->second.windows;
  (parentRecord != nullptr ? parentRecord->children : table.topLevel).push_back(window);

  // Lives on this stack frame, so a handler must not keep the pointer it gets in lParam.
  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = id;
  create.hwndParent = parent;
  create.cx = width;
  create.cy = height;
  create.x = x;
  create.y = y;
  create.style = static_cast<LONG>(style);
  create.lpszName = text;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  // An answer of -1 vetoes the window. It is then taken down the usual way, so its procedure also
  // sees WM_DESTROY.
  if (SendMessage(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  if (!IsWindow(window)) return nullptr;
  SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
  SendMessage(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  return IsWindow(window) ? window : nullptr;
}

// Works from the parent down for messages and from the children up for removal: a window hears
// WM_DESTROY before its children do, but leaves the table after them.
BOOL DestroyWindow(HWND window) {
  WindowRecord* record = Find(window);
  if (record == nullptr || record->destroying || window == Table().desktop) return FALSE;
  // Set before the message, so a handler that calls DestroyWindow on the same window gets FALSE
  // instead of recursing.
  record->destroying = true;
  SendMessage(window, WM_DESTROY, 0, 0);
  // A child's WM_DESTROY may destroy its siblings: go by a copy and skip
  // the ones already gone.
  const std::vector<HWND> children = record->children;
  // Each destroyed child also unlinks itself from record->children, which would upset a loop over
  // that list.
  for (const HWND child : children) DestroyWindow(child);
  // Other modules key their state by handle, so it is cleared while the handle is still valid. A
  // timer left behind would go on firing for a dead window.
  platform::ForgetWindowInput(window);
  platform::KillTimersOf(window);
  platform::ForgetWindowRaster(window);
  platform::ForgetWindowScrollBars(window);
  // Unlink reads the record, and Retire may free it, so Retire comes last.
  Unlink(window, *record);
  Retire(window);
  return TRUE;
}

BOOL IsWindow(HWND window) { return Find(window) != nullptr ? TRUE : FALSE; }

// Text and check state change only here, so a procedure that answers WM_SETTEXT or BM_SETCHECK
// itself leaves the record's own values as they were.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return 0;
  switch (message) {
    case WM_SETTEXT:
      record->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      return TRUE;
    case WM_GETTEXT:
      return CopyText(record->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(record->text.size());
    case BM_GETCHECK:
      return record->check;
    case BM_SETCHECK:
      record->check = static_cast<UINT>(wParam);
      return 0;
    case WM_CLOSE:
      // The record may be freed by this call, so nothing after it touches record.
      DestroyWindow(window);
      return 0;
    case WM_SETCURSOR:
      // The parent is asked first, and its default handling asks its own parent, so the outermost
      // window decides first. A non-zero answer ends the search.
      if (record->parent != nullptr && SendMessage(record->parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
      // The low word of lParam is the hit-test result; the class cursor applies to the client area
      // only.
      if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT && record->classCursor != nullptr) {
        SetCursor(record->classCursor);
        return TRUE;
      }
      return FALSE;
    default:
      return 0;
  }
}

// A replaced procedure saved from SetWindowLongPtr may be null, and passing it here still reaches
// the default handling. Calls made this way are not counted in activeCalls.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure != nullptr ? procedure(window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}

// Runs the procedure before returning and gives back its answer. A handle that is gone gives 0, so
// callers can send again after a handler may have destroyed the window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return 0;
  // Keeps the record alive through the call, even if the procedure destroys its own window.
  ++record->activeCalls;
  const LRESULT result = CallWindowProc(record->procedure, window, message, wParam, lParam);
  // Only the outermost call frees. If a nested message destroys the window, the count goes from 2
  // to 1 on the inner return and nothing happens; the outer return reaches 0, finds the record
  // gone from the table and releases it.
  if (--record->activeCalls == 0 && Find(window) != record) ReleaseAfterCall(record);
  return result;
}

// TRUE means queued, not handled. A pointer in wParam or lParam must stay valid until the message
// is dispatched.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Find(window) == nullptr) return FALSE;
  Table().posted.push_back(PostedMessage{window, message, wParam, lParam});
  return TRUE;
}

// Takes the oldest message that matches, never waits and calls no procedure. Null matches every
// window, and a first and last of 0 match every message.
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  if (message == nullptr) return FALSE;
  auto& posted = Table().posted;
  const auto found = std::find_if(posted.begin(), posted.end(), [&](const PostedMessage& each) {
    return (window == nullptr || each.window == window) &&
           ((first == 0 && last == 0) || (each.message >= first && each.message <= last));
  });
  if (found == posted.end()) return FALSE;
  *message = MSG{found->window, found->message, found->wParam, found->lParam, 0, POINT{}};
  // Without PM_REMOVE the message stays queued and the next call finds it again.
  if ((remove & PM_REMOVE) != 0) posted.erase(found);
  return TRUE;
}

HWND GetParent(HWND window) {
  const WindowRecord* record = Find(window);
  return record != nullptr ? record->parent : nullptr;
}

// Null means failure, but also success for a window that was top-level. The origin is kept as it
// is, so a window at (10, 10) lands at (10, 10) in its new parent.
HWND SetParent(HWND window, HWND parent) {
  WindowRecord* record = Find(window);
  if (parent == Table().desktop) parent = nullptr;
  WindowRecord* parentRecord = Find(parent);
  if (record == nullptr || (parent != nullptr && parentRecord == nullptr) || window == Table().desktop) return nullptr;
  // Either case would close a loop in the parent chain, and the walks up that chain would never
  // end.
  if (parent == window || IsChild(window, parent)) return nullptr;
  const HWND previous = record->parent;
  // Has to come before parent changes, or the old list would keep the handle.
  Unlink(window, *record);
  record->parent = parent;
  (parentRecord != nullptr ? parentRecord->children : Table().topLevel).push_back(window);
  return previous;
}

// True at any depth, but a window is not its own child. Without the first check a null parent
// would match every top-level window.
BOOL IsChild(HWND parent, HWND window) {
  if (Find(parent) == nullptr) return FALSE;
  for (const WindowRecord* record = Find(window); record != nullptr; record = Find(record->parent)) {
    if (record->parent == parent) return TRUE;
  }
  return FALSE;
}

HWND GetWindow(HWND window, UINT relation) {
  const WindowRecord* record = Find(window);
  if (record == nullptr) return nullptr;
  if (relation == GW_CHILD) return record->children.empty() ? nullptr : record->children.front();
  // Records keep no owner.
  if (relation == GW_OWNER) return nullptr;
  // The order is that of attachment, not of stacking; SetWindowPos does not change it.
  const std::vector<HWND>& siblings = SiblingsOf(*record);
  const auto at = std::find(siblings.begin(), siblings.end(), window);
  if (at == siblings.end()) return nullptr;  // the desktop has no siblings
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return at + 1 < siblings.end() ? *(at + 1) : nullptr;
    case GW_HWNDPREV:
      return at != siblings.begin() ? *(at - 1) : nullptr;
    default:
      return nullptr;
  }
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM context) {
  const WindowRecord* record = Find(parent);
  if (record == nullptr || callback == nullptr) return FALSE;
  // Collected first, so callbacks that create or destroy windows do not
  // disturb the walk.
  std::vector<HWND> descendants;
  // Used as a stack, hence the reversed order. With children A and B, where A holds A1 and A2,
  // pending goes from B, A to B, A2, A1, so the visit runs A, A1, A2, B.
  std::vector<HWND> pending(record->children.rbegin(), record->children.rend());
  while (!pending.empty()) {
    const HWND next = pending.back();
    pending.pop_back();
    descendants.push_back(next);
    if (const WindowRecord* child = Find(next)) pending.insert(pending.end(), child->children.rbegin(), child->children.rend());
  }
  for (const HWND child : descendants) {
    // An earlier callback may have destroyed this window. A callback that returns 0 ends the walk,
    // and the result is still TRUE.
    if (IsWindow(child) && !callback(child, context)) break;
  }
  return TRUE;
}

// Made on first request, without a registered class or a procedure, so messages sent to it get the
// default handling.
HWND GetDesktopWindow() {
  WindowTable& table = Table();
  if (table.desktop == nullptr) {
    auto record = std::make_unique<WindowRecord>();
    record->className = "#32769";
    record->style = WS_VISIBLE;
    record->size = kScreenSize;
    table.desktop = record.get();
    table.live.emplace(table.desktop, std::move(record));
  }
  return table.desktop;
}

// Looks at direct children only; if two share an id, the one attached first wins.
HWND GetDlgItem(HWND dialog, int id) {
  const WindowRecord* record = Find(dialog);
  if (record == nullptr) return nullptr;
  for (const HWND child : record->children) {
    // Needs no null check, because child lists hold live handles only.
    if (Find(child)->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  const WindowRecord* record = Find(window);
  return record != nullptr ? static_cast<int>(record->id) : 0;
}

// A missing item gives a null handle, for which SendMessage returns 0.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  const HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) {
    // Leaves the caller an empty string rather than old buffer contents.
    CopyText("", buffer, size);
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, buffer, size));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  const HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return FALSE;
  SendMessage(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Goes through WM_SETTEXT so that the window's own procedure can act on the change; its answer
// decides the result.
BOOL SetWindowText(HWND window, const char* text) {
  if (Find(window) == nullptr) return FALSE;
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowText(HWND window, char* buffer, int size) {
  if (Find(window) == nullptr) {
    CopyText("", buffer, size);
    return 0;
  }
  // A negative size would turn into a huge unsigned wParam, so it is sent as 0 and CopyText then
  // writes nothing.
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(std::max(size, 0)),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) { return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)); }

std::string platform::WindowText(HWND window) {
  const int length = GetWindowTextLength(window);
  // One byte more than the text, for the terminator that CopyText writes; the resize below drops
  // it. A window that is gone has length 0 and gives an empty string.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Returns whether the window was disabled before the call, not whether the call worked.
BOOL EnableWindow(HWND window, BOOL enable) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return FALSE;
  const bool wasDisabled = (record->style & WS_DISABLED) != 0;
  // Already in the wanted state, so no WM_ENABLE is sent.
  if (wasDisabled == (enable == FALSE)) return wasDisabled ? TRUE : FALSE;
  record->style = enable ? (record->style & ~WS_DISABLED) : (record->style | WS_DISABLED);
  SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own flag only; a disabled parent does not count.
BOOL IsWindowEnabled(HWND window) {
  const WindowRecord* record = Find(window);
  return record != nullptr && (record->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// Returns whether the window was visible before. Every command but SW_HIDE simply shows it, and
// WM_SHOWWINDOW goes out only on a change.
BOOL ShowWindow(HWND window, int command) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return FALSE;
  const bool wasVisible = (record->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show != wasVisible) {
    record->style = show ? (record->style | WS_VISIBLE) : (record->style & ~WS_VISIBLE);
    SendMessage(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // A hidden window cannot keep the keyboard focus: its loser hears
    // WM_KILLFOCUS, so an edit being typed in reports that it was left.
    const HWND focus = GetFocus();
    if (!show && focus != nullptr && (focus == window || IsChild(window, focus))) SetFocus(nullptr);
  }
  return wasVisible ? TRUE : FALSE;
}

// One hidden ancestor is enough to make the window count as not visible, even with its own flag
// set.
BOOL IsWindowVisible(HWND window) {
  const WindowRecord* record = Find(window);
  if (record == nullptr) return FALSE;
  for (; record != nullptr; record = Find(record->parent)) {
    if ((record->style & WS_VISIBLE) == 0) return FALSE;
  }
  return TRUE;
}

// Right and bottom lie just past the window: origin (10, 20) with size 100 by 50 gives 10, 20,
// 110, 70.
BOOL GetWindowRect(HWND window, RECT* rect) {
  const WindowRecord* record = Find(window);
  if (record == nullptr || rect == nullptr) return FALSE;
  const POINT origin = ScreenOrigin(*record);
  *rect = RECT{origin.x, origin.y, origin.x + record->size.cx, origin.y + record->size.cy};
  return TRUE;
}

// The client area is the whole window, as no room is set aside for a border or title.
BOOL GetClientRect(HWND window, RECT* rect) {
  const WindowRecord* record = Find(window);
  if (record == nullptr || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, record->size.cx, record->size.cy};
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return FALSE;
  Place(window, *record, POINT{x, y}, SIZE{width, height}, repaint != FALSE);
  return TRUE;
}

// The second handle, for the stacking order, is ignored. Placement messages go out before the show
// or hide, and with both of those flags set the window ends hidden.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return FALSE;
  const POINT origin = (flags & SWP_NOMOVE) != 0 ? record->origin : POINT{x, y};
  const SIZE size = (flags & SWP_NOSIZE) != 0 ? record->size : SIZE{width, height};
  Place(window, *record, origin, size, (flags & SWP_NOREDRAW) == 0);
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(window, SW_SHOWNA);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  const WindowRecord* record = Find(window);
  if (record == nullptr || point == nullptr) return FALSE;
  const POINT origin = ScreenOrigin(*record);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

// The inverse of ClientToScreen for the same window position.
BOOL ScreenToClient(HWND window, POINT* point) {
  const WindowRecord* record = Find(window);
  if (record == nullptr || point == nullptr) return FALSE;
  const POINT origin = ScreenOrigin(*record);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return 0;
  // Read before the switch overwrites it. A result of 0 can be a previous value of 0, a window
  // that is gone or an unknown index.
  const LONG_PTR previous = GetWindowLongPtr(window, index);
  switch (index) {
    case GWLP_WNDPROC:
      // Takes effect with the next message; a call already running finishes in the old procedure.
      record->procedure = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE:
      record->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWLP_ID:
      record->id = value;
      break;
    case GWL_STYLE:
      // Stored as given: changing visibility or the disabled flag this way sends no message.
      record->style = static_cast<DWORD>(value);
      break;
    case GWL_EXSTYLE:
      record->exStyle = static_cast<DWORD>(value);
      break;
    case GWLP_USERDATA:
      record->userData = value;
      break;
    default:
      return 0;
  }
  return previous;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  const WindowRecord* record = Find(window);
  if (record == nullptr) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(record->instance);
    case GWLP_ID:
      return record->id;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(record->exStyle);
    case GWLP_USERDATA:
      return record->userData;
    default:
      return 0;
  }
}

// The rectangle is ignored and the whole window is marked. Several calls before an UpdateWindow
// lead to one WM_PAINT.
BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return FALSE;
  record->paintPending = true;
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return FALSE;
  record->paintPending = false;
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return FALSE;
  if (record->paintPending) {
    // Cleared before the message, so that an InvalidateRect made while painting stays pending for
    // the next UpdateWindow.
    record->paintPending = false;
    SendMessage(window, WM_PAINT, 0, 0);
  }
  return TRUE;
}

namespace platform {

// Runs until the queue is empty, including messages that handlers post meanwhile, so a handler
// that always posts another keeps it from returning.
int DispatchPostedMessages() {
  auto& posted = Table().posted;
  int delivered = 0;
  while (!posted.empty()) {
    const PostedMessage message = posted.front();
    // Removed before it is sent, so a handler that dispatches again does not get the same message
    // twice, and a window destroyed there can clear its entries from the queue.
    posted.pop_front();
    SendMessage(message.window, message.message, message.wParam, message.lParam);
    ++delivered;
  }
  return delivered;
}

bool IsPaintPending(HWND window) {
  const WindowRecord* record = Find(window);
  return record != nullptr && record->paintPending;
}

}  // namespace platform
