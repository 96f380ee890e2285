// One sheet of a drawing and its setup object. Elements are filed on a
// sheet by its id; the sheet keeps its name, kind and setup values and goes
// back to its drawing's sheets to be deleted.
#pragma once

#include <string>

#include "host/comkit/com_object.h"
#include "host/zengine/iz_sheet.h"
#include "host/zengine/iz_sheet_setup.h"
#include "host/zengine/iz_sheet_setup_provider.h"

namespace host {

class DrawingSheets;

// What a sheet's setup holds; a new drawing's sheets have these values:
// 210 x 297 mm (standard size entry 28), full scale, no margins, millimetres
// with two decimal places.
struct SheetSetupValues {
  double width = 210.0;
  double height = 297.0;
  LONG sizeMode = 29;
  LONG scaleMode = -1;
  double scaleSheetValue = 1.0;
  double scaleDrawingValue = 1.0;
  double topMargin = 0.0;
  double leftMargin = 0.0;
  double rightMargin = 0.0;
  double bottomMargin = 0.0;
  LONG unitsIndex = 1;
  LONG precisionIndex = 2;

  bool operator==(const SheetSetupValues&) const = default;
};

enum class SheetKind { kWorking, kBackground };

class Sheet final : public ComObject<IZSheet, IZSheetSetupProvider> {
 public:
  static ComPtr<Sheet> Create(DrawingSheets* owner, int id, std::u16string name, SheetKind kind) {
    return ComPtr<Sheet>::Adopt(new Sheet(owner, id, std::move(name), kind));
  }

  HRESULT GetName(BSTR* name) override;
  HRESULT Delete() override;
  HRESULT GetSetup(IUnknown** setup) override;
  // Also the interfaces the installed extension makes for the sheet.
  HRESULT QueryInterface(REFIID riid, void** object) override;

  // Interfaces a library above this one gives every sheet (the drawing of
  // its elements): the extension answers riid for the sheet, or E_NOINTERFACE.
  using Extension = HRESULT (*)(Sheet& sheet, REFIID riid, void** object);
  static void InstallExtension(Extension extension);

  int id() const { return id_; }
  SheetKind kind() const { return kind_; }
  const std::u16string& name() const { return name_; }
  void SetName(std::u16string name) { name_ = std::move(name); }
  SheetSetupValues& setup() { return setup_; }
  const SheetSetupValues& setup() const { return setup_; }
  // Null once the sheet left its drawing.
  DrawingSheets* owner() const { return owner_; }
  // The sheet left its drawing (deleted, or the drawing closed): its calls
  // that need the drawing fail from now on.
  void Orphan() { owner_ = nullptr; }

 private:
  Sheet(DrawingSheets* owner, int id, std::u16string name, SheetKind kind)
      : owner_(owner), id_(id), name_(std::move(name)), kind_(kind) {}
  DrawingSheets* owner_;  // the drawing's sheets hold their sheets, not the other way
  int id_;
  std::u16string name_;
  SheetKind kind_;
  SheetSetupValues setup_;
};

// The setup object of a sheet: reads and writes the sheet's values.
class SheetSetup final : public ComObject<IZSheetSetup> {
 public:
  static ComPtr<SheetSetup> Create(Sheet* sheet) { return ComPtr<SheetSetup>::Adopt(new SheetSetup(sheet)); }

  HRESULT GetBottomMargin(double* value) override { return Get(value, values().bottomMargin); }
  HRESULT PutBottomMargin(double value) override { return Put(value, values().bottomMargin); }
  HRESULT GetLeftMargin(double* value) override { return Get(value, values().leftMargin); }
  HRESULT PutLeftMargin(double value) override { return Put(value, values().leftMargin); }
  HRESULT GetUnitsIndex(LONG* value) override { return Get(value, values().unitsIndex); }
  HRESULT PutUnitsIndex(LONG value) override { return Put(value, values().unitsIndex); }
  HRESULT GetPrecisionIndex(LONG* value) override { return Get(value, values().precisionIndex); }
  HRESULT PutPrecisionIndex(LONG value) override { return Put(value, values().precisionIndex); }
  HRESULT GetRightMargin(double* value) override { return Get(value, values().rightMargin); }
  HRESULT PutRightMargin(double value) override { return Put(value, values().rightMargin); }
  HRESULT GetScaleMode(LONG* value) override { return Get(value, values().scaleMode); }
  HRESULT PutScaleMode(LONG value) override { return Put(value, values().scaleMode); }
  HRESULT GetSheetHeight(double* value) override { return Get(value, values().height); }
  HRESULT PutSheetHeight(double value) override { return Put(value, values().height); }
  HRESULT GetSizeMode(LONG* value) override { return Get(value, values().sizeMode); }
  HRESULT PutSizeMode(LONG value) override { return Put(value, values().sizeMode); }
  HRESULT GetSheetWidth(double* value) override { return Get(value, values().width); }
  HRESULT PutSheetWidth(double value) override { return Put(value, values().width); }
  HRESULT GetTopMargin(double* value) override { return Get(value, values().topMargin); }
  HRESULT PutTopMargin(double value) override { return Put(value, values().topMargin); }
  HRESULT PutScale(double sheetValue, double drawingValue) override;
  HRESULT GetScale(SAFEARRAY** scale) override;

 private:
  explicit SheetSetup(Sheet* sheet) : sheet_(ComPtr<Sheet>::Share(sheet)) {}
  SheetSetupValues& values() { return sheet_->setup(); }
  template <class Value>
  static HRESULT Get(Value* out, Value value) {
    if (out == nullptr) return E_POINTER;
    *out = value;
    return S_OK;
  }
  template <class Value>
  static HRESULT Put(Value value, Value& field) {
    field = value;
    return S_OK;
  }
  ComPtr<Sheet> sheet_;
};

}  // namespace host
