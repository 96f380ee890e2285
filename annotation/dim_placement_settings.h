// The dimension placement command's settings in the "Dimension" section of
// the first preference store: read when the command starts, written when it
// ends, each only when the ribbon control that sets it exists.
#pragma once

#include <functional>
#include <string>

#include "platform/com/hresult.h"
#include "platform/win32/types.h"

struct DimPlacementSettings {
  LONG driving = 1;
  LONG jog = 0;
  LONG coordJog = 0;
  LONG axis = 1;         // 1 default, 2 implicit, 3 explicit
  LONG displayType = 1;  // 1-7
  std::string upperTolerance;
  std::string lowerTolerance;
  std::string toleranceClass;
  std::string prefix;
  std::string suffix;
  std::string superfix;
  std::string subfix;
};

// hasControl: whether the main ribbon section has the control of that id.
// Reading: a setting whose control is missing, or whose value cannot be
// read, takes its default (a text keeps what it held). Answers the
// accessor's failure to open.
HRESULT ExchangeDimPlacementSettings(DimPlacementSettings* settings, const std::function<bool(int)>& hasControl,
                                     bool write);
