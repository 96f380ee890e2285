// A sheet drawn as a graphic object and the printer device it is printed
// through: each sheet draws only its own elements, the drawing is the
// sheet's own COM object, and the device puts world points on the paper
// with y up, refusing what is no page to draw on.
#include <gtest/gtest.h>

#include <cairo.h>

#include <vector>

#include "host/application/application.h"
#include "host/elements/iz_graphic_object.h"
#include "host/elements/line_element.h"
#include "host/render/printer_device.h"
#include "host/zengine/graphic_context.h"
#include "host/zengine/iz_sheet.h"
#include "platform/win32/gdi.h"
#include "platform/win32/printing.h"

namespace {

using host::ComPtr;

// Records the start height of every curve drawn through it.
class HeightRecorder final : public host::ComObject<IZGeometryDraw> {
 public:
  static ComPtr<HeightRecorder> Create() { return ComPtr<HeightRecorder>::Adopt(new HeightRecorder); }
  // Reads the geometry as a Line2d without looking at its kind, so just lines may be drawn through
  // this recorder.
  HRESULT Draw(const void* geometry, LONG, IUnknown*, const DrawOverride*) override {
    heights.push_back(static_cast<const Line2d*>(geometry)->origin.y);
    return S_OK;
  }
  std::vector<double> heights;
};

class SheetPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  host::Document& document() { return application_->document(); }

  // The line joins the sheet that is active at the time, so the order of FileLine and InsertSheet
  // calls decides which sheet owns it.
  ComPtr<host::LineElement> FileLine(double y) {
    auto line = host::LineElement::Create();
    line->SetStartPoint(0, y);
    line->SetEndPoint(10, y);
    EXPECT_EQ(document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return line;
  }
  void InsertSheet() {
    // VT_ERROR variants stand for optional arguments left out, so the sheet is made with the
    // defaults.
    VARIANT missing{};
    missing.vt = VT_ERROR;
    IUnknown* made = nullptr;
    ASSERT_EQ(document().sheets().Add(missing, missing, missing, missing, &made), S_OK);
    // Add hands out a reference; the document keeps the sheet without it.
    made->Release();
  }
  // The heights of the lines the sheet draws.
  std::vector<double> Drawn(host::Sheet& sheet) {
    auto recorder = HeightRecorder::Create();
    GraphicContext context;
    EXPECT_EQ(ConstructGraphicContext(application_->view().Unknown(), kContextPlain, &context), S_OK);
    // The sheet's curves go to the recorder instead of the view. The local pointer keeps the
    // recorder alive until its heights have been read.
    context.output = recorder->Unknown();
    ComPtr<IZGraphicObject> graphic = host::QueryPtr<IZGraphicObject>(sheet.Unknown());
    if (!graphic) {
      // A gtest ASSERT cannot be used in a function that returns a value, so the failure is
      // recorded and an empty list returned.
      ADD_FAILURE() << "the sheet draws as no graphic object";
      return {};
    }
    EXPECT_EQ(graphic->Draw(&context), S_OK);
    return recorder->heights;
  }

  ComPtr<host::Application> application_;
};

TEST_F(SheetPrintingTest, EachSheetDrawsItsOwnElementsButNoTemporaryOne) {
  FileLine(1.0);
  InsertSheet();
  FileLine(2.0);
  // Belongs to the second sheet, whose expected heights nevertheless hold 2.0 alone.
  FileLine(3.0)->SetShownAsTemporary(true);
  const auto& working = document().sheets().working();
  ASSERT_EQ(working.size(), 2u);
  EXPECT_EQ(Drawn(*working[0].Get()), (std::vector<double>{1.0}));
  EXPECT_EQ(Drawn(*working[1].Get()), (std::vector<double>{2.0}));
}

TEST_F(SheetPrintingTest, TheDrawingIsTheSheetsOwnObject) {
  host::Sheet& sheet = document().sheets().active();
  ComPtr<IZGraphicObject> graphic = host::QueryPtr<IZGraphicObject>(sheet.Unknown());
  ASSERT_TRUE(graphic);
  // COM compares objects by their IUnknown; pointers to different interfaces of one object may
  // differ.
  EXPECT_EQ(host::IdentityOf(graphic.Get()).Get(), host::IdentityOf(sheet.Unknown()).Get());
  EXPECT_TRUE(host::QueryPtr<IZSheet>(graphic.Get()));
  EXPECT_TRUE(host::QueryPtr<IZGraphicObject>(graphic.Get()));
  Range3d range{};
  ASSERT_EQ(graphic->GetRange(&range, nullptr), S_OK);
  // The range is the paper's, 210 by 297 millimetres, although nothing has been filed on the
  // sheet.
  EXPECT_EQ(range.high.x, 210.0);
  EXPECT_EQ(range.high.y, 297.0);
}

TEST_F(SheetPrintingTest, ADeletedSheetHasNothingToDraw) {
  InsertSheet();
  // This reference and the graphic taken before Delete keep the object alive, so Draw can still be
  // called and has to answer with a failure.
  ComPtr<host::Sheet> deleted = document().sheets().working().back();
  ComPtr<IZGraphicObject> graphic = host::QueryPtr<IZGraphicObject>(deleted->Unknown());
  ASSERT_EQ(deleted->Delete(), S_OK);
  GraphicContext context;
  ASSERT_EQ(ConstructGraphicContext(application_->view().Unknown(), kContextPlain, &context), S_OK);
  EXPECT_EQ(graphic->Draw(&context), E_FAIL);
}

class PrinterDeviceTest : public ::testing::Test {
 protected:
  // Starts a document but no page, at 100 dots per inch. Tests that draw open the page themselves,
  // which lets the refusal test try drawing without one.
  void SetUp() override {
    platform::FilePrinter printer;
    printer.path = "unwritten.png";
    printer.dotsPerInch = 100;
    dc_ = platform::CreatePrinterDC(printer);
    ASSERT_NE(dc_, nullptr);
    DOCINFOA info;
    info.cbSize = sizeof info;
    ASSERT_GT(StartDocA(dc_, &info), 0);
  }
  void TearDown() override { DeleteDC(dc_); }

