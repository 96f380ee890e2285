// The file printer's jobs: pages drawn through cairo into a PDF document or
// one picture a page, all kept in memory until EndDoc writes them out.
#include "platform/win32/printing.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_replace.h"
#include "platform/win32/gdi.h"
#include "platform/win32/gdi_records.h"

namespace {

// Hangs a print job on a device context and turns what is drawn there into files. CreatePrinterDC
// works out the paper in dots and stores the job in the DC's record; StartDocA, StartPage, EndPage
// and EndDoc then have to come in that order, and they check the job's state before acting. A PDF
// job streams its pages into one cairo surface, while a picture job gets a new image surface per
// page and encodes it when the page ends. EndDoc and AbortDoc reset the job, so the same DC can
// start another document.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr int kScreenDotsPerInch = 96;

// The paper table is in millimetres, so inch sizes are converted: 8.5 becomes 215.9.
constexpr double Inches(double value) { return value * kMillimetresPerInch; }

// The papers of codes 1 to 41, as the printer's driver knows them.
constexpr platform::PaperSize kPapers[] = {
    {Inches(8.5), Inches(11)},      {Inches(8.5), Inches(11)},     {Inches(11), Inches(17)},
    {Inches(17), Inches(11)},       {Inches(8.5), Inches(14)},     {Inches(5.5), Inches(8.5)},
    {Inches(7.25), Inches(10.5)},   {297, 420},                    {210, 297},
    {210, 297},                     {148, 210},                    {250, 354},
    {182, 257},                     {Inches(8.5), Inches(13)},     {215, 275},
    {Inches(10), Inches(14)},       {Inches(11), Inches(17)},      {Inches(8.5), Inches(11)},
    {Inches(3.875), Inches(8.875)}, {Inches(4.125), Inches(9.5)},  {Inches(4.5), Inches(10.375)},
    {Inches(4.75), Inches(11)},     {Inches(5), Inches(11.5)},     {Inches(17), Inches(22)},
    {Inches(22), Inches(34)},       {Inches(34), Inches(44)},      {110, 220},
    {162, 229},                     {324, 458},                    {229, 324},
    {114, 162},                     {114, 229},                    {250, 353},
    {176, 250},                     {176, 125},                    {110, 230},
    {Inches(3.875), Inches(7.5)},   {Inches(3.625), Inches(6.5)},  {Inches(14.875), Inches(11)},
    {Inches(8.5), Inches(12)},      {Inches(8.5), Inches(13)},
};

// The suffix alone decides the kind of job, and case counts: only a lower-case .pdf makes a PDF.
bool IsPdf(const std::string& path) { return path.ends_with(".pdf"); }

// Cairo delivers its output in pieces, which are gathered in the string passed as closure; that
// string must outlive the surface writing to it.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

namespace platform {

// One printer DC's job, reused from document to document: started marks an open document, page an
// open page, and a non-null document tells a PDF job from a picture job once started.
struct PrintJob {
  FilePrinter printer;
  PaperSize paper{};
  int widthDots = 0;
  int heightDots = 0;
  bool started = false;
  std::string pdf;                     // the document's bytes so far
  cairo_surface_t* document = nullptr;  // PDF jobs, while started
  cairo_surface_t* picture = nullptr;   // PNG jobs, the open page
  cairo_t* page = nullptr;              // the open page
  std::vector<std::string> pictures;   // PNG jobs, the pages ended

  ~PrintJob() { Discard(); }

  // The order matters: destroying an unfinished PDF surface can still append to pdf, so the bytes
  // are cleared only afterwards. Printer, paper and dot sizes stay for the next document.
  void Discard() {
    ClosePage();
    if (document != nullptr) cairo_surface_destroy(document);
    document = nullptr;
    pdf.clear();
    pictures.clear();
    started = false;
  }

  // Leaves the document surface alone, since later pages go to it. Both pointers are reset, so a
  // second call does nothing.
  void ClosePage() {
    if (page != nullptr) cairo_destroy(page);
    if (picture != nullptr) cairo_surface_destroy(picture);
    page = nullptr;
    picture = nullptr;
  }

  bool Start() {
    if (IsPdf(printer.path)) {
      document = cairo_pdf_surface_create_for_stream(&AppendBytes, &pdf, PointsOf(paper.width), PointsOf(paper.length));
      // Cairo reports failure through the surface's status and not by a null pointer; the failed
      // surface still has to be destroyed, which Discard does.
      if (cairo_surface_status(document) != CAIRO_STATUS_SUCCESS) {
        Discard();
        return false;
      }
    }
    started = true;
    return true;
  }

  bool OpenPage() {
    cairo_surface_t* target = document;
    if (target == nullptr) {
      picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, widthDots, heightDots);
      target = picture;
    }
    page = cairo_create(target);
    if (cairo_status(page) != CAIRO_STATUS_SUCCESS) {
      ClosePage();
      return false;
    }
    if (document != nullptr) {
      // PDF units are points, but callers draw in dots. At 300 dots per inch the factor is 0.24,
      // so 2480 dots across become 595.2 points, the width of A4. An image surface already has one
      // unit per dot.
      cairo_scale(page, kPointsPerInch / printer.dotsPerInch, kPointsPerInch / printer.dotsPerInch);
    } else {
      // Paper is white.
      cairo_set_source_rgb(page, 1.0, 1.0, 1.0);
      // A new image surface is zeroed, which would print as black.
      cairo_paint(page);
    }
    return true;
  }

