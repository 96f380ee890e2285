// The two one-shot commands that open the dimension parameter sheet:
// CSetDimPar on the document's current dimension style, SkDimPropCmd on the
// selected dimensions, writing back only what the user changed. Both open
// the sheet on the page last left and in the environment's page set.
#pragma once

#include "annotation/dim_environment_kind.h"
#include "annotation/dim_flag_set.h"
#include "annotation/dim_style_record.h"
#include "framework/command/msg_target.h"

class DimParameterCommand : public ZMsgTarget {
 public:
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 protected:
  // Runs the sheet on the working record with the flags (null for the
  // current style); true when the user pressed OK, the kept record then
  // being the edited one. Kinds without pages show no sheet.
  bool RunSheet(DimFlagSet* flags);

  DimStyleRecord working_;
  DimStyleRecord kept_;
  int kind_ = kDimOtherEnvironment;
};

class CSetDimPar : public DimParameterCommand {
  DECLARE_DYNCREATE(CSetDimPar)

 public:
  HRESULT Activate(LONG flags) override;
};

class SkDimPropCmd : public DimParameterCommand {
  DECLARE_DYNCREATE(SkDimPropCmd)

 public:
  HRESULT Activate(LONG flags) override;
};
