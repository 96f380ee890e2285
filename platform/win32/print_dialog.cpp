// The print dialog: the default printer's answer from the file printer the
// host set up, and the modal dialog in front of it, a window with OK and
// Cancel that the modal driver answers as a person would.
#include "platform/win32/print_dialog.h"

#include <cstring>

#include "platform/mfc/dialog.h"
#include "platform/win32/messages.h"
#include "platform/win32/printing.h"
#include "platform/win32/window.h"

namespace {

// Answers PrintDlgA from one process-wide file printer: the call optionally runs a modal window,
// then packs the printer's paper, resolution and names into two global memory blocks and, on
// request, makes a printer DC. The installed modal driver works the window before Run returns; a
// button click travels as WM_COMMAND to the window's replaced procedure, which records the answer.
// SetDefaultPrinter has to come first, since without a printer PrintDlgA stops before it shows a
// window.
std::optional<platform::FilePrinter>& Printer() {
  static std::optional<platform::FilePrinter> printer;
  return printer;
}

// Reset at the start of each PrintDlgA call, so after a cancel it reads 0 and not the error of an
// earlier call.
DWORD g_lastError = 0;

constexpr const char* kDeviceName = "File printer";
constexpr DWORD kPaperFields = 0x2 | 0x4 | 0x8;  // paper size, length and width
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;

constexpr const char* kButtonClass = "#PrintDialogButton";
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

// A movable block holding a copy of `bytes`.
HGLOBAL BlockOf(const void* bytes, std::size_t size) {
  HGLOBAL block = GlobalAlloc(0, size);
  if (block == nullptr) return nullptr;
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  return block;
}

// A push button that tells its parent it was clicked.
LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The click counts on release. The control's id goes in the low word, where the dialog's
  // Procedure looks for IDOK or IDCANCEL.
  if (message == WM_LBUTTONUP) {
    SendMessage(GetParent(window), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), BN_CLICKED),
                reinterpret_cast<LPARAM>(window));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The open dialog: one at a time, as it is modal.
