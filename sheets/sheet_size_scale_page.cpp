// The size and scale page: its lists filled from the tables, the choices
// read from and written to the record, and the host's default distance
// units and format set to the page's choice whenever it shows a value (the
// command puts them back).
#include "sheets/sheet_size_scale_page.h"

#include <array>
#include <cstring>

#include "host/control/control_messages.h"
#include "host/control/field_units.h"
#include "host/textkit/user_text.h"
#include "platform/mfc/message_map.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/input.h"
#include "platform/win32/print_dialog.h"
#include "sheets/sheet_size_tables.h"

namespace {

// Keeps the page's choices in members between two copies: ReadRecord takes them from the record
// when the dialog opens, and OnKillActive puts them back when the page is left. In between, the
// handlers change the members and refresh the controls. SelectSize and SelectScale turn a list
// entry into lengths and apply the units, LoadUnitEdits then shows the lengths, and the two Update
// methods check and enable controls by the current choice. A list position is also the index into
// its table, so lists and tables must keep the same order.
constexpr UINT kTemplateId = 6009;
constexpr int kSizeList = 1136;
constexpr int kScaleList = 1146;
constexpr int kPrecisionList = 1164;
constexpr int kUnitsList = 1536;
constexpr int kPrinterPaperButton = 1052;
constexpr int kStandardSizeButton = 1057;
constexpr int kCustomSizeButton = 1060;
constexpr int kFullScaleButton = 1065;
constexpr int kStandardScaleButton = 1070;
constexpr int kCustomScaleButton = 1086;
constexpr int kWidthEdit = 1128;
constexpr int kHeightEdit = 1130;
constexpr int kScaleSheetEdit = 1134;
constexpr int kScaleDrawingEdit = 1106;

// The units list: its texts and the host unit each stands for.
constexpr UINT kUnitStrings[] = {12098, 12099, 12100};
// Runs parallel to kUnitStrings: the list's selection indexes this array directly, so both must
// change together.
constexpr int kUnitCodes[] = {units::kInch, units::kMillimetre, units::kCentimetre};
constexpr int kDefaultUnitEntry = 1;  // millimetres

// Decimal places 0 to 4, then fractions of 2 to 32.
constexpr UINT kPrecisionStrings[] = {12101, 12102, 12103, 12104, 12110, 12116, 12123, 12125, 12127, 12131};
// Entries below this are decimal places, the rest fractions; ApplyUnitsAndPrecision computes the
// format from the position, so the order of the strings matters.
constexpr int kDecimalEntries = 5;
constexpr int kDefaultPrecisionEntry = 2;

// Guards table lookups against a stored index out of range: with N = 3 and fallback 1, index 2
// stays 2, while 3 or -1 gives 1.
template <std::size_t N>
int EntryOr(LONG index, int fallback) {
  return index >= 0 && index < static_cast<LONG>(N) ? static_cast<int>(index) : fallback;
}

// Adds the strings in table order. The positions match the table only if the combo box does not
// sort its entries.
void FillList(HWND page, int id, std::span<const UINT> strings) {
  const HWND list = ::GetDlgItem(page, id);
  if (list == nullptr) return;
  for (const UINT string : strings) {
    GUserText text;
    text.LoadString(AfxGetResourceHandle(), string);
    const std::string narrow = text.Narrow();
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(narrow.c_str()));
  }
}

template <class Entries>
std::vector<UINT> StringsOf(const Entries& entries) {
  std::vector<UINT> strings;
  for (const SheetSizeEntry& entry : entries) strings.push_back(entry.stringId);
  return strings;
}

void Enable(HWND page, std::initializer_list<int> ids, BOOL enabled) {
  for (const int id : ids) {
    if (const HWND control = ::GetDlgItem(page, id)) EnableWindow(control, enabled);
  }
}

// Sets all three buttons, so exactly one ends up checked. The buttons must be passed in the order
// of the page's choice enum, whose value is compared with the position.
void CheckChoice(HWND page, std::array<int, 3> buttons, int chosen) {
  for (int i = 0; i < 3; ++i) CheckDlgButton(page, buttons[static_cast<std::size_t>(i)], i == chosen ? BST_CHECKED : BST_UNCHECKED);
}

