// CPropertySheet and CPropertyPage: a modal sheet of pages run headless. A
// page gets its window, from its template, the first time it is shown; the
// page left is validated before another is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/mfc/dialog.h"

// The sheet's buttons beside OK (1) and Cancel (2).
inline constexpr int kSheetApplyButton = 59904;
inline constexpr int kSheetHelpButton = 57669;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  explicit CPropertyPage(UINT templateId) : CDialog(templateId) {}

  virtual BOOL OnSetActive() { return TRUE; }
  // The page's values are taken and checked; FALSE keeps the page in front.
  virtual BOOL OnKillActive() { return UpdateData(TRUE); }
  // The sheet's OK or Apply reached the page; the sheet closes itself.
  void OnOK() override {}
  void OnCancel() override {}
  // The user changed something on the page.
  void SetModified(BOOL changed = TRUE) { modified_ = changed != FALSE; }
  bool IsModified() const { return modified_; }

 private:
  friend class CPropertySheet;
  bool modified_ = false;
  BOOL CreatePage(HWND sheet, int x, int y);
};

class CPropertySheet : public CWnd, public platform::ModalWindow {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  // The page stays the caller's; pages are shown in the order added.
  void AddPage(CPropertyPage* page) { pages_.push_back(page); }
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  // The page in front, also once the sheet has closed.
  int GetActiveIndex() const { return active_; }
  CPropertyPage* GetActivePage() const { return GetPage(active_); }
  // The page left is validated first: FALSE, nothing changed, when it refuses.
  BOOL SetActivePage(int index);

  // IDOK or IDCANCEL; -1 when the sheet or its first page cannot be built.
  virtual INT_PTR DoModal();
  // The sheet's window exists: the platform makes its buttons here.
  virtual int OnCreate();
  // The page in front is validated and hears OK; only then the sheet closes.
  virtual void OnOK();
  virtual void OnCancel();
  // As OK for every page that has a window, the sheet staying open.
  virtual void OnApply();
  void EndDialog(int result);

  std::string Caption() const override { return caption_; }
  HWND ShowControl(int id) override;
  BOOL ShowPage(int index) override { return SetActivePage(index); }
  BOOL IsOpen() const override { return open_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL ShowPageWindow(int index);
  SIZE PageArea() const;

  std::string caption_;
  std::vector<CPropertyPage*> pages_;
  int active_ = 0;
  bool open_ = false;
  int result_ = -1;
};
