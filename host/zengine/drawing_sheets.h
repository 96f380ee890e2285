// The sheets of a drawing: the working sheets in their order, the one
// background sheet, which of them is active, and which one the views show.
// Every element is filed on the active sheet; deleting a sheet takes its
// elements along.
#pragma once

#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/zengine/iz_sheets.h"
#include "host/zengine/sheet.h"

namespace host {

class Document;

class DrawingSheets final : public ComObject<IZSheets> {
 public:
  static ComPtr<DrawingSheets> Create(Document* document) {
    return ComPtr<DrawingSheets>::Adopt(new DrawingSheets(document));
  }

  HRESULT Count(LONG* count) override;
  HRESULT Item(VARIANT index, IUnknown** sheet) override;
  HRESULT Add(VARIANT unused1, VARIANT unused2, VARIANT unused3, VARIANT after, IUnknown** sheet) override;
  HRESULT Rename(BSTR oldName, BSTR newName) override;

  // Back to a new drawing's sheets: "Sheet1", active, and "Background".
  void Reset();
  // The document is going: the sheets no longer reach it.
  void Orphan();

  // Null once the document is gone.
  Document* document() const { return document_; }
  const std::vector<ComPtr<Sheet>>& working() const { return working_; }
  Sheet& background() const { return *background_.Get(); }
  Sheet& active() const { return *active_.Get(); }
  void SetActive(Sheet& sheet) { active_ = ComPtr<Sheet>::Share(&sheet); }
  // A working sheet by name, or null.
  Sheet* Find(std::u16string_view name) const;
  // The working sheet or the background sheet of the id, or null.
  Sheet* FindById(int id) const;

  // The views show the background sheet instead of the active one.
  void ShowBackground(bool shown) { backgroundShown_ = shown; }
  bool backgroundShown() const { return backgroundShown_; }
  // The id of the sheet whose elements the views draw.
  int shownSheetId() const { return backgroundShown_ ? background_->id() : active_->id(); }

  // A new drawing's sheets as they are (a file need not list them).
  bool AreDefault() const;
  // Replaces the sheets by those given (working sheets in order, then the
  // background sheet); the active one must be among the working ones.
  void Replace(std::vector<ComPtr<Sheet>> working, ComPtr<Sheet> background, Sheet& active);
  // A sheet not yet among the drawing's, numbered after every one made.
  ComPtr<Sheet> MakeSheet(std::u16string name, SheetKind kind);

  // Takes the sheet and its elements out of the drawing; the last working
  // sheet and the background sheet stay (E_FAIL).
  HRESULT DeleteSheet(Sheet& sheet);

 private:
  explicit DrawingSheets(Document* document) : document_(document) { Reset(); }
  ~DrawingSheets() override { Orphan(); }
  void OrphanSheets();

  Document* document_;  // the document holds its sheets
  std::vector<ComPtr<Sheet>> working_;
  ComPtr<Sheet> background_;
  ComPtr<Sheet> active_;
  bool backgroundShown_ = false;
  int nextSheetId_ = 1;
};

}  // namespace host
