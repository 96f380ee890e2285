// The distance measurement's panel of values below the relationship glyphs:
// a row of the distance, then the total or, while the pointer rests on a key
// point, the horizontal and vertical parts, each a label or icon and a value
// drawn as bitmaps, the focused value in the system's highlight colours.
#include "transform/measure_dist_command.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/win32/gdi_bitmaps.h"

namespace {

constexpr const char* kDeltaIcons[2] = {"IDB_DELTA_X", "IDB_DELTA_Y"};
// Between a row's label and its value.
constexpr LONG kColumnGap = 4;

struct GlyphSize {
  LONG width = 0;
  LONG height = 0;
};

GlyphSize SizeOf(SkGlyphRenderer& glyph) {
  GlyphSize size;
  if (FAILED(glyph.GetBitmapSize(&size.height, &size.width))) return {};
  return size;
}

}  // namespace

HRESULT SkMeasDistCmd::LoadPanelGlyphs() {
  glyphs_[kDistanceLabel].SetBitmap(TextToBitmap(labels_[0].Narrow()));
  glyphs_[kTotalLabel].SetBitmap(TextToBitmap(labels_[1].Narrow()));
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  const Glyph icons[2] = {kDeltaXIcon, kDeltaYIcon};
  for (int i = 0; i < 2; ++i) {
    const HBITMAP icon = LoadBitmap(resources, kDeltaIcons[i]);
    if (icon == nullptr) return E_FAIL;
    glyphs_[icons[i]].SetBitmap(icon);
  }
  return S_OK;
}

void SkMeasDistCmd::RebuildValueBitmaps() {
  glyphs_[kDistanceValue].SetBitmap(TextToBitmap(FormatDistance(distance_)));
  glyphs_[kTotalValue].SetBitmap(TextToBitmap(FormatDistance(total_)));
}

void SkMeasDistCmd::RebuildDeltaBitmaps() {
  glyphs_[kDeltaXValue].SetBitmap(TextToBitmap(FormatDistance(deltaX_)));
  glyphs_[kDeltaYValue].SetBitmap(TextToBitmap(FormatDistance(deltaY_)));
}

void SkMeasDistCmd::ColourGlyphs() {
  struct Look {
    Glyph glyph;
    COLORREF text;
    Focus focusedAs;  // the value's focus; labels and icons take none
    bool isValue;
  };
  const Look looks[] = {
      {kDistanceLabel, selected_, kDistanceFocus, false}, {kDistanceValue, selected_, kDistanceFocus, true},
      {kTotalLabel, selected_, kTotalFocus, false},       {kTotalValue, selected_, kTotalFocus, true},
      {kDeltaXIcon, highlight_, kDeltaXFocus, false},     {kDeltaXValue, highlight_, kDeltaXFocus, true},
      {kDeltaYIcon, highlight_, kDeltaYFocus, false},     {kDeltaYValue, highlight_, kDeltaYFocus, true},
  };
  for (const Look& look : looks) {
    const bool focused = look.isValue && look.focusedAs == focus_;
    glyphs_[look.glyph].SetForegroundColor(1, focused ? focusText_ : look.text);
    glyphs_[look.glyph].SetBackgroundColor(1, focused ? focusBack_ : sheet_);
  }
}

void SkMeasDistCmd::ShowValuePanel() {
  if (pointCount_ == 0) {
    helper_.ShowIndicators(view_);
    return;
  }
  // The rows shown, each a label (or icon) and its value.
  std::vector<std::pair<Glyph, Glyph>> rows{{kDistanceLabel, kDistanceValue}};
  if (totalShown_) rows.emplace_back(kTotalLabel, kTotalValue);
  if (deltasShown_) {
    rows.emplace_back(kDeltaXIcon, kDeltaXValue);
    rows.emplace_back(kDeltaYIcon, kDeltaYValue);
  }
  LONG labelColumn = 0;
  LONG valueColumn = 0;
  LONG height = 0;
  std::vector<LONG> rowHeights;
  for (const auto& [label, value] : rows) {
    const GlyphSize labelSize = SizeOf(glyphs_[label]);
    const GlyphSize valueSize = SizeOf(glyphs_[value]);
    labelColumn = std::max(labelColumn, labelSize.width);
    valueColumn = std::max(valueColumn, valueSize.width);
    rowHeights.push_back(std::max(labelSize.height, valueSize.height));
    height += rowHeights.back();
  }
  block_ = RECT{0, 0, labelColumn + kColumnGap + valueColumn, height};
  if (FAILED(helper_.ShowIndicatorsWithBlock(view_, &block_))) return;
  const HWND window = ViewWindow();
  LONG top = block_.top;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    glyphs_[rows[i].first].Draw(block_.left, top, window, TRUE);
    glyphs_[rows[i].second].Draw(block_.left + labelColumn + kColumnGap, top, window, TRUE);
    top += rowHeights[i];
  }
  distanceRowDrawn_ = true;
  totalRowDrawn_ = totalShown_;
  deltaRowsDrawn_ = deltasShown_;
}

void SkMeasDistCmd::EraseValuePanel() {
  helper_.EraseIndicators();
  // Taken off in the reverse order of drawing, so that overlaps come back whole.
  for (auto glyph = std::rbegin(glyphs_); glyph != std::rend(glyphs_); ++glyph) glyph->Erase();
  distanceRowDrawn_ = totalRowDrawn_ = deltaRowsDrawn_ = false;
}
