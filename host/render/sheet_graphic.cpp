// The sheet's drawing: every element filed on the sheet in filing order,
// save the temporary ones and those drawn by their members, as the views
// draw the sheet they show.
#include "host/render/sheet_graphic.h"

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"
#include "host/elements/iz_graphic_object.h"
#include "host/zengine/document.h"
#include "host/zengine/drawing_sheets.h"
#include "host/zengine/filed_object.h"
#include "host/zengine/sheet.h"

namespace host {
namespace {

// Answers for IZGraphicObject only; every other interface, and its
// identity, is the sheet's.
class SheetGraphic final : public ComObject<IZGraphicObject> {
 public:
  explicit SheetGraphic(Sheet& sheet) : sheet_(ComPtr<Sheet>::Share(&sheet)) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (riid == IZGraphicObject::iid) return ComObject::QueryInterface(riid, object);
    return sheet_->QueryInterface(riid, object);
  }

  HRESULT Draw(GraphicContext* context) override {
    if (context == nullptr) return E_POINTER;
    const Document* document = sheet_->owner() != nullptr ? sheet_->owner()->document() : nullptr;
    if (document == nullptr) return E_FAIL;
    for (const ComPtr<IUnknown>& filed : document->filed()) {
      const DocumentFiling* filing = FilingOf(filed.Get());
      const ElementBase* element = ElementOf(filed.Get());
      if (filing == nullptr || filing->sheet() != sheet_->id() || element == nullptr ||
          element->IsDrawnByItsMembers() || element->shownAsTemporary()) {
        continue;
      }
      const ComPtr<IZGraphicObject> graphic = QueryPtr<IZGraphicObject>(filed.Get());
      if (!graphic) continue;
      if (const HRESULT result = graphic->Draw(context); FAILED(result)) return result;
    }
    return S_OK;
  }

  // The sheet's paper, from world (0, 0).
  HRESULT GetRange(Range3d* range, void*) override {
    if (range == nullptr) return E_POINTER;
    *range = Range3d{{0.0, 0.0, 0.0}, {sheet_->setup().width, sheet_->setup().height, 0.0}};
    return S_OK;
  }

 private:
  ComPtr<Sheet> sheet_;
};

}  // namespace

HRESULT SheetGraphicFor(Sheet& sheet, REFIID riid, void** object) {
  if (riid != IZGraphicObject::iid) return E_NOINTERFACE;
  auto graphic = ComPtr<SheetGraphic>::Adopt(new SheetGraphic(sheet));
  return graphic->ComObject::QueryInterface(riid, object);
}

}  // namespace host
