// Headless pop-up menus: menus made from resource records, the choice queue,
// and the trace of what a tracked menu shows.
#include "platform/win32/menus.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/trace.h"
#include "platform/win32/errors.h"
#include "platform/win32/messages.h"
#include "platform/win32/resource_set.h"
#include "platform/win32/resources.h"
#include "platform/win32/window.h"

// A menu handle is the address of its record. A loaded menu is owned through LoadedMenus, a
// submenu by its parent's record.
struct MenuRecord {
  std::string path;  // "8002", "8002/5", ...
  std::vector<platform::MenuItem> items;  // this menu's own copy: checks and greying change it
  std::vector<std::unique_ptr<MenuRecord>> submenus;  // one per item, null for plain items
};

namespace {

// Top-level menus only. The pointers own their records: LoadMenu releases them into this set and
// DestroyMenu deletes them.
std::set<const MenuRecord*>& LoadedMenus() {
  static std::set<const MenuRecord*> menus;
  return menus;
}

// Every menu and submenu handle that is valid now.
std::set<const MenuRecord*>& LiveHandles() {
  static std::set<const MenuRecord*> handles;
  return handles;
}

// First in, first out; tracking a valid menu uses up at most one entry.
std::deque<UINT>& Choices() {
  static std::deque<UINT> choices;
  return choices;
}

// Builds the whole tree depth first. The item at index 5 of menu "8002" gets the path "8002/5",
// counting separators and plain items too.
std::unique_ptr<MenuRecord> MakeMenu(std::string path, const std::vector<platform::MenuItem>& items) {
  auto menu = std::make_unique<MenuRecord>();
  menu->path = std::move(path);
  menu->items = items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Plain items push a null so that submenus[i] always belongs to items[i]; ItemOf and
    // GetSubMenu index by that.
    menu->submenus.push_back(items[i].popup ? MakeMenu(menu->path + "/" + std::to_string(i), items[i].items) : nullptr);
  }
  LiveHandles().insert(menu.get());
  return menu;
}

// Has to run while the tree still exists, since it walks the submenus. Afterwards a submenu handle
// kept by a caller is refused as well.
void Forget(const MenuRecord& menu) {
  LiveHandles().erase(&menu);
  for (const auto& submenu : menu.submenus) {
    if (submenu) Forget(*submenu);
  }
}

// Looks the address up without following it, so it can be asked about a handle whose menu is
// already destroyed.
bool IsLive(HMENU menu) { return menu != nullptr && LiveHandles().contains(menu); }

std::string ItemLine(const platform::MenuItem& item) {
  std::string line = item.popup ? std::string("submenu") : std::to_string(item.id);
  if (item.checked) line += " checked";
  if (item.grayed) line += " grayed";
  return line;
}

// Looks at this menu's own items only, unlike ItemOf: a command that sits in a nested submenu is
// not offered until that submenu is tracked itself.
bool OffersEnabled(const MenuRecord& menu, UINT command) {
  for (const platform::MenuItem& item : menu.items) {
    if (!item.popup && !item.separator && !item.grayed && item.id == command) return true;
  }
  return false;
}

// The item of the command in the menu or its submenus, or null.
platform::MenuItem* ItemOf(MenuRecord& menu, UINT command) {
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    if (menu.submenus[i]) {
      // Depth first in item order, so the first of several items with the same command wins. The
      // id of an item that opens a submenu is never matched.
      if (platform::MenuItem* found = ItemOf(*menu.submenus[i], command)) return found;
    } else if (!menu.items[i].separator && menu.items[i].id == command) {
      return &menu.items[i];
    }
  }
  return nullptr;
}

// The old state's flag, or -1 when the menu has no item of the command.
DWORD ChangeItem(HMENU menu, UINT command, bool platform::MenuItem::*state, bool on, UINT flag) {
  platform::MenuItem* item = IsLive(menu) ? ItemOf(*menu, command) : nullptr;
  // Distinct from 0, which means the item was found with the flag off.
  if (item == nullptr) return static_cast<DWORD>(-1);
  const DWORD before = item->*state ? flag : 0;
  item->*state = on;
  return before;
}

}  // namespace

HMENU LoadMenu(HINSTANCE module, const char* name) {
  const std::optional<std::string> key = platform::ResourceKeyOf(name);
  // Menus are found by number: a name that yields no number ends in the same error as a missing
  // menu.
  const std::optional<WORD> number = key ? platform::ResourceNumberOf(*key) : std::nullopt;
  const platform::MenuResource* resource = number ? platform::FindMenu(module, *number) : nullptr;
  if (resource == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  MenuRecord* menu = MakeMenu(std::to_string(*number), resource->items).release();
  LoadedMenus().insert(menu);
  return menu;
}

HMENU GetSubMenu(HMENU menu, int position) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (!IsLive(menu) || position < 0 || static_cast<std::size_t>(position) >= menu->submenus.size()) return nullptr;
  return menu->submenus[static_cast<std::size_t>(position)].get();
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND owner, const RECT*) {
  if (!IsLive(menu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  platform::Trace("menu", menu->path);
  for (const platform::MenuItem& item : menu->items) {
    // Separators leave no trace line, so the position of a line in the trace is not the item's
    // position in the menu.
    if (!item.separator) platform::Trace("popup", ItemLine(item));
  }
  auto& choices = Choices();
  if (choices.empty()) return FALSE;
  const UINT choice = choices.front();
  // Taken off the queue even when the menu turns out not to offer it, so an unusable choice does
  // not carry over to the next menu.
  choices.pop_front();
  if (!OffersEnabled(*menu, choice)) return FALSE;
  if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(choice);
  return PostMessage(owner, WM_COMMAND, choice, 0);
}

DWORD CheckMenuItem(HMENU menu, UINT command, UINT flags) {
  // MF_UNCHECKED is 0 and cannot be tested for; the absence of MF_CHECKED is what clears the mark.
  return ChangeItem(menu, command, &platform::MenuItem::checked, (flags & MF_CHECKED) != 0, MF_CHECKED);
}

BOOL EnableMenuItem(HMENU menu, UINT command, UINT flags) {
  const DWORD before =
      ChangeItem(menu, command, &platform::MenuItem::grayed, (flags & (MF_GRAYED | MF_DISABLED)) != 0, MF_GRAYED);
  return static_cast<BOOL>(before);
}

BOOL DestroyMenu(HMENU menu) {
  auto& loaded = LoadedMenus();
  // A submenu's handle is live but not in this set, so it is refused here and its parent keeps
  // ownership.
  if (!loaded.contains(menu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  loaded.erase(menu);
  // Before the delete, because Forget reads the record and its submenus.
  Forget(*menu);
  delete menu;
  return TRUE;
}

namespace platform {

void QueuePopupMenuChoice(UINT command) { Choices().push_back(command); }

void ClearPopupMenuChoices() { Choices().clear(); }

// Submenus are not counted: a menu with three of them adds one.
int LiveMenuCount() { return static_cast<int>(LoadedMenus().size()); }

}  // namespace platform
