// IZStyleManager: the styles of a document, its root group's member
// "StyleManager": finding them, naming them, the active one of each type and
// the making of style objects.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/enum_unknown.h"
#include "platform/com/unknown.h"

struct IZStyleManager : IUnknown {
  static constexpr IID iid = MakeGuid("{F3F59698-83DF-4BA2-A4C3-ABD0EDE8E8C6}");
  // The named style of the class or style type (counted); E_INVALIDARG when
  // there is none of that name.
  virtual HRESULT FindStyleByName(const OLECHAR* name, const GUID* styleClass, IUnknown** style) = 0;
  // The style's name as UTF-8 into buffer, *size bytes long with its
  // terminator. A null buffer asks for the size; a short one is refused with
  // the size needed in *size. A derived style answers its parent's name.
  virtual HRESULT GetStyleName(IUnknown* style, char* buffer, LONG* size) = 0;
  // The active style of a style type or class (counted); ZE_NO_ACTIVE_STYLE
  // when there is none.
  virtual HRESULT GetActiveStyle(const GUID* type, IUnknown** style) = 0;
  virtual HRESULT SetActiveStyle(const GUID* type, IUnknown* style) = 0;
  // A new style object of the class (a derived style on base, or a pattern
  // value); outer and reserved must be null and 0. A dimension style's
  // derived style is an unfiled copy of it under its name.
  virtual HRESULT CreateStyleObject(const CLSID* styleClass, IUnknown* outer, IUnknown* base, IUnknown** object,
                                    LONG reserved) = 0;
  // A new named style of the type (counted) with base's values, or a new
  // style's when base is null; filed into the manager when file is 1.
  // E_INVALIDARG for a name that is not a free style name of the type.
  virtual HRESULT CreateStyle(const GUID* type, const OLECHAR* name, IUnknown* base, IUnknown** style, LONG file) = 0;
  // The named styles of the type in the order they were made.
  virtual HRESULT EnumerateStyles(const GUID* type, IEnumUnknown** styles) = 0;
  // A style derived from a filed dimension style takes its name and place
  // (and its activeness); the style to make current is handed back (counted).
  virtual HRESULT FileDerivedStyle(IUnknown* current, IUnknown* derived, IUnknown** filed) = 0;

 protected:
  ~IZStyleManager() = default;
};
