// The host's feature command: it makes a feature of one type with one
// profile set, hands the set's profiles collection the feature's settings
// and opens the profile window on a base plane. Restarted with "END" when
// the profile window closes, it marks the feature done.
#pragma once

#include "host/comkit/com_object.h"
#include "host/partdoc/feature.h"
#include "host/partdoc/iz_ref_axis.h"
#include "host/zengine/iz_command.h"

namespace host {

class PartDocument;

class FeatureCommand final : public ComObject<IZCommand, IZFeatureCommand> {
 public:
  // type: 1 to 9; plane: one of the part document's base planes.
  static ComPtr<FeatureCommand> Create(PartDocument& part, LONG type, IUnknown* plane);

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* commandString) override;
  HRESULT Deactivate(LONG) override { return S_OK; }
  // The command's work: the feature and its window, or with "END" its end.
  HRESULT Activate(LONG flags) override;
  HRESULT Idle(LONG) override { return S_OK; }
  HRESULT ViewChanged(LONG, LONG, LONG) override { return S_OK; }
  HRESULT SetCursor(IZDocument*, IZView*, HWND, int, UINT) override { return S_FALSE; }
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  HRESULT WindowMessage(IZDocument*, IZView*, UINT, WPARAM, LPARAM, LRESULT* result) override;
  // E_UNEXPECTED before the feature is made.
  HRESULT SetReferenceAxis(IUnknown* axis) override;

  // The feature made, null before the first start.
  Feature* feature() const { return feature_; }

 private:
  FeatureCommand(PartDocument& part, LONG type, IUnknown* plane);
  HRESULT Begin();
  HRESULT End();

  // None of the three is counted: the part keeps its features, and the
  // feature's profiles collection keeps this command while the profile
  // window is open.
  PartDocument& partDocument_;
  Feature* feature_ = nullptr;
  IDispatch* profiles_ = nullptr;
  LONG type_;
  ComPtr<IUnknown> plane_;
  bool ending_ = false;
};

}  // namespace host
