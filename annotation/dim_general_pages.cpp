// The general and annotation pages' controls, and the colour items drawn.
#include "annotation/dim_general_pages.h"

#include "platform/win32/gdi.h"
#include "platform/win32/system_colors.h"

// Defines two pages of the parameter sheet as control tables and draws the colour boxes' items.
// Each constructor hands its table to the base page, which fills, exchanges and marks from it.
// DimColorPage adds only the owner-draw messages: one sets the item height, the other passes items
// of the three colour boxes to DrawDimColorItem. The colour to paint travels as item data, so the
// drawing needs neither the page nor the record.
IMPLEMENT_DYNCREATE(CDimParGnrl, DimColorPage)
IMPLEMENT_DYNCREATE(CDimParAnnot, DimParPage)

namespace {

using enum DimExchange;

constexpr int kDrivingBox = 1458;
constexpr int kDrivenBox = 1453;
constexpr int kErrorBox = 1455;
constexpr int kSwatchInset = 2;
// Button order carries the code: the pair is exchanged inversely, so 1118 stands for 1 and 1120
// for 0.
constexpr int kGeneralModeButtons[] = {1118, 1120};
constexpr int kAnnotChoice1Buttons[] = {1268, 1270};
constexpr int kAnnotChoice2Buttons[] = {1258, 1260};
constexpr int kAnnotChoice3Buttons[] = {1262, 1264};

bool IsColorBox(UINT id) { return id == kDrivingBox || id == kDrivenBox || id == kErrorBox; }

// clang-format off
const DimControl kGeneral[] = {
    {kDrivingBox, kColorCombo, DimField::kDrivingColor, 5, 5},
    {kDrivenBox, kColorCombo, DimField::kDrivenColor, 6, 6},
    {kErrorBox, kColorCombo, DimField::kErrorColor, 7, 7},
    {1118, kRadioPairInverse, DimField::kGeneralMode, 67, 67, nullptr, {}, {}, DimFill::kAlways, kGeneralModeButtons},
    {1081, kPlainNumber, DimField::kGeneralValue, 68, 68},
};

const DimControl kAnnotation[] = {
    {1266, kPlainNumber, DimField::kAnnotValue1, 69, 69},
    {1274, kPlainNumber, DimField::kAnnotValue2, 70, 70},
    {1278, kUnitEdit, DimField::kAnnotValue3, 71, 71},
    // Nothing is exchanged with this box, so its change marks no triplet.
    {1276, kNone, DimField::kAnnotChoice4, -1, -1},
    {1272, kCheck, DimField::kAnnotOption, 73, 73},
    {1268, kRadioPair, DimField::kAnnotChoice1, 74, 74, nullptr, {}, {}, DimFill::kAlways, kAnnotChoice1Buttons},
    {1258, kRadioPair, DimField::kAnnotChoice2, 75, 75, nullptr, {}, {}, DimFill::kAlways, kAnnotChoice2Buttons},
    {1262, kRadioPair, DimField::kAnnotChoice3, 76, 76, nullptr, {}, {}, DimFill::kAlways, kAnnotChoice3Buttons},
};
// clang-format on

}  // namespace

void DrawDimColorItem(const DRAWITEMSTRUCT& item) {
  const RECT& area = item.rcItem;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // An empty area returns before any GDI object exists, so there is nothing to release.
  if (width <= 0 || height <= 0) return;
  const HDC composed = CreateCompatibleDC(item.hDC);
  const HBITMAP canvas = CreateCompatibleBitmap(item.hDC, width, height);
  const HGDIOBJ oldCanvas = SelectObject(composed, canvas);
  const HBRUSH background =
      CreateSolidBrush(GetSysColor((item.itemState & ODS_SELECTED) != 0 ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const RECT whole{0, 0, width, height};
  FillRect(composed, &whole, background);
  DeleteObject(background);
  // Windows passes item -1 for a box with no item to draw; then only the background and the focus
  // rectangle appear. In an item 100 wide and 18 high the swatch runs from (2, 2) to (98, 16),
  // right and bottom edges excluded.
  if (static_cast<int>(item.itemID) >= 0) {
    const HBRUSH swatch = CreateSolidBrush(static_cast<COLORREF>(item.itemData));
    const HGDIOBJ oldBrush = SelectObject(composed, swatch);
    const HGDIOBJ oldPen = SelectObject(composed, GetStockObject(BLACK_PEN));
    Rectangle(composed, kSwatchInset, kSwatchInset, width - kSwatchInset, height - kSwatchInset);
    // The old pen and brush go back first, because a brush must not be deleted while selected in a
    // device context. The stock pen is not deleted.
    SelectObject(composed, oldPen);
    SelectObject(composed, oldBrush);
    DeleteObject(swatch);
  }
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(composed, &whole);
  BitBlt(item.hDC, area.left, area.top, width, height, composed, 0, 0, SRCCOPY);
  // The canvas is deselected before it is deleted, and only after BitBlt has copied it out.
  SelectObject(composed, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(composed);
}

BEGIN_MESSAGE_MAP(DimColorPage, DimParPage)
  MapMessage<&DimColorPage::OnMeasureItem>(WM_MEASUREITEM),
  MapMessage<&DimColorPage::OnDrawItem>(WM_DRAWITEM),
END_MESSAGE_MAP()

LRESULT DimColorPage::OnMeasureItem(WPARAM, LPARAM item) {
  if (item != 0) reinterpret_cast<MEASUREITEMSTRUCT*>(item)->itemHeight = kDimColorItemHeight;
  return Default();
}

LRESULT DimColorPage::OnDrawItem(WPARAM, LPARAM item) {
  const auto* drawn = reinterpret_cast<const DRAWITEMSTRUCT*>(item);
  // Items of other controls go to the default handling.
  if (drawn == nullptr || !IsColorBox(drawn->CtlID)) return Default();
  DrawDimColorItem(*drawn);
  return TRUE;
}

CDimParGnrl::CDimParGnrl() : DimColorPage(6006, kGeneral) {}

// A box's items all carry the same text; they differ only in the colour held as item data, and
// DrawDimColorItem paints no text.
const char* CDimParGnrl::ColorItemText(int id) const {
  return id == kDrivingBox ? "Driving Color" : id == kDrivenBox ? "Driven Color" : "Error Color";
}

CDimParAnnot::CDimParAnnot() : DimParPage(6017, kAnnotation) {}
