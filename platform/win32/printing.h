// Printer device contexts and the print job calls of GDI. The printer is
// the file printer the host set up: a job's pages collect in memory and
// become its file (one PDF, or one PNG picture a page) only at EndDoc, so
// an aborted or failed job leaves no file behind.
#pragma once

#include "platform/win32/print_dialog.h"
#include "platform/win32/types.h"

typedef struct _cairo cairo_t;

// GetDeviceCaps indexes.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// The error answer of the job calls.
inline constexpr int SP_ERROR = -1;

struct DOCINFOA {
  int cbSize = 0;
  const char* lpszDocName = nullptr;
  const char* lpszOutput = nullptr;  // not read: the printer's own file takes the job
  const char* lpszDatatype = nullptr;
  DWORD fwType = 0;
};

// A printer DC answers its printable area (the whole paper) in dots and its
// resolution; any other DC its raster and 96 dots per inch.
int GetDeviceCaps(HDC dc, int index);

// Each answers a positive number, or SP_ERROR out of order (a page outside
// a document, a second document) or on a DC that is no printer's.
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
// Writes the job's file; SP_ERROR (and no file) when it cannot be written.
int EndDoc(HDC dc);
// Throws the job's pages away.
int AbortDoc(HDC dc);

namespace platform {

// A new DC of the printer with its paper and resolution; DeleteDC ends it
// and whatever job it had not ended.
HDC CreatePrinterDC(const FilePrinter& printer);
bool IsPrinterDC(HDC dc);
// Where the open page is drawn: cairo user units are the device's dots,
// (0, 0) the top-left corner of the paper. Null outside a page.
cairo_t* PrinterPageSurface(HDC dc);
// The paper's width and length in millimetres; {0, 0} for a code the
// printer does not know.
struct PaperSize {
  double width;
  double length;
};
PaperSize PaperOf(const FilePrinter& printer);

}  // namespace platform
