// A stroke over the elements of a trim-family command: recognised when the
// button comes up, and kept when it gave exactly one curve of sufficient size.
#include "framework/trim/sk_trim_msg_target.h"

HRESULT SkTrimMsgTarget::ProcessStroke(UINT keyFlags, LONG x, LONG y, int wantedKinds, int mode, int options,
                                       int* handled) {
  if (handled != nullptr) *handled = 0;
  if (!strokeUnderWay_) return S_OK;
  HRESULT result = strokeCapture_.OnButtonUp(static_cast<int>(keyFlags), x, y, wantedKinds, mode, options);
  bool kept = false;
  if (result == S_OK && strokeCapture_.HasSizeableCurve(view_)) {
    int count = 0;
    result = strokeCapture_.GetCurveCount(&count);
    if (result == S_OK && count == 1) {
      int got = 0;
      result = strokeCapture_.GetCurves(1, &strokeCurve_, &got, 0);
      kept = result == S_OK && got == 1;
    }
  }
  // The subclass's button-up clears the flag once it has used the curve.
  if (kept) {
    if (handled != nullptr) *handled = 1;
  } else {
    strokeUnderWay_ = 0;
  }
  return result;
}