// The default printer's device mode, copied no further than the driver
// says it reaches.
bool DefaultPrinterPaper(DEVMODEA* mode) {
  PRINTDLGA dialog;
  dialog.lStructSize = 66;
  dialog.Flags = PD_RETURNDEFAULT;
  if (!PrintDlgA(&dialog)) return false;
  const auto* found = static_cast<const DEVMODEA*>(GlobalLock(dialog.hDevMode));
  const void* names = GlobalLock(dialog.hDevNames);
  const bool locked = found != nullptr && names != nullptr;
  if (locked) std::memcpy(mode, found, std::min<std::size_t>(found->dmSize, sizeof *mode));
  GlobalUnlock(dialog.hDevMode);
  GlobalUnlock(dialog.hDevNames);
  // PrintDlgA hands both memory blocks over to its caller, so they are freed here once the device
  // mode has been copied out.
  GlobalFree(dialog.hDevMode);
  GlobalFree(dialog.hDevNames);
  return locked;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSSizeScaleDlg, CPropertyPage)
  MapNotification<&CSSizeScaleDlg::OnSizeChosen>(CBN_SELCHANGE, kSizeList),
  MapNotification<&CSSizeScaleDlg::OnScaleChosen>(CBN_SELCHANGE, kScaleList),
  MapNotification<&CSSizeScaleDlg::OnUnitsChosen>(CBN_SELCHANGE, kUnitsList),
  MapNotification<&CSSizeScaleDlg::OnPrecisionChosen>(CBN_SELCHANGE, kPrecisionList),
  MapNotification<&CSSizeScaleDlg::OnPrinterPaper>(BN_CLICKED, kPrinterPaperButton),
  MapNotification<&CSSizeScaleDlg::OnStandardSize>(BN_CLICKED, kStandardSizeButton),
  MapNotification<&CSSizeScaleDlg::OnCustomSize>(BN_CLICKED, kCustomSizeButton),
  MapNotification<&CSSizeScaleDlg::OnFullScale>(BN_CLICKED, kFullScaleButton),
  MapNotification<&CSSizeScaleDlg::OnStandardScale>(BN_CLICKED, kStandardScaleButton),
  MapNotification<&CSSizeScaleDlg::OnCustomScale>(BN_CLICKED, kCustomScaleButton),
  MapMessage<&CSSizeScaleDlg::OnValueEntered>(ZM_VALUE_ENTERED),
END_MESSAGE_MAP()

CSSizeScaleDlg::CSSizeScaleDlg() : CPropertyPage(kTemplateId), edits_({kWidthEdit, kHeightEdit, kScaleSheetEdit, kScaleDrawingEdit}) {}

// The lists must be filled before ReadRecord, because CB_SETCURSEL can select only entries that
// exist. The Update calls come last, as they act on the choices ReadRecord made.
BOOL CSSizeScaleDlg::OnInitDialog() {
  edits_.Attach(m_hWnd);
  CPropertyPage::OnInitDialog();
  FillList(m_hWnd, kUnitsList, kUnitStrings);
  FillList(m_hWnd, kPrecisionList, kPrecisionStrings);
  FillList(m_hWnd, kSizeList, StringsOf(StandardSizes()));
  FillList(m_hWnd, kScaleList, StringsOf(StandardScales()));
  ReadRecord();
  UpdateSizeControls();
  UpdateScaleControls();
  return FALSE;  // the focus was set
}

// The distance units are a setting shared beyond this page, so they are applied again each time
// the page is shown, and before the edits are reloaded.
BOOL CSSizeScaleDlg::OnSetActive() {
  if (CPropertyPage::OnSetActive()) {
    ApplyUnitsAndPrecision();
    LoadUnitEdits();
    UpdateSizeControls();
    UpdateScaleControls();
  }
  return TRUE;
}

