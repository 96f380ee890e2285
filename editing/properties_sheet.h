// CSkPropertiesSheet: the modal sheet of the element properties commands,
// its pages beside a preview of the selected elements. Pages that write at
// OK do it through PropertiesPageWrite, so that a refused write keeps the
// sheet open on that page.
#pragma once

#include "editing/properties_preview.h"
#include "platform/mfc/property_sheet.h"

// The preview frame beside the tabs: how much the sheet widens and where
// the frame goes, in the sheet's client coordinates.
struct PreviewFrameLayout {
  int widening;
  RECT frame;
};
PreviewFrameLayout LayOutPreviewFrame(const RECT& tabs);

inline constexpr int kPreviewFrameId = 1543;

// A page whose OK writes values that can be refused.
class PropertiesPageWrite {
 public:
  // FALSE: the write was refused and told to the user; the sheet stays open.
  virtual BOOL WriteValues() = 0;

 protected:
  ~PropertiesPageWrite() = default;
};

class CSkPropertiesSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CSkPropertiesSheet)

 public:
  explicit CSkPropertiesSheet(const char* caption) : CPropertySheet(caption, nullptr, 0) {}
  ~CSkPropertiesSheet() override;

  // Set before DoModal; not counted.
  void SetSelectSet(IZSelectSet* selection) { selection_ = selection; }
  // Pages call it after they changed an element.
  HRESULT UpdatePreview() { return preview_.Update(); }
  // The sheet of a page's parent window, or null when it is another window.
  static CSkPropertiesSheet* OfPage(const CPropertyPage& page);

  int OnCreate() override;
  // Every page shown writes, in page order; a refusal keeps the sheet open.
  void OnOK() override;

 private:
  void PlaceButtons(const RECT& frame);

  SkPropertiesPreview preview_;
  IZSelectSet* selection_ = nullptr;
  HWND frame_ = nullptr;
};
