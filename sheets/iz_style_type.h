// IZStyleType: what the style manager asks of each registered style type. It
// knows no kind of style: it lists, names, makes, changes, deletes, uses and
// previews styles through these calls alone.
#pragma once

#include "platform/com/enum_variant.h"
#include "platform/com/unknown.h"
#include "platform/win32/types.h"

// Names are wide strings; a length is the buffer's room in wide characters
// on the way in, and what the text needs, its terminator counted, on the way
// out. A null buffer asks for the length; a smaller one is refused with
// E_INVALIDARG.
struct IZStyleType : IUnknown {
  static constexpr IID iid = MakeGuid("{8F0C2E6B-47D1-4B9A-A3E5-6C1D9F20B7A4}");
  // The type's display name, and the interface an element answers to take
  // styles of the type.
  virtual HRESULT GetStyleTypeInfo(WCHAR* name, LONG* length, IID* elementInterface) = 0;
  // The document's styles of the type, each a VARIANT that converts to VT_DISPATCH.
  virtual HRESULT EnumStyles(IEnumVARIANT** styles, IUnknown* document) = 0;
  virtual HRESULT GetStyleName(IUnknown* style, WCHAR* name, LONG* length, IUnknown* document) = 0;
  // S_OK with a new style (counted), S_FALSE when the user cancelled.
  virtual HRESULT NewStyle(IUnknown* basedOn, IUnknown** style, IUnknown* document) = 0;
  // S_OK when the style may have changed, S_FALSE when nothing changed.
  virtual HRESULT ModifyStyle(IUnknown* style, IUnknown* document) = 0;
  // S_OK when deleted, S_FALSE when refused.
  virtual HRESULT DeleteStyle(IUnknown* style, IUnknown* document) = 0;
  virtual HRESULT ShowStyleProperties(IUnknown* style, LONG unused, IUnknown* document) = 0;
  virtual HRESULT UseStyle(IUnknown* style, IUnknown* selectSet, IUnknown* document) = 0;
  virtual HRESULT BeginPreview(HWND window, HDC dc) = 0;
  virtual HRESULT DrawPreview(IUnknown* style, LONG left, LONG top, LONG right, LONG bottom) = 0;
  virtual HRESULT EndPreview() = 0;
  virtual HRESULT GetStyleDescription(IUnknown* style, WCHAR* text, LONG* length, IUnknown* document) = 0;

 protected:
  ~IZStyleType() = default;
};

// Copies text (length wide characters, no terminator) into a buffer by the
// rules above.
HRESULT AnswerStyleText(const WCHAR* text, LONG length, WCHAR* buffer, LONG* room);