  static HRESULT DrawLine(host::PrinterDevice& device, Point2d from, Point2d to) {
    // A start point, a direction along x and a length, so this draws level lines: the y of the end
    // point is not used. From (25.4, 25.4) to (50.8, 25.4) the length is 25.4.
    Line2d line{from, {1.0, 0.0}, 0.0, to.x - from.x};
    return device.Draw(&line, kCurveKindLine, nullptr, nullptr);
  }
  // The grey level of a dot of the open page.
  int GreyAt(int x, int y) {
    cairo_surface_t* picture = cairo_get_target(platform::PrinterPageSurface(dc_));
    // Cairo may hold back drawing, so the surface is flushed before its memory is read. Rows are a
    // stride apart, which can be more than the width times four bytes.
    cairo_surface_flush(picture);
    const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
    // One colour byte is enough, as black and white have equal channels.
    return row[4 * x];
  }

  HDC dc_ = nullptr;
  ComPtr<host::PrinterDevice> device_ = host::PrinterDevice::Create();
};

TEST_F(PrinterDeviceTest, WorldPointsLandOnThePaperWithYUp) {
  ASSERT_EQ(device_->Open(nullptr, dc_, 0), S_OK);
  PrinterPage page;
  // At 100 dots per inch a dot is 0.254 millimetres, so this range matches the paper and an inch
  // in the world is an inch in print.
  const Range2d range{{0.0, 0.0}, {GetDeviceCaps(dc_, HORZRES) * 0.254, GetDeviceCaps(dc_, VERTRES) * 0.254}};
  ASSERT_EQ(device_->SetPageRange(&range, &page), S_OK);
  // Both are needed before a line is accepted: the device's page and the printer's own, opened by
  // StartPage.
  ASSERT_EQ(device_->BeginPage(&page), S_OK);
  ASSERT_GT(StartPage(dc_), 0);
  // An inch up from the bottom, from one inch in to two.
  ASSERT_EQ(DrawLine(*device_.Get(), {25.4, 25.4}, {50.8, 25.4}), S_OK);
  // World y 25.4 is 100 dots above the bottom edge, while rows count down from the top. The line
  // covers columns 100 to 200, so 150 is its middle and 50 lies clear of it.
  const int bottomRow = page.heightDots - 100;
  EXPECT_LT(GreyAt(150, bottomRow), 128);
  EXPECT_EQ(GreyAt(150, 100), 255) << "nothing an inch down from the top";
  EXPECT_EQ(GreyAt(50, bottomRow), 255) << "nothing left of the line's start";
  ASSERT_GT(EndPage(dc_), 0);
  EXPECT_EQ(device_->EndPage(), S_OK);
}

TEST_F(PrinterDeviceTest, WhatIsNoPageToDrawOnIsRefused) {
  const HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(device_->Open(nullptr, memory, 0), E_INVALIDARG) << "no printer";
  EXPECT_EQ(device_->Open(nullptr, nullptr, 0), E_POINTER);
  DeleteDC(memory);
  PrinterPage page;
  const Range2d paper{{0.0, 0.0}, {210.0, 297.0}};
  EXPECT_EQ(device_->SetPageRange(&paper, &page), E_FAIL) << "not opened";
  ASSERT_EQ(device_->Open(nullptr, dc_, 0), S_OK);
  // One range has no width and the other no height; neither can be scaled to a page.
  for (const Range2d& flat : {Range2d{{0.0, 0.0}, {0.0, 297.0}}, Range2d{{0.0, 5.0}, {210.0, 5.0}}}) {
    EXPECT_EQ(device_->SetPageRange(&flat, &page), E_INVALIDARG);
  }
  ASSERT_EQ(device_->SetPageRange(&paper, &page), S_OK);
  EXPECT_EQ(DrawLine(*device_.Get(), {0, 0}, {10, 0}), E_FAIL) << "no page begun";
  EXPECT_EQ(device_->EndPage(), E_FAIL) << "no page begun";
  // Begins the device's page without StartPage on the DC, so the line below fails for a different
  // reason than the one before.
  ASSERT_EQ(device_->BeginPage(&page), S_OK);
  EXPECT_EQ(DrawLine(*device_.Get(), {0, 0}, {10, 0}), E_FAIL) << "the printer's page is not open";
}

}  // namespace
