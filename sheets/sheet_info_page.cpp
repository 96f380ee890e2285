// The information page: the sheet's name in edit 1149, taken into the
// record when the page is left.
#include "sheets/sheet_info_page.h"

#include "platform/mfc/data_exchange.h"

namespace {
constexpr UINT kTemplateId = 6004;
constexpr int kNameEdit = 1149;
constexpr int kUnconnectedEdits[] = {1151, 1155, 1157, 1153};
}  // namespace

CSInfoDlg::CSInfoDlg() : CPropertyPage(kTemplateId) {}

void CSInfoDlg::DoDataExchange(CDataExchange* exchange) {
  DDX_Text(exchange, kNameEdit, name_);
  for (int i = 0; i < 4; ++i) DDX_Text(exchange, kUnconnectedEdits[i], unconnected_[i]);
}

BOOL CSInfoDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  name_ = record->sheetName.Narrow();
  UpdateData(FALSE);
  return TRUE;
}

BOOL CSInfoDlg::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  record->sheetName = GUserText(std::string_view(static_cast<const char*>(name_)));
  record->lastActivePage = kInformationPage;
  return TRUE;
}
