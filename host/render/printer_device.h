// The printer device: what a printed page is drawn through. A graphic
// context whose output is the device hands it each curve; the device maps
// the page's world range onto the paper and strokes the curve there.
#pragma once

#include "host/comkit/com_object.h"
#include "host/render/iz_graphic_output.h"
#include "host/render/iz_printer_device.h"
#include "host/render/printer_class_id.h"
#include "host/render/printed_curves.h"
#include "host/zengine/iz_geometry_draw.h"

namespace host {

class PrinterDevice final : public ComObject<IZPrinterDevice, IZGraphicOutput, IZGeometryDraw> {
 public:
  static constexpr CLSID kClassId = kPrinterDeviceClass;
  static ComPtr<PrinterDevice> Create() { return ComPtr<PrinterDevice>::Adopt(new PrinterDevice); }

  HRESULT Open(HWND view, HDC printer, LONG flags) override;
  // The device has one mode, pages as they are given: any mode is taken.
  HRESULT SetMode(LONG mode) override;
  HRESULT SetPageRange(const Range2d* range, PrinterPage* page) override;
  HRESULT SetBackground(COLORREF colour) override;
  HRESULT BeginPage(const PrinterPage* page) override;
  HRESULT EndPage() override;
  // A line of width w pixels prints w / 96 of an inch wide, as on a screen.
  HRESULT Draw(const void* geometry, LONG type, IUnknown* symbology, const DrawOverride* override) override;

 private:
  PrinterDevice() = default;
  HDC printer_ = nullptr;  // the caller's
  COLORREF background_ = RGB(255, 255, 255);
  bool pageBegun_ = false;
  bool backgroundPainted_ = false;
  PrinterPage page_{};
  PrintedCurves curves_;
};

}  // namespace host
