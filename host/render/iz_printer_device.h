// IZPrinterDevice: the printer as a drawing device. Each page shows a world
// range on the whole printable area, world (0, 0) of a range from the
// origin at the page's lower-left corner.
#pragma once

#include "host/vecmath/range.h"
#include "platform/com/unknown.h"
#include "platform/win32/types.h"

// What SetPageRange settles for the pages that follow.
struct PrinterPage {
  Range2d world{};
  LONG widthDots = 0;
  LONG heightDots = 0;
};

struct IZPrinterDevice : IUnknown {
  static constexpr IID iid = MakeGuid("{A7C41E0B-2D95-4E63-B8F1-3C06D92E5A47}");
  // printer: a printer DC, which stays the caller's; E_INVALIDARG for any
  // other DC. The view window and the flags are not read.
  virtual HRESULT Open(HWND view, HDC printer, LONG flags) = 0;
  virtual HRESULT SetMode(LONG mode) = 0;
  // E_INVALIDARG for a range without width or height.
  virtual HRESULT SetPageRange(const Range2d* range, PrinterPage* page) = 0;
  virtual HRESULT SetBackground(COLORREF colour) = 0;
  // Drawing goes to the printer's open page from now until EndPage.
  virtual HRESULT BeginPage(const PrinterPage* page) = 0;
  virtual HRESULT EndPage() = 0;

 protected:
  ~IZPrinterDevice() = default;
};
