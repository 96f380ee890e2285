// The picture of the pattern option dialogs: one of a row of glyph bitmaps
// drawn in the middle of a framed, shadowed preview area, in the selection
// colour on the sheet colour, as the chosen options would lay copies out.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/inference/glyph_renderer.h"
#include "platform/win32/types.h"

class PatternPreview {
 public:
  // The bitmaps of the locale library, by position.
  void Load(std::initializer_list<int> bitmapIds);
  // Erases the picture shown and draws the one at position in the area.
  void Show(HWND dialog, int areaId, int position);

 private:
  std::vector<std::unique_ptr<SkGlyphRenderer>> glyphs_;
};
