// The print dialog's default-printer answer, from the file printer the host
// set up.
#include "platform/win32/print_dialog.h"

#include <cstring>

namespace {

std::optional<platform::FilePrinter>& Printer() {
  static std::optional<platform::FilePrinter> printer;
  return printer;
}

DWORD g_lastError = 0;

constexpr const char* kDeviceName = "File printer";
constexpr DWORD kPaperFields = 0x2 | 0x4 | 0x8;  // paper size, length and width

// A movable block holding a copy of `bytes`.
HGLOBAL BlockOf(const void* bytes, std::size_t size) {
  HGLOBAL block = GlobalAlloc(0, size);
  if (block == nullptr) return nullptr;
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  return block;
}

}  // namespace

namespace platform {

void SetDefaultPrinter(std::optional<FilePrinter> printer) { Printer() = std::move(printer); }
const FilePrinter* DefaultPrinter() { return Printer() ? &*Printer() : nullptr; }

}  // namespace platform

BOOL PrintDlgA(PRINTDLGA* dialog) {
  g_lastError = 0;
  const platform::FilePrinter* printer = platform::DefaultPrinter();
  if (dialog == nullptr || printer == nullptr) {
    g_lastError = PDERR_NODEFAULTPRN;
    return FALSE;
  }
  DEVMODEA mode;
  std::strncpy(mode.dmDeviceName, kDeviceName, sizeof mode.dmDeviceName - 1);
  mode.dmSize = sizeof mode;
  mode.dmFields = kPaperFields;
  mode.dmPaperSize = printer->paperSize;
  mode.dmPaperWidth = printer->paperWidth;
  mode.dmPaperLength = printer->paperLength;
  mode.dmPrintQuality = static_cast<SHORT>(printer->dotsPerInch);
  mode.dmYResolution = static_cast<SHORT>(printer->dotsPerInch);
  // The names follow the offsets record: driver, device, then the output file.
  std::string names(sizeof(DEVNAMES), '\0');
  DEVNAMES offsets{};
  offsets.wDriverOffset = static_cast<WORD>(names.size());
  names += std::string("file") + '\0';
  offsets.wDeviceOffset = static_cast<WORD>(names.size());
  names += std::string(kDeviceName) + '\0';
  offsets.wOutputOffset = static_cast<WORD>(names.size());
  names += printer->path + '\0';
  offsets.wDefault = 1;
  std::memcpy(names.data(), &offsets, sizeof offsets);
  dialog->hDevMode = BlockOf(&mode, sizeof mode);
  dialog->hDevNames = BlockOf(names.data(), names.size());
  return dialog->hDevMode != nullptr && dialog->hDevNames != nullptr ? TRUE : FALSE;
}

DWORD CommDlgExtendedError() { return g_lastError; }
