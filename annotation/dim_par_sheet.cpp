// The parameter sheet's page sets, its run on a record and its buttons.
#include "annotation/dim_par_sheet.h"

#include <span>

#include "host/control/standard_controls.h"
#include "host/control/unit_edit.h"
#include "platform/win32/window.h"

// Shows one dimension record in a modal sheet whose pages depend on the environment kind. Run
// loads the record into a working and a result copy, adds the pages for kind_ and blocks until the
// sheet closes. OnOK moves working into result, and Run hands result back either way, so a
// cancelled edit is dropped by not being copied. The kind and flags must be set before Run.
IMPLEMENT_DYNAMIC(CDimParSheet, CPropertySheet)

CDimParSheet::CDimParSheet(const char* caption, CWnd* parent, UINT startPage)
    : CPropertySheet(caption, parent, startPage) {}

HRESULT CDimParSheet::SetFlags(DimFlagSet* flags) {
  data_.flags = flags;
  return S_OK;
}

HRESULT CDimParSheet::GetFlags(DimFlagSet** flags) {
  if (flags != nullptr) *flags = data_.flags;
  return S_OK;
}

// These counts must match the arrays in Run, because the caller checks its start page against them
// before a sheet exists.
int CDimParSheet::PageCount(int kind) {
  switch (kind) {
    case kDimDetail:
      return 8;
    case kDimPeln:
      return 4;
    case kDimPart:
    case kDimOtherEnvironment:
      return 2;
    default:
      return 0;
  }
}

void CDimParSheet::Run(DimStyleRecord& record, int& page) {
  data_.working.Assign(record);
  data_.result.Assign(record);
  data_.working.SetNumber(DimField::kGeneralMode, 1);
  data_.result.SetNumber(DimField::kGeneralMode, 1);
  changed_ = 0;
  // Position in these arrays is the page index that the caller stores. primaryUnits_ stands at
  // index 1 in each set.
  CPropertyPage* const detail[] = {&general_, &primaryUnits_, &secondaryUnits_, &text_,
                                   &lines_,   &gaps_,         &terminators_,    &annotation_};
  CPropertyPage* const profile[] = {&profileGeneral_, &primaryUnits_, &profileLines_, &profileTerminators_};
  CPropertyPage* const part[] = {&partGeneral_, &primaryUnits_};
  CPropertyPage* const other[] = {&profileGeneral_, &primaryUnits_};
  std::span<CPropertyPage* const> pages;
  switch (kind_) {
    case kDimDetail:
      pages = detail;
      break;
    case kDimPeln:
      pages = profile;
      break;
    case kDimPart:
      pages = part;
      break;
    case kDimOtherEnvironment:
      pages = other;
      break;
    default:
      break;
  }
  for (CPropertyPage* each : pages) AddPage(each);
  // The pages' templates use the standard controls and the distance edit.
  RegisterStandardControlClasses();
  ZDistanceEdit::RegisterControlClass();
  // The registrations must come first, since a dialog template that names an unregistered window
  // class cannot be created.
  DoModal();
  data_.result.CopyTo(record);
  page = GetActiveIndex();
}

void CDimParSheet::OnOK() {
  CPropertySheet::OnOK();
  // A page that refused its values keeps the sheet open and nothing is taken.
  if (IsOpen()) return;
  data_.result.Assign(data_.working);
  changed_ = 1;
}

int CDimParSheet::OnCreate() {
  if (CPropertySheet::OnCreate() < 0) return -1;
  // The sheet has no Apply: Cancel takes its place and OK Cancel's.
  const HWND apply = ::GetDlgItem(m_hWnd, kSheetApplyButton);
  const HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
  const HWND ok = ::GetDlgItem(m_hWnd, IDOK);
  if (apply == nullptr || cancel == nullptr || ok == nullptr) return 0;
  RECT applyPlace{};
  RECT cancelPlace{};
  GetWindowRect(apply, &applyPlace);
  GetWindowRect(cancel, &cancelPlace);
  // MoveWindow takes parent client coordinates, while GetWindowRect gives screen ones. With the
  // client origin at x 300, a button from 700 to 775 becomes 400 to 475, still 75 wide.
  for (RECT* place : {&applyPlace, &cancelPlace}) {
    ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&place->left));
    ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&place->right));
  }
  ::DestroyWindow(apply);
  MoveWindow(cancel, applyPlace.left, applyPlace.top, applyPlace.right - applyPlace.left,
             applyPlace.bottom - applyPlace.top, TRUE);
  MoveWindow(ok, cancelPlace.left, cancelPlace.top, cancelPlace.right - cancelPlace.left,
             cancelPlace.bottom - cancelPlace.top, TRUE);
  return 0;
}
