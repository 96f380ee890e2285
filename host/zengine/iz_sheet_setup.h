// IZSheetSetup: a sheet's size, scale, units and border margins. Lengths are
// in database units (millimetres).
#pragma once

#include "platform/com/safearray.h"
#include "platform/com/unknown.h"

struct IZSheetSetup : IUnknown {
  static constexpr IID iid = MakeGuid("{742751B9-533A-4EE3-8180-FD4839906785}");
  virtual HRESULT GetBottomMargin(double* value) = 0;
  virtual HRESULT PutBottomMargin(double value) = 0;
  virtual HRESULT GetLeftMargin(double* value) = 0;
  virtual HRESULT PutLeftMargin(double value) = 0;
  virtual HRESULT GetUnitsIndex(LONG* value) = 0;
  virtual HRESULT PutUnitsIndex(LONG value) = 0;
  virtual HRESULT GetPrecisionIndex(LONG* value) = 0;
  virtual HRESULT PutPrecisionIndex(LONG value) = 0;
  virtual HRESULT GetRightMargin(double* value) = 0;
  virtual HRESULT PutRightMargin(double value) = 0;
  virtual HRESULT GetScaleMode(LONG* value) = 0;
  virtual HRESULT PutScaleMode(LONG value) = 0;
  virtual HRESULT GetSheetHeight(double* value) = 0;
  virtual HRESULT PutSheetHeight(double value) = 0;
  virtual HRESULT GetSizeMode(LONG* value) = 0;
  virtual HRESULT PutSizeMode(LONG value) = 0;
  virtual HRESULT GetSheetWidth(double* value) = 0;
  virtual HRESULT PutSheetWidth(double value) = 0;
  virtual HRESULT GetTopMargin(double* value) = 0;
  virtual HRESULT PutTopMargin(double value) = 0;
  virtual HRESULT PutScale(double sheetValue, double drawingValue) = 0;
  // A new array of two doubles from index 0: the sheet value, then the
  // drawing value; the caller destroys it.
  virtual HRESULT GetScale(SAFEARRAY** scale) = 0;

 protected:
  ~IZSheetSetup() = default;
};
