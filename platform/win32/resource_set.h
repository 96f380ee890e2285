// The resources of one locale resource file as plain data: strings, dialog
// templates, menus, cursors, bitmaps and tables of numbers. The script parser
// fills it, the compiler writes it back out, and the resource API answers
// from it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/types.h"

namespace platform {

// Resources other than strings are named by a number or by a text name, as on
// the original platform. Keys are "#131" for numbers and the upper-cased name
// for text names (names compare without regard to case).
std::string ResourceKey(WORD number);
// The key of a name as callers pass it: MAKEINTRESOURCE(n), "#n" or a text
// name; nullopt for a null or empty name.
std::optional<std::string> ResourceKeyOf(const char* name);
// The number a key stands for, or nullopt for a text name.
std::optional<WORD> ResourceNumberOf(std::string_view key);

// Control id of labels that no code addresses.
inline constexpr int kUnaddressedControl = -1;

struct DialogControl {
  int id = kUnaddressedControl;
  std::string className;  // window class: "Edit", "Button", "ComboBox", ... or a host class
  std::string text;
  RECT rect;              // dialog units
  DWORD style = 0;        // standard window and control style bits
  friend bool operator==(const DialogControl&, const DialogControl&) = default;
};

struct DialogTemplate {
  std::string key;
  std::string caption;
  SIZE size;              // dialog units
  DWORD style = 0;
  std::string fontFace;   // empty: the system's dialog font
  int fontSize = 0;
  std::vector<DialogControl> controls;  // in tab order
  const DialogControl* FindControl(int id) const;
  friend bool operator==(const DialogTemplate&, const DialogTemplate&) = default;
};

struct MenuItem {
  UINT id = 0;            // 0 for separators and popups
  std::string text;
  bool grayed = false;
  bool checked = false;
  bool separator = false;
  bool popup = false;
  std::vector<MenuItem> items;  // a popup's own items
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

struct MenuResource {
  std::string key;
  std::vector<MenuItem> items;
  friend bool operator==(const MenuResource&, const MenuResource&) = default;
};

// The pixel alphabet of cursor rows, kept as written so that a cursor record
// shows its art as the source had it.
inline constexpr char kCursorTransparent = '.';
inline constexpr char kCursorBlack = '#';
inline constexpr char kCursorWhite = 'o';
inline constexpr char kCursorInverted = '~';
inline constexpr int kMaxCursorSide = 64;

struct CursorImage {
  std::string key;
  POINT hotSpot;
  std::vector<std::string> rows;  // all of one width
  friend bool operator==(const CursorImage&, const CursorImage&) = default;
};

inline constexpr int kMaxBitmapSide = 512;

struct BitmapImage {
  std::string key;
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // row by row, top row first
  COLORREF PixelAt(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  friend bool operator==(const BitmapImage&, const BitmapImage&) = default;
};

// A table of numbers, row by row: data a library reads rather than shows.
inline constexpr int kMaxTableColumns = 64;
inline constexpr std::size_t kMaxTableRows = 65536;

struct TableResource {
  std::string key;
  int columns = 0;
  std::vector<double> cells;  // row by row
  std::size_t rowCount() const { return columns > 0 ? cells.size() / static_cast<std::size_t>(columns) : 0; }
  double At(std::size_t row, int column) const { return cells[row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)]; }
  friend bool operator==(const TableResource&, const TableResource&) = default;
};

struct ResourceSet {
  std::map<UINT, std::string> strings;  // UTF-8
  std::map<std::string, DialogTemplate> dialogs;
  std::map<std::string, MenuResource> menus;
  std::map<std::string, CursorImage> cursors;
  std::map<std::string, BitmapImage> bitmaps;
  std::map<std::string, TableResource> tables;
  friend bool operator==(const ResourceSet&, const ResourceSet&) = default;
};

}  // namespace platform