void CSSizeScaleDlg::ReadRecord() {
  unitIndex_ = EntryOr<std::size(kUnitStrings)>(record->unitIndex, kDefaultUnitEntry);
  precisionIndex_ = EntryOr<std::size(kPrecisionStrings)>(record->precisionIndex, kDefaultPrecisionEntry);
  SendMessage(GetDlgItem(kUnitsList), CB_SETCURSEL, static_cast<WPARAM>(unitIndex_), 0);
  SendMessage(GetDlgItem(kPrecisionList), CB_SETCURSEL, static_cast<WPARAM>(precisionIndex_), 0);
  width_ = record->sheetWidth;
  height_ = record->sheetHeight;
  // These two are the defaults for a mode that no branch below handles, such as -2: standard size,
  // fallback entry.
  sizeIndex_ = kFallbackSizeEntry;
  sizeChoice_ = kStandardSize;
  const LONG sizeMode = record->sizeMode;
  if (sizeMode == -1) {
    sizeChoice_ = kPrinterPaper;
    SelectPrinterPaper();
  } else if (sizeMode > 0) {
    // Modes count from 1 and entries from 0: mode 3 is entry 2. Mode 49 would be entry 48, past
    // the 48 allowed, and gives the fallback.
    sizeIndex_ = EntryOr<48>(sizeMode - 1, kFallbackSizeEntry);
  } else if (sizeMode == 0) {
    sizeChoice_ = kCustomSize;
    // With no match the index is -1, and CB_SETCURSEL with -1 clears the list's selection.
    if (width_ != 0.0 && height_ != 0.0) sizeIndex_ = FindStandardSize(width_, height_).value_or(-1);
  }
  // A custom size keeps its own values; the list only shows a match.
  if (sizeChoice_ == kCustomSize && width_ != 0.0 && height_ != 0.0) {
    SendMessage(GetDlgItem(kSizeList), CB_SETCURSEL, static_cast<WPARAM>(sizeIndex_), 0);
    ApplyUnitsAndPrecision();
  } else {
    // Replaces the record's width and height with the entry's. A custom size with a zero side
    // comes here too: it stays custom but starts from the fallback entry's lengths.
    SelectSize(sizeIndex_);
  }
  scaleSheetValue_ = record->scaleSheetValue;
  scaleDrawingValue_ = record->scaleDrawingValue;
  const LONG scaleMode = record->scaleMode;
  scaleChoice_ = kFullScale;
  scaleIndex_ = kFullScaleEntry;
  // Mode 44 is entry 43, the last one accepted; 45 keeps the full scale set above.
  if (scaleMode > 0 && scaleMode <= 44) {
    scaleChoice_ = kStandardScale;
    scaleIndex_ = static_cast<int>(scaleMode) - 1;
  } else if (scaleMode == 0 && scaleSheetValue_ != 0.0 && scaleDrawingValue_ != 0.0) {
    scaleChoice_ = kCustomScale;
    scaleIndex_ = FindStandardScale(scaleSheetValue_, scaleDrawingValue_).value_or(-1);
  }
  // A custom scale with a zero side cannot be drawn at: it opens at full scale.
  if (scaleChoice_ == kCustomScale) {
    SendMessage(GetDlgItem(kScaleList), CB_SETCURSEL, static_cast<WPARAM>(scaleIndex_), 0);
  } else {
    SelectScale(scaleIndex_);
  }
  LoadUnitEdits();
}

