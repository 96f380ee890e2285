// The system print dialog, as far as the sheet commands use it: the default
// printer's settings (PD_RETURNDEFAULT) without a dialog, or the modal
// dialog a person confirms, and the printer's device context
// (PD_RETURNDC). The default printer is a file printer the host sets up;
// without one the dialog fails with PDERR_NODEFAULTPRN.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/clipboard.h"
#include "platform/win32/types.h"

struct DEVMODEA {
  char dmDeviceName[32] = {};
  WORD dmSpecVersion = 0;
  WORD dmDriverVersion = 0;
  WORD dmSize = 0;
  WORD dmDriverExtra = 0;
  DWORD dmFields = 0;
  SHORT dmOrientation = 0;
  SHORT dmPaperSize = 0;    // a paper code, 0 when the width and length give the paper
  SHORT dmPaperLength = 0;  // tenths of a millimetre
  SHORT dmPaperWidth = 0;
  SHORT dmScale = 0;
  SHORT dmCopies = 0;
  SHORT dmDefaultSource = 0;
  SHORT dmPrintQuality = 0;  // dots per inch across
  SHORT dmColor = 0;
  SHORT dmDuplex = 0;
  SHORT dmYResolution = 0;  // dots per inch down
};

struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};

struct PRINTDLGA {
  DWORD lStructSize = 0;
  HWND hwndOwner = nullptr;
  HGLOBAL hDevMode = nullptr;
  HGLOBAL hDevNames = nullptr;
  HDC hDC = nullptr;
  DWORD Flags = 0;
  WORD nFromPage = 0;
  WORD nToPage = 0;
  WORD nMinPage = 0;
  WORD nMaxPage = 0;
  WORD nCopies = 0;
};

inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;

// The dialog's own template number, as modal drivers see it.
inline constexpr UINT kPrintDialogTemplate = 1538;

// New device-mode and device-names blocks of the default printer, which the
// caller frees, and with PD_RETURNDC its new DC. Without PD_RETURNDEFAULT
// the modal dialog runs first: OK takes the printer, Cancel (or a driver
// that leaves it open) answers FALSE with CommDlgExtendedError 0. FALSE with
// PDERR_NODEFAULTPRN when there is no default printer.
BOOL PrintDlgA(PRINTDLGA* dialog);
DWORD CommDlgExtendedError();

namespace platform {

// The default printer as the host sets it up: pages go to a file.
struct FilePrinter {
  std::string path;
  SHORT paperSize = 9;
  SHORT paperWidth = 0;   // tenths of a millimetre, with paper code 0
  SHORT paperLength = 0;
  int dotsPerInch = 300;
};
void SetDefaultPrinter(std::optional<FilePrinter> printer);
const FilePrinter* DefaultPrinter();

}  // namespace platform
