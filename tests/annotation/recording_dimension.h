// A dimension that keeps its parameter block and records every read and
// write number asked of it, for the transfer tests and benchmark.
#pragma once

#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/dimensions/iz_dimension.h"
#include "host/dimensions/iz_dimension_properties.h"
#include "host/styles/dim_style_layout.h"

// Stands in for a real dimension: numbers and texts go to and from an actual style block through
// the same layout lookups the host provides, and the method numbers are logged on the way. A test
// can so compare both the final block and the exact calls that led to it.
class RecordingDimension final : public host::ComObject<IZDimension, IZDimensionProperties> {
 public:
  // The constructor is private, so an instance is made here and is held by a counted pointer from
  // the start.
  static host::ComPtr<RecordingDimension> Create(SHORT subType) {
    return host::ComPtr<RecordingDimension>::Adopt(new RecordingDimension(subType));
  }

  // Open to the tests, which can prepare or inspect it through Set and Get without adding to the
  // logs below.
  host::DimStyleBlock block = host::NewDimStyleBlock();
  // Numbers of GetNumber and GetText calls together, in call order. A number is logged before it
  // is checked, so a refused call shows up too. The write log works the same way.
  std::vector<LONG> reads;
  std::vector<LONG> writes;
  // Looked at by GetNumber alone; GetText does not consult it. The same holds for failingWrite
  // with PutNumber and PutText.
  LONG failingRead = 0;   // a get number that fails; 0 none
  LONG failingWrite = 0;  // a put number that fails; 0 none

  // The name must be one the layout knows, because the lookup's result is dereferenced directly.
  // The same goes for Get.
  void Set(const char* field, double value) { host::WriteDimNumber(block, *host::DimFieldNamed(field), value); }
  double Get(const char* field) const { return host::ReadDimNumber(block, *host::DimFieldNamed(field)); }

  // Finds the field by its get number and reads it from the block. On a forced failure, an unknown
  // number or a text field it returns E_FAIL and leaves the caller's value untouched.
  HRESULT GetNumber(LONG getMethod, double* value) override {
    reads.push_back(getMethod);
    const host::DimFieldLayout* field = host::DimFieldReadBy(getMethod);
    if (getMethod == failingRead || field == nullptr || field->kind == host::DimFieldKind::kText) return E_FAIL;
    *value = host::ReadDimNumber(block, *field);
    return S_OK;
  }
  HRESULT PutNumber(LONG putMethod, double value) override {
    writes.push_back(putMethod);
    const host::DimFieldLayout* field = host::DimFieldWrittenBy(putMethod);
    // The order of the tests matters: the block is written only by the last one, so a forced
    // failure or an unknown number leaves the block as it was.
    if (putMethod == failingWrite || field == nullptr || !host::WriteDimNumber(block, *field, value)) return E_FAIL;
    return S_OK;
  }
  // The number must belong to a text field, as the lookup is used unchecked. The caller owns the
  // returned string and frees it with SysFreeString.
  HRESULT GetText(LONG getMethod, BSTR* text) override {
    reads.push_back(getMethod);
    const std::u16string kept = host::ReadDimText(block, *host::DimFieldReadBy(getMethod));
    // An empty text is handed out as a null string, as the host may.
    *text = kept.empty() ? nullptr : SysAllocStringLen(kept.data(), static_cast<UINT>(kept.size()));
    return S_OK;
  }
  HRESULT PutText(LONG putMethod, BSTR text) override {
    writes.push_back(putMethod);
    // A null string is stored as an empty text, the counterpart of GetText handing out an empty
    // text as null. The length comes from the BSTR itself, so embedded zero characters are kept.
    host::WriteDimText(block, *host::DimFieldWrittenBy(putMethod),
                       text != nullptr ? std::u16string_view(text, SysStringLen(text)) : u"");
    return S_OK;
  }

  // Answers the subtype given to Create, which stays the same for the object's life.
  HRESULT GetSubType(SHORT* subType) override {
    *subType = subType_;
    return S_OK;
  }
  // Nothing else of a dimension is asked by the transfers.
  HRESULT GetValue(double*) override { return E_NOTIMPL; }
  // These overrides are needed to make the class concrete. They fail instead of answering S_OK, so
  // a transfer that came to depend on one of them would get an error and not an unset result.
  HRESULT SetDriving(BOOL) override { return E_NOTIMPL; }
  HRESULT GetDriving(BOOL*) override { return E_NOTIMPL; }
  HRESULT SetSecondFlag(BOOL) override { return E_NOTIMPL; }
  HRESULT GetSecondFlag(BOOL*) override { return E_NOTIMPL; }
  HRESULT SetPrefix(BSTR) override { return E_NOTIMPL; }
  HRESULT GetPrefix(BSTR*) override { return E_NOTIMPL; }
  HRESULT SetSuffix(BSTR) override { return E_NOTIMPL; }
  HRESULT GetSuffix(BSTR*) override { return E_NOTIMPL; }
  HRESULT SetOverrideText(BSTR) override { return E_NOTIMPL; }
  HRESULT GetOverrideText(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetDisplayText(BSTR*) override { return E_NOTIMPL; }
  HRESULT SetJog(BOOL) override { return E_NOTIMPL; }
  HRESULT GetJog(BOOL*) override { return E_NOTIMPL; }
  HRESULT SetDisplayType(LONG) override { return E_NOTIMPL; }
  HRESULT GetDisplayType(LONG*) override { return E_NOTIMPL; }
  HRESULT SetUpperTolerance(BSTR) override { return E_NOTIMPL; }
  HRESULT GetUpperTolerance(BSTR*) override { return E_NOTIMPL; }
  HRESULT SetLowerTolerance(BSTR) override { return E_NOTIMPL; }
  HRESULT GetLowerTolerance(BSTR*) override { return E_NOTIMPL; }
  HRESULT SetToleranceClass(BSTR) override { return E_NOTIMPL; }
  HRESULT GetToleranceClass(BSTR*) override { return E_NOTIMPL; }
  HRESULT SetSuperfix(BSTR) override { return E_NOTIMPL; }
  HRESULT GetSuperfix(BSTR*) override { return E_NOTIMPL; }
  HRESULT SetSubfix(BSTR) override { return E_NOTIMPL; }
  HRESULT GetSubfix(BSTR*) override { return E_NOTIMPL; }
  HRESULT PlaceAt(double, double, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT PlaceJogAt(double, double, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT PlaceJogPointAt(double, double, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT GetDimensionRange(Range2d*) override { return E_NOTIMPL; }
  HRESULT SetValue(double) override { return E_NOTIMPL; }
  HRESULT BeginDragAt(double, double, LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT DragTo(double, double, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }

 private:
  explicit RecordingDimension(SHORT subType) : subType_(subType) {}
  SHORT subType_;
};