  bool FinishPage() {
    // A cairo context keeps its first error, so this one check covers all the drawing done on the
    // page.
    bool done = cairo_status(page) == CAIRO_STATUS_SUCCESS;
    if (document != nullptr) {
      cairo_show_page(page);
      done = done && cairo_surface_status(document) == CAIRO_STATUS_SUCCESS;
    } else if (done) {
      cairo_surface_flush(picture);
      std::string bytes;
      done = cairo_surface_write_to_png_stream(picture, &AppendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
      pictures.push_back(std::move(bytes));
    }
    // The page closes even after a failure, so the job can still be ended or aborted.
    ClosePage();
    return done;
  }

  // The PDF, or the pictures NAME-1.png, NAME-2.png ...; on a failed write
  // the pictures already written go again.
  bool Write() {
    std::string reason;
    if (document != nullptr) {
      // Finishing makes cairo append the rest of the document to pdf, so it must come before the
      // bytes are written to the file.
      cairo_surface_finish(document);
      return cairo_surface_status(document) == CAIRO_STATUS_SUCCESS && ReplaceFileWith(printer.path, pdf, &reason);
    }
    // Drops a four-character extension: sheet.png gives sheet-1.png for the first page.
    const std::string stem = printer.path.substr(0, printer.path.size() - 4);
    std::vector<std::string> written;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      std::string name = stem + "-" + std::to_string(i + 1) + ".png";
      if (!ReplaceFileWith(name, pictures[i], &reason)) {
        for (const std::string& each : written) std::remove(each.c_str());
        return false;
      }
      written.push_back(std::move(name));
    }
    return true;
  }

  static double PointsOf(double millimetres) { return millimetres / kMillimetresPerInch * kPointsPerInch; }
};

namespace {

// Null both for an unknown DC and for one without a print job, which is how the calls below tell
// printer DCs from others. The record keeps ownership of the job.
PrintJob* JobOf(HDC dc) {
  DeviceContextRecord* record = FindDeviceContext(dc);
  return record != nullptr ? record->printJob.get() : nullptr;
}

// Rounds to the nearest dot: 210 mm at 300 dots per inch is 2480.3, so 2480.
int DotsAcross(double millimetres, int dotsPerInch) {
  return static_cast<int>(std::lround(millimetres / kMillimetresPerInch * dotsPerInch));
}

}  // namespace

PaperSize PaperOf(const FilePrinter& printer) {
  // Code 0 takes the printer's own size, in tenths: a width of 2100 gives 210 mm.
  if (printer.paperSize == 0) return {printer.paperWidth / 10.0, printer.paperLength / 10.0};
  if (printer.paperSize < 1 || static_cast<std::size_t>(printer.paperSize) > std::size(kPapers)) return {0.0, 0.0};
  // Codes start at 1 and the table at 0: code 9 reads entry 8, 210 by 297 mm.
  return kPapers[printer.paperSize - 1];
}

HDC CreatePrinterDC(const FilePrinter& printer) {
  auto job = std::make_shared<PrintJob>();
  job->printer = printer;
  job->paper = PaperOf(printer);
  job->widthDots = DotsAcross(job->paper.width, printer.dotsPerInch);
  job->heightDots = DotsAcross(job->paper.length, printer.dotsPerInch);
  // Catches the {0, 0} of an unknown paper code, before there is a DC to release.
  if (job->widthDots < 1 || job->heightDots < 1) return nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  // The job in its record is what makes this otherwise ordinary memory DC a printer DC.
  if (DeviceContextRecord* record = FindDeviceContext(dc)) record->printJob = std::move(job);
  return dc;
}

bool IsPrinterDC(HDC dc) { return JobOf(dc) != nullptr; }

cairo_t* PrinterPageSurface(HDC dc) {
  const PrintJob* job = JobOf(dc);
  return job != nullptr ? job->page : nullptr;
}

}  // namespace platform

int GetDeviceCaps(HDC dc, int index) {
  if (const platform::PrintJob* job = platform::JobOf(dc)) {
    switch (index) {
      case HORZRES: return job->widthDots;
      case VERTRES: return job->heightDots;
      case LOGPIXELSX:
      case LOGPIXELSY: return job->printer.dotsPerInch;
      default: return 0;
    }
  }
  const platform::RasterView raster = platform::ReadRaster(dc);
  switch (index) {
    case HORZRES: return raster.width;
    case VERTRES: return raster.height;
    case LOGPIXELSX:
    // A DC without pixels has no resolution to report and answers 0.
    case LOGPIXELSY: return raster.pixels != nullptr ? kScreenDotsPerInch : 0;
    default: return 0;
  }
}

int StartDocA(HDC dc, const DOCINFOA* info) {
  platform::PrintJob* job = platform::JobOf(dc);
  // info must be given, but its fields are not read.
  if (job == nullptr || info == nullptr || job->started) return SP_ERROR;
  return job->Start() ? 1 : SP_ERROR;
}

int StartPage(HDC dc) {
  platform::PrintJob* job = platform::JobOf(dc);
  if (job == nullptr || !job->started || job->page != nullptr) return SP_ERROR;
  return job->OpenPage() ? 1 : SP_ERROR;
}

int EndPage(HDC dc) {
  platform::PrintJob* job = platform::JobOf(dc);
  if (job == nullptr || job->page == nullptr) return SP_ERROR;
  return job->FinishPage() ? 1 : SP_ERROR;
}

int EndDoc(HDC dc) {
  platform::PrintJob* job = platform::JobOf(dc);
  // A page still open is not part of the document.
  if (job == nullptr || !job->started || job->page != nullptr) return SP_ERROR;
  const bool written = job->Write();
  // Runs whether or not the write succeeded, so a failed document cannot be ended again; it has to
  // be drawn anew.
  job->Discard();
  return written ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc) {
  platform::PrintJob* job = platform::JobOf(dc);
  // Unlike EndDoc, this accepts an open page, which Discard closes first.
  if (job == nullptr || !job->started) return SP_ERROR;
  job->Discard();
  return 1;
}