class PrintDialogWindow final : public platform::ModalWindow {
 public:
  explicit PrintDialogWindow(HWND owner) {
    WNDCLASS buttonClass;
    // Registering only when the lookup fails lets later dialogs use the class the first one made.
    if (!GetClassInfo(nullptr, kButtonClass, &buttonClass)) {
      buttonClass.lpfnWndProc = &ButtonProcedure;
      buttonClass.lpszClassName = kButtonClass;
      RegisterClass(&buttonClass);
    }
    window_ = CreateWindowEx(0, platform::DialogWindowClass(), "Print", WS_POPUP, 0, 0, 3 * kButtonWidth,
                             2 * kButtonHeight, owner, 0, nullptr, nullptr);
    if (window_ == nullptr) return;
    // Replaces the dialog class's procedure for this window alone; the old one is kept to take the
    // messages Procedure does not handle.
    previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtr(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    int left = 0;
    for (const auto& [id, text] : {std::pair{IDOK, "OK"}, std::pair{IDCANCEL, "Cancel"}}) {
      CreateWindowEx(0, kButtonClass, text, WS_CHILD | WS_VISIBLE, left, kButtonHeight, kButtonWidth, kButtonHeight,
                     window_, id, nullptr, nullptr);
      left += kButtonWidth;
    }
  }
  ~PrintDialogWindow() override {
    if (window_ != nullptr) DestroyWindow(window_);
  }
  PrintDialogWindow(const PrintDialogWindow&) = delete;
  PrintDialogWindow& operator=(const PrintDialogWindow&) = delete;

  // IDOK or IDCANCEL; -1 when the window could not be made.
  int Run() {
    if (window_ == nullptr) return -1;
    // Procedure is static and finds its object through Open(), so this must be set before the
    // driver can click anything.
    Open() = this;
    open_ = true;
    ShowWindow(window_, SW_SHOW);
    platform::ModalDriver* driver = platform::GetModalDriver();
    if (driver != nullptr) {
      driver->Opened(*this, 0);
      driver->PageShown(window_, kPrintDialogTemplate);
      driver->Drive(*this);
    }
    // Cleared before Closed is called, so IsOpen answers FALSE there even if the driver returned
    // without a click; result_ is then still IDCANCEL.
    open_ = false;
    if (driver != nullptr) driver->Closed(*this, result_);
    Open() = nullptr;
    return result_;
  }

  std::string Caption() const override { return "Print"; }
  HWND ShowControl(int id) override { return GetDlgItem(window_, id); }
  BOOL ShowPage(int index) override { return index == 0 ? TRUE : FALSE; }
  BOOL IsOpen() const override { return open_ ? TRUE : FALSE; }

 private:
  static PrintDialogWindow*& Open() {
    static PrintDialogWindow* open = nullptr;
    return open;
  }

  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PrintDialogWindow* dialog = Open();
    // Checking open_ makes the first OK or Cancel final: a later click cannot change result_.
    if (dialog != nullptr && window == dialog->window_ && message == WM_COMMAND && dialog->open_ &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
      dialog->result_ = LOWORD(wParam);
      dialog->open_ = false;
      return 0;
    }
    return dialog != nullptr && dialog->previous_ != nullptr
               ? CallWindowProc(dialog->previous_, window, message, wParam, lParam)
               : DefWindowProc(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;
  bool open_ = false;
  int result_ = IDCANCEL;
};

}  // namespace

namespace platform {

void SetDefaultPrinter(std::optional<FilePrinter> printer) { Printer() = std::move(printer); }
// Points into the shared optional: a later SetDefaultPrinter changes what it shows, and setting
// none ends the object it points to.
const FilePrinter* DefaultPrinter() { return Printer() ? &*Printer() : nullptr; }

}  // namespace platform

BOOL PrintDlgA(PRINTDLGA* dialog) {
  g_lastError = 0;
  const platform::FilePrinter* printer = platform::DefaultPrinter();
  if (dialog == nullptr || printer == nullptr) {
    g_lastError = PDERR_NODEFAULTPRN;
    return FALSE;
  }
  // The dialog is a temporary, so its window is destroyed at the end of this condition, before any
  // block is allocated.
  if ((dialog->Flags & PD_RETURNDEFAULT) == 0 && PrintDialogWindow(dialog->hwndOwner).Run() != IDOK) return FALSE;
  DEVMODEA mode;
  // The array starts zeroed and its last byte is left alone, so the name is terminated even when
  // cut.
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
  // Offsets count bytes from the start of the block. DEVNAMES takes 8, so the driver name is at 8,
  // the device name at 13 (after "file" and its terminator) and the output path at 26.
  offsets.wDriverOffset = static_cast<WORD>(names.size());
  names += std::string("file") + '\0';
  offsets.wDeviceOffset = static_cast<WORD>(names.size());
  names += std::string(kDeviceName) + '\0';
  offsets.wOutputOffset = static_cast<WORD>(names.size());
  names += printer->path + '\0';
  offsets.wDefault = 1;
  // Fills the zeroed space reserved at the front, now that the three offsets are known.
  std::memcpy(names.data(), &offsets, sizeof offsets);
  dialog->hDevMode = BlockOf(&mode, sizeof mode);
  dialog->hDevNames = BlockOf(names.data(), names.size());
  const bool blocks = dialog->hDevMode != nullptr && dialog->hDevNames != nullptr;
  // The DC comes last, so when it cannot be made only the two blocks need freeing.
  if (blocks && (dialog->Flags & PD_RETURNDC) != 0) {
    dialog->hDC = platform::CreatePrinterDC(*printer);
    if (dialog->hDC == nullptr) g_lastError = PDERR_PRINTERNOTFOUND;
  }
  if (blocks && g_lastError == 0) return TRUE;
  // A caller frees nothing after a failure.
  for (HGLOBAL* block : {&dialog->hDevMode, &dialog->hDevNames}) {
    if (*block != nullptr) GlobalFree(*block);
    *block = nullptr;
  }
  return FALSE;
}

DWORD CommDlgExtendedError() { return g_lastError; }
