// IZStyleManager and IZStyleUsers: the styles of a document (its root group's
// member "StyleManager") and the elements that use each style.
#pragma once

#include "platform/com/unknown.h"

// The style type of line styles, and the class of line symbology, by which
// the active style of new elements is asked for.
inline constexpr GUID kLineStyleType = MakeGuid("{5472EDDF-780E-42C3-8155-9879F3420A17}");
inline constexpr CLSID kLineSymbologyClass = MakeGuid("{CBF2C66B-9A6B-4B5B-AC2B-6CDFB5E1E909}");

// GetActiveStyle when no style of the type is active.
inline constexpr HRESULT ZE_NO_ACTIVE_STYLE = MakeResult(0x80040B55u);

struct IZStyleManager : IUnknown {
  static constexpr IID iid = MakeGuid("{F3F59698-83DF-4BA2-A4C3-ABD0EDE8E8C6}");
  // The active style of a style type or class (counted).
  virtual HRESULT GetActiveStyle(const GUID* type, IUnknown** style) = 0;

 protected:
  ~IZStyleManager() = default;
};

struct IZStyleUsers : IUnknown {
  static constexpr IID iid = MakeGuid("{4935237E-DF51-41AB-A560-C12C807EFF81}");
  // The element takes its look from this style from now on.
  virtual HRESULT AddUser(IUnknown* element) = 0;

 protected:
  ~IZStyleUsers() = default;
};