// An index outside the table leaves lengths and selection alone but still applies the units. The
// edits are not refreshed here, so callers follow with LoadUnitEdits.
void CSSizeScaleDlg::SelectSize(int index) {
  const auto sizes = StandardSizes();
  if (index >= 0 && static_cast<std::size_t>(index) < sizes.size()) {
    const SizeInDbu size = SizeEntryInDbu(sizes[static_cast<std::size_t>(index)]);
    width_ = size.first;
    height_ = size.second;
    SendMessage(GetDlgItem(kSizeList), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  ApplyUnitsAndPrecision();
}

void CSSizeScaleDlg::SelectScale(int index) {
  const auto scales = StandardScales();
  if (index >= 0 && static_cast<std::size_t>(index) < scales.size()) {
    const SizeInDbu scale = ScaleEntryInDbu(scales[static_cast<std::size_t>(index)]);
    scaleSheetValue_ = scale.first;
    scaleDrawingValue_ = scale.second;
    SendMessage(GetDlgItem(kScaleList), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  ApplyUnitsAndPrecision();
}

// Changes only the distance entry of the current settings and puts the whole back. It needs
// unitIndex_ within kUnitCodes, which EntryOr and the check in OnUnitsChosen ensure.
void CSSizeScaleDlg::ApplyUnitsAndPrecision() {
  units::UnitsSettings settings = FieldUnits();
  units::SetDefaultUnits(settings, units::kDistance, kUnitCodes[unitIndex_]);
  units::NumberFormat format;
  units::GetDefaultUnitFormat(settings, units::kDistance, &format);
  if (precisionIndex_ < kDecimalEntries) {
    format.style = units::NumberStyle::kDecimal;
    format.decimalPlaces = precisionIndex_;
  } else {
    format.style = units::NumberStyle::kFraction;
    // The first fraction entry, 5, gives 2 << 0 = 2; entry 7 gives 2 << 2 = 8; entry 9 gives 2 <<
    // 4 = 32.
    format.denominator = 2 << (precisionIndex_ - kDecimalEntries);
  }
  units::SetDefaultUnitFormat(settings, units::kDistance, format);
  SetFieldUnits(settings);
}

// Sets only sizeIndex_; the caller turns it into lengths with SelectSize. If there is no default
// printer, or its paper matches no standard size, the index stays as it was.
void CSSizeScaleDlg::SelectPrinterPaper() {
  DEVMODEA mode;
  if (!DefaultPrinterPaper(&mode)) return;
  const auto papers = PaperSizes();
  SizeInDbu paper{0.0, 0.0};
  // The driver's paper numbers start at 1, so number 1 is papers[0]. Number 0 leads to the
  // explicit width and length instead.
  if (mode.dmPaperSize >= 1 && static_cast<std::size_t>(mode.dmPaperSize) <= papers.size()) {
    paper = PaperEntryInDbu(papers[static_cast<std::size_t>(mode.dmPaperSize) - 1]);
  } else if (mode.dmPaperSize == 0 && mode.dmPaperWidth > 0 && mode.dmPaperLength > 0) {
    // Tenths of a millimetre, kept: 2159 x 2794 is a letter sheet.
    paper = SizeInDbu{mode.dmPaperWidth / 10.0, mode.dmPaperLength / 10.0};
  }
  if (paper.first > 0.0 && paper.second > 0.0) {
    if (const std::optional<int> found = FindStandardSize(paper.first, paper.second)) sizeIndex_ = *found;
  } else {
    sizeIndex_ = kFallbackSizeEntry;
  }
}

void CSSizeScaleDlg::LoadUnitEdits() {
  const struct {
    int id;
    double value;
  } shown[] = {{kWidthEdit, width_}, {kHeightEdit, height_}, {kScaleSheetEdit, scaleSheetValue_},
               {kScaleDrawingEdit, scaleDrawingValue_}};
  for (const auto& each : shown) {
    if (ZUnitEdit* edit = edits_.Find(each.id)) edit->SetValue(each.value);
  }
  // The drawing side of a scale is always in inches.
  if (ZUnitEdit* edit = edits_.Find(kScaleDrawingEdit)) edit->SetLocalUnits(units::kInch);
}

// A value whose edit is not found keeps its present content.
void CSSizeScaleDlg::ReadUnitEdits() {
  const auto read = [this](int id, double& value) {
    if (const ZUnitEdit* edit = edits_.Find(id)) value = edit->GetValue();
  };
  read(kWidthEdit, width_);
  read(kHeightEdit, height_);
  read(kScaleSheetEdit, scaleSheetValue_);
  read(kScaleDrawingEdit, scaleDrawingValue_);
}

// Enabling comes before SetFocus because a disabled window cannot take the keyboard focus.
void CSSizeScaleDlg::UpdateSizeControls() {
  CheckChoice(m_hWnd, {kPrinterPaperButton, kStandardSizeButton, kCustomSizeButton}, sizeChoice_);
  Enable(m_hWnd, {kSizeList}, sizeChoice_ == kStandardSize);
  Enable(m_hWnd, {kWidthEdit, kHeightEdit}, sizeChoice_ == kCustomSize);
  if (sizeChoice_ == kCustomSize) ::SetFocus(GetDlgItem(kWidthEdit));
  if (sizeChoice_ == kStandardSize) ::SetFocus(GetDlgItem(kSizeList));
}

void CSSizeScaleDlg::UpdateScaleControls() {
  CheckChoice(m_hWnd, {kFullScaleButton, kStandardScaleButton, kCustomScaleButton}, scaleChoice_);
  Enable(m_hWnd, {kScaleList}, scaleChoice_ == kStandardScale);
  Enable(m_hWnd, {kScaleSheetEdit, kScaleDrawingEdit}, scaleChoice_ == kCustomScale);
  if (scaleChoice_ == kCustomScale) ::SetFocus(GetDlgItem(kScaleSheetEdit));
}

// CB_GETCURSEL answers -1 when nothing is selected, which is why callers test for a negative
// value.
int CSSizeScaleDlg::Selection(int list) const {
  return static_cast<int>(SendMessage(GetDlgItem(list), CB_GETCURSEL, 0, 0));
}

BOOL CSSizeScaleDlg::OnKillActive() {
  // An edit being typed in gives up its value.
  ::SetFocus(m_hWnd);
  ReadUnitEdits();
  record->unitIndex = unitIndex_;
  record->precisionIndex = precisionIndex_;
  // The reverse of ReadRecord: list entry 4 is stored as mode 5. The lengths are stored for every
  // mode, not just for a custom size.
  record->sizeMode = sizeChoice_ == kCustomSize ? 0 : sizeChoice_ == kPrinterPaper ? -1 : sizeIndex_ + 1;
  record->sheetWidth = width_;
  record->sheetHeight = height_;
  // Standard with nothing chosen in the list is full scale too.
  const int scaleEntry = Selection(kScaleList);
  // The entry comes from the list itself, not from scaleIndex_, because OnFullScale and
  // OnValueEntered move the selection without updating that member.
  if (scaleChoice_ == kFullScale || (scaleChoice_ == kStandardScale && scaleEntry < 0)) {
    record->scaleSheetValue = 1.0;
    record->scaleDrawingValue = 1.0;
    record->scaleMode = -1;
  } else {
    record->scaleMode = scaleChoice_ == kCustomScale ? 0 : scaleEntry + 1;
    record->scaleSheetValue = scaleSheetValue_;
    record->scaleDrawingValue = scaleDrawingValue_;
  }
  record->lastActivePage = kSizeScalePage;
  return TRUE;
}

void CSSizeScaleDlg::OnSizeChosen() {
  sizeIndex_ = Selection(kSizeList);
  if (sizeIndex_ < 0) return;
  SelectSize(sizeIndex_);
  LoadUnitEdits();
}

void CSSizeScaleDlg::OnScaleChosen() {
  scaleIndex_ = Selection(kScaleList);
  if (scaleIndex_ < 0) return;
  SelectScale(scaleIndex_);
  LoadUnitEdits();
}

// The selection goes through a local, so unitIndex_ never becomes -1 and kUnitCodes is not read
// before its start. The lengths themselves do not change; reloading shows them in the new units.
void CSSizeScaleDlg::OnUnitsChosen() {
  const int chosen = Selection(kUnitsList);
  if (chosen < 0) return;
  unitIndex_ = chosen;
  ApplyUnitsAndPrecision();
  LoadUnitEdits();
}

void CSSizeScaleDlg::OnPrecisionChosen() {
  const int chosen = Selection(kPrecisionList);
  if (chosen < 0) return;
  precisionIndex_ = chosen;
  ApplyUnitsAndPrecision();
  LoadUnitEdits();
}

// Without a usable printer the last size entry is applied again; with no entry at all (-1) the
// present lengths stay.
void CSSizeScaleDlg::OnPrinterPaper() {
  sizeChoice_ = kPrinterPaper;
  SelectPrinterPaper();
  if (sizeIndex_ != -1) {
    SelectSize(sizeIndex_);
    LoadUnitEdits();
  }
  UpdateSizeControls();
}

void CSSizeScaleDlg::OnStandardSize() {
  sizeChoice_ = kStandardSize;
  // ReadRecord leaves -1 for a custom size that matches no entry; a standard size needs one, so
  // the fallback is selected.
  if (sizeIndex_ == -1) {
    sizeIndex_ = kFallbackSizeEntry;
    SelectSize(sizeIndex_);
    LoadUnitEdits();
  }
  UpdateSizeControls();
}

// The lengths are kept, so editing starts from the size shown before.
void CSSizeScaleDlg::OnCustomSize() {
  sizeChoice_ = kCustomSize;
  UpdateSizeControls();
}

// Also moves the list to the full-scale entry, so a later switch to standard scale finds a
// selection there.
void CSSizeScaleDlg::OnFullScale() {
  scaleChoice_ = kFullScale;
  SelectScale(kFullScaleEntry);
  LoadUnitEdits();
  UpdateScaleControls();
}

// A selection already in the list is kept; only an empty one is replaced, by full scale.
void CSSizeScaleDlg::OnStandardScale() {
  scaleChoice_ = kStandardScale;
  if (Selection(kScaleList) < 0) {
    SelectScale(kFullScaleEntry);
    LoadUnitEdits();
  }
  UpdateScaleControls();
}

void CSSizeScaleDlg::OnCustomScale() {
  scaleChoice_ = kCustomScale;
  UpdateScaleControls();
}

// Reads the edits first, so the search uses what was just entered. A match only moves the list's
// selection, and without one the list stays as it is.
LRESULT CSSizeScaleDlg::OnValueEntered(WPARAM control, LPARAM) {
  const int id = static_cast<int>(control);
  ReadUnitEdits();
  if (id == kWidthEdit || id == kHeightEdit) {
    if (const std::optional<int> found = FindStandardSize(width_, height_)) {
      sizeIndex_ = *found;
      // CB_SETCURSEL sends no CBN_SELCHANGE, so OnSizeChosen does not run and replace the typed
      // lengths with the table's.
      SendMessage(GetDlgItem(kSizeList), CB_SETCURSEL, static_cast<WPARAM>(sizeIndex_), 0);
    }
  } else if (id == kScaleSheetEdit || id == kScaleDrawingEdit) {
    if (const std::optional<int> found = FindStandardScale(scaleSheetValue_, scaleDrawingValue_)) {
      SendMessage(GetDlgItem(kScaleList), CB_SETCURSEL, static_cast<WPARAM>(*found), 0);
    }
  }
  return 0;
}
