// ElementStyle: the look an element is drawn and saved with, and that a line
// style gives the elements that take it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/com/unknown.h"
#include "platform/win32/types.h"

namespace host {

struct ElementStyle {
  std::string name = "Normal";
  COLORREF color = RGB(0, 0, 0);
  double width = 0.0;  // millimetres; 0 is the thinnest a device draws
  SHORT dashType = 0;  // 0 solid
  std::vector<double> dashLengths;  // empty: the dash type's own pattern
  std::optional<COLORREF> fill;     // the inside's colour; none: not filled
  friend bool operator==(const ElementStyle&, const ElementStyle&) = default;
};

}  // namespace host
