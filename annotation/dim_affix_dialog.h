// DimAffixDlg: the modeless dialog of the dimension commands in which the
// user types or picks the four texts around a dimension's value, each box
// listing the last five texts used, kept in the "Dimension" preferences.
#pragma once

#include <array>
#include <string>

#include "platform/mfc/dialog.h"
#include "platform/mfc/string.h"

class ZMsgTarget;

class DimAffixDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 6073;
  // The owner hears these through its window procedure, wParam and lParam 0.
  static constexpr UINT kOkMessage = 1525;
  static constexpr UINT kApplyMessage = 1526;
  static constexpr UINT kCancelMessage = 1527;
  static constexpr int kApplyButton = 1007;
  static constexpr int kHistoryLength = 5;

  // Builds the window from the locale library of instance; the owner is not
  // counted and must outlive the dialog.
  DimAffixDlg(ZMsgTarget* owner, HINSTANCE instance, CWnd* parent);
  ~DimAffixDlg() override;

  // An empty current text empties its out string.
  HRESULT GetAffixes(CString* prefix, CString* suffix, CString* superfix, CString* subfix) const;
  // The four current texts (prefix, suffix, superfix, subfix) become the
  // given ones and the boxes show them; the histories and settings stay.
  void LoadCurrentTexts(const std::array<std::string, 4>& texts);
  // False when the window could not be built.
  bool IsBuilt() const { return m_hWnd != nullptr; }

  BOOL OnInitDialog() override;
  // The dialog closes itself on none of its buttons: its owner hides it.
  void OnOK() override;
  void OnCancel() override;
  // A modeless dialog's keys: the dialog manager moves the focus and presses
  // the buttons.
  BOOL PreTranslateMessage(MSG* message) override;

 private:
  void OnPrefixChanged() { UpdateHistory(0); }
  void OnSuffixChanged() { UpdateHistory(1); }
  void OnSuperfixChanged() { UpdateHistory(2); }
  void OnSubfixChanged() { UpdateHistory(3); }
  void OnButton1007();
  void UpdateHistory(std::size_t box);
  void SaveHistory();
  void Notify(UINT message);

  ZMsgTarget* owner_;
  HINSTANCE instance_;
  std::array<CString, 4> texts_;  // prefix, suffix, superfix, subfix

  DECLARE_MESSAGE_MAP()
};
