// A sheet's own calls and its setup object's scale pair.
#include "host/zengine/sheet.h"

#include "host/zengine/drawing_sheets.h"

namespace host {
namespace {

// One pointer serves all sheets; being a function-local static, it is ready even when another
// file's static initialiser installs the extension.
Sheet::Extension& InstalledExtension() {
  static Sheet::Extension extension = nullptr;
  return extension;
}

}  // namespace

void Sheet::InstallExtension(Extension extension) { InstalledExtension() = extension; }

HRESULT Sheet::QueryInterface(REFIID riid, void** object) {
  const HRESULT result = ComObject::QueryInterface(riid, object);
  // The extension is asked only for interfaces the sheet itself lacks, so it cannot replace one of
  // them.
  if (result != E_NOINTERFACE || InstalledExtension() == nullptr) return result;
  return InstalledExtension()(*this, riid, object);
}

HRESULT Sheet::GetName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT Sheet::Delete() { return owner_ != nullptr ? owner_->DeleteSheet(*this) : E_FAIL; }

// Each call makes a new setup object, but the values live in the sheet, so a change through one
// shows in the others.
HRESULT Sheet::GetSetup(IUnknown** setup) {
  if (setup == nullptr) return E_POINTER;
  *setup = SheetSetup::Create(this).Detach()->Unknown();
  return S_OK;
}

// The pair is stored as given, not reduced to a ratio: after PutScale(2, 100), GetScale answers 2
// at index 0 and 100 at index 1.
HRESULT SheetSetup::PutScale(double sheetValue, double drawingValue) {
  values().scaleSheetValue = sheetValue;
  values().scaleDrawingValue = drawingValue;
  return S_OK;
}

HRESULT SheetSetup::GetScale(SAFEARRAY** scale) {
  if (scale == nullptr) return E_POINTER;
  *scale = SafeArrayCreateVector(VT_R8, 0, 2);
  if (*scale == nullptr) return E_OUTOFMEMORY;
  const double pair[2] = {values().scaleSheetValue, values().scaleDrawingValue};
  for (LONG i = 0; i < 2; ++i) SafeArrayPutElement(*scale, &i, &pair[i]);
  return S_OK;
}

}  // namespace host
