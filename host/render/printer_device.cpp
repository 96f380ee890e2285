// Drawing a printed page: the world range of the page onto the paper's
// dots, y up, each curve stroked in its colour and width.
#include "host/render/printer_device.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/basekit/failure_injection.h"
#include "platform/win32/printing.h"

namespace host {
namespace {

// Strokes curves onto a printer's page through cairo, mapping a world range to the printable dots.
// Open must come first, then SetPageRange fills a page description that the caller hands to
// BeginPage; Draw works only between BeginPage and EndPage. The device keeps its own copy of the
// page and the background colour, and paints the background lazily with the first curve. This
// constant relates override widths, given in screen pixels, to printer dots.
constexpr double kScreenDotsPerInch = 96.0;
constexpr COLORREF kPaper = RGB(255, 255, 255);

// Also turns away reversed ranges and those whose span is not finite, so the divisions in Draw
// have a positive divisor.
bool HasArea(const Range2d& range) {
  const double width = range.high.x - range.low.x;
  const double height = range.high.y - range.low.y;
  return std::isfinite(width) && std::isfinite(height) && width > 0.0 && height > 0.0;
}

void SetColour(cairo_t* page, COLORREF colour) {
  cairo_set_source_rgb(page, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

}  // namespace

HRESULT PrinterDevice::Open(HWND, HDC printer, LONG) {
  if (const HRESULT injected = InjectedFailure("IZPrinterDevice::Open"); FAILED(injected)) return injected;
  if (printer == nullptr) return E_POINTER;
  if (!platform::IsPrinterDC(printer)) return E_INVALIDARG;
  printer_ = printer;
  return S_OK;
}

HRESULT PrinterDevice::SetMode(LONG) { return InjectedFailure("IZPrinterDevice::SetMode"); }

// Only the caller's page is filled in; the device takes it up at BeginPage.
HRESULT PrinterDevice::SetPageRange(const Range2d* range, PrinterPage* page) {
  if (const HRESULT injected = InjectedFailure("IZPrinterDevice::SetPageRange"); FAILED(injected)) return injected;
  if (range == nullptr || page == nullptr) return E_POINTER;
  if (printer_ == nullptr) return E_FAIL;
  if (!HasArea(*range)) return E_INVALIDARG;
  page->world = *range;
  page->widthDots = GetDeviceCaps(printer_, HORZRES);
  page->heightDots = GetDeviceCaps(printer_, VERTRES);
  return S_OK;
}

// Read when a page's first curve is drawn, so a change after that shows from the next page on.
HRESULT PrinterDevice::SetBackground(COLORREF colour) {
  if (const HRESULT injected = InjectedFailure("IZPrinterDevice::SetBackground"); FAILED(injected)) return injected;
  background_ = colour;
  return S_OK;
}

HRESULT PrinterDevice::BeginPage(const PrinterPage* page) {
  if (const HRESULT injected = InjectedFailure("IZPrinterDevice::BeginPage"); FAILED(injected)) return injected;
  if (page == nullptr) return E_POINTER;
  if (printer_ == nullptr) return E_FAIL;
  // The description comes back through the caller's hands, so it is checked again before Draw
  // divides by its range.
  if (!HasArea(page->world) || page->widthDots < 1 || page->heightDots < 1) return E_INVALIDARG;
  page_ = *page;
  pageBegun_ = true;
  backgroundPainted_ = false;
  return S_OK;
}

HRESULT PrinterDevice::EndPage() {
  if (const HRESULT injected = InjectedFailure("IZPrinterDevice::EndPage"); FAILED(injected)) return injected;
  if (!pageBegun_) return E_FAIL;
  pageBegun_ = false;
  return S_OK;
}

HRESULT PrinterDevice::Draw(const void* geometry, LONG type, IUnknown*, const DrawOverride* override) {
  static const std::string kDrawCall = "IZGeometryDraw::Draw " + GuidToString(kClassId);
  if (const HRESULT injected = InjectedFailure(kDrawCall); FAILED(injected)) return injected;
  if (geometry == nullptr) return E_POINTER;
  // The printer's page opens after BeginPage: it is reached at each drawing.
  cairo_t* page = pageBegun_ ? platform::PrinterPageSurface(printer_) : nullptr;
  if (page == nullptr) return E_FAIL;
  cairo_save(page);
  // The background is painted before the page's first curve; white paper
  // needs none.
  if (!backgroundPainted_ && background_ != kPaper) {
    SetColour(page, background_);
    cairo_paint(page);
  }
  // Set for white paper too: a background changed later in the page must not cover curves already
  // drawn.
  backgroundPainted_ = true;
  const Range2d& world = page_.world;
  // Dots per world unit, separately for each axis: 200 units across 4000 dots give 20.
  const double across = page_.widthDots / (world.high.x - world.low.x);
  const double down = page_.heightDots / (world.high.y - world.low.y);
  cairo_matrix_t toPaper;
  // The negative scale turns y up: world high.y lands on dot row 0 and low.y on heightDots, while
  // low.x lands on column 0.
  cairo_matrix_init(&toPaper, across, 0.0, 0.0, -down, -world.low.x * across, world.high.y * down);
  cairo_transform(page, &toPaper);
  cairo_new_path(page);
  curves_.Add(page, TypedCurve2d{const_cast<void*>(geometry), type});
  // The path outlives the restore, already in paper dots. Stroking under the world matrix would
  // instead scale the pen, unevenly when across and down differ. The colour is set after this
  // because the restore also brings back the earlier source.
  cairo_restore(page);
  const bool overridden = override != nullptr;
  const COLORREF colour = overridden && (override->mask & kOverrideColour) != 0 ? override->colour : RGB(0, 0, 0);
  const double pixels = overridden && (override->mask & kOverrideWidth) != 0 ? override->width : 1.0;
  SetColour(page, colour);
  // Widths below one pixel are raised to one. At 600 dots per inch one pixel becomes 6.25 dots.
  cairo_set_line_width(page, std::max(1.0, pixels) * GetDeviceCaps(printer_, LOGPIXELSX) / kScreenDotsPerInch);
  // Round caps let a line of no length still print as a dot.
  cairo_set_line_cap(page, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(page);
  // A cairo context stays in error once it fails, so later curves on it fail as well.
  return cairo_status(page) == CAIRO_STATUS_SUCCESS ? S_OK : E_FAIL;
}

}  // namespace host
