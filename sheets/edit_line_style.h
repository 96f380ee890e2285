// EditLineStyle: the style type of line styles, created by the style
// manager and driven only through IZStyleType: listing, naming, making,
// changing, deleting and using line styles, and their preview.
#pragma once

#include <vector>

#include "framework/command/interface_holder.h"
#include "framework/command/msg_target.h"
#include "host/elements/iz_element_style.h"
#include "host/render/iz_style_preview.h"
#include "host/zengine/iz_view_objects.h"
#include "platform/mfc/interface_map.h"
#include "sheets/iz_style_type.h"

class EditLineStyle : public ZMsgTarget {
  DECLARE_DYNCREATE(EditLineStyle)

 public:
  EditLineStyle();
  ~EditLineStyle() override;

  HRESULT GetStyleTypeInfo(WCHAR* name, LONG* length, IID* elementInterface);
  HRESULT EnumStyles(IEnumVARIANT** styles, IUnknown* document);
  HRESULT GetStyleName(IUnknown* style, WCHAR* name, LONG* length, IUnknown* document);
  HRESULT NewStyle(IUnknown* basedOn, IUnknown** style, IUnknown* document);
  HRESULT ModifyStyle(IUnknown* style, IUnknown* document);
  HRESULT DeleteStyle(IUnknown* style, IUnknown* document);
  HRESULT ShowStyleProperties(IUnknown* style, IUnknown* document);
  HRESULT UseStyle(IUnknown* style, IUnknown* selectSet, IUnknown* document);
  HRESULT BeginPreview(HWND window);
  // The sample lines, when shown, take the style's look; the preview is
  // drawn again.
  HRESULT DrawPreview(IUnknown* style);
  HRESULT EndPreview();

 protected:
  DECLARE_INTERFACE_MAP()

 private:
  class StyleTypePart : public InterfacePart<IZStyleType> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT GetStyleTypeInfo(WCHAR* name, LONG* length, IID* elementInterface) override;
    HRESULT EnumStyles(IEnumVARIANT** styles, IUnknown* document) override;
    HRESULT GetStyleName(IUnknown* style, WCHAR* name, LONG* length, IUnknown* document) override;
    HRESULT NewStyle(IUnknown* basedOn, IUnknown** style, IUnknown* document) override;
    HRESULT ModifyStyle(IUnknown* style, IUnknown* document) override;
    HRESULT DeleteStyle(IUnknown* style, IUnknown* document) override;
    HRESULT ShowStyleProperties(IUnknown* style, LONG unused, IUnknown* document) override;
    HRESULT UseStyle(IUnknown* style, IUnknown* selectSet, IUnknown* document) override;
    HRESULT BeginPreview(HWND window, HDC dc) override;
    HRESULT DrawPreview(IUnknown* style, LONG left, LONG top, LONG right, LONG bottom) override;
    HRESULT EndPreview() override;
    HRESULT GetStyleDescription(IUnknown* style, WCHAR* text, LONG* length, IUnknown* document) override;

   private:
    EditLineStyle& Owner();
  };

  // Fills the preview with the selected elements that take line styles, or
  // with sample lines of no document when nothing is selected.
  HRESULT FillPreview();

  StyleTypePart styleTypePart_{this};
  InterfaceHolder<IZStylePreview> preview_;
  InterfaceHolder<IZPreviewView> previewControl_;
  InterfaceHolder<IZViewObjects> previewObjects_;
  std::vector<IZElementStyle*> samples_;  // counted; empty while a selection is shown
};
