// The style preview's picture: its elements fitted into the window, each in
// its own colour and width, on white.
#pragma once

#include <vector>

#include "platform/win32/types.h"

namespace host {

class ElementBase;

// Elements are fitted with kPreviewMargin pixels on each side, their
// proportions kept; nothing but white without elements.
inline constexpr int kPreviewMargin = 4;
void DrawPreviewPicture(HWND window, const std::vector<const ElementBase*>& elements);

}  // namespace host
