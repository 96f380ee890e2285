// ZColorPicker: the colour drop-down. A colour picked in it becomes its
// colour and reaches the parent as WM_COMMAND (its id, ZCPN_COLORPICKED).
#pragma once

#include <string>

#include "host/control/dropdown.h"

class ZColorPicker : public ZDropdown {
  DECLARE_DYNAMIC(ZColorPicker)

 public:
  // The picker's popup at (x, y) of the parent with the window style and
  // control id given.
  BOOL Create(CWnd* parent, int x, int y, DWORD style, UINT id);
  // The name under which the picker keeps the user's recent colours.
  void SetRegistryName(const char* name) { registryName_ = name != nullptr ? name : ""; }
  const std::string& GetRegistryName() const { return registryName_; }

  // The colour shown; kNoColor shows none (the selection's colours differ).
  COLORREF GetColor() const { return color_; }
  void SetColor(COLORREF color) { color_ = color; }
  static constexpr COLORREF kNoColor = 0xFFFFFFFF;

  // The user picks color in the open drop-down. FALSE, nothing sent, while
  // it is closed.
  BOOL PickColor(COLORREF color);

 private:
  std::string registryName_;
  COLORREF color_ = 0;
  UINT id_ = 0;
};
