// CDimParSheet: the modal sheet in which the user edits one dimension
// parameter record, the current style's or the selection's, on the pages
// that the host's environment calls for.
#pragma once

#include "annotation/dim_environment_kind.h"
#include "annotation/dim_environment_pages.h"
#include "annotation/dim_general_pages.h"
#include "annotation/dim_text_line_pages.h"
#include "annotation/dim_units_pages.h"

// What the pages work on.
struct DimParSheetData {
  DimFlagSet* flags = nullptr;  // null for the current style
  DimStyleRecord working;
  DimStyleRecord result;
};

class CDimParSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CDimParSheet)

 public:
  CDimParSheet(const char* caption, CWnd* parent, UINT startPage);

  void SetEnvironmentKind(int kind) { kind_ = kind; }
  HRESULT SetFlags(DimFlagSet* flags);
  HRESULT GetFlags(DimFlagSet** flags);
  // The record goes in and comes back edited on OK, else as it was (but
  // for GeneralMode 1); page comes back as the page in front at closing.
  void Run(DimStyleRecord& record, int& page);
  bool changed() const { return changed_ != 0; }
  DimParSheetData& data() { return data_; }

  // How many pages the kind's set holds; 0 for the kinds that have none.
  static int PageCount(int kind);

  int OnCreate() override;
  void OnOK() override;

 private:
  int changed_ = 0;
  int kind_ = kDimOtherEnvironment;
  DimParSheetData data_;
  CDimParPriU primaryUnits_;
  CDimParSecU secondaryUnits_;
  CDimParText text_;
  CDimParLine lines_;
  CDimParGaps gaps_;
  CDimParTerm terminators_;
  CDimParGnrl general_;
  CDimParAnnot annotation_;
  CDimPLNGeneral profileGeneral_;
  CDimPLNLine profileLines_;
  CDimPLNTerm profileTerminators_;
  CDimPRTGeneral partGeneral_;
};
