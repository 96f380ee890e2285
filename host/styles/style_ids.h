// The identifiers by which callers name the host's style types and classes,
// and the answer for a style type that has no active style.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

// The style type of line styles, and the class of line symbology; both name
// the document's line styles.
inline constexpr GUID kLineStyleType = MakeGuid("{5472EDDF-780E-42C3-8155-9879F3420A17}");
inline constexpr CLSID kLineSymbologyClass = MakeGuid("{CBF2C66B-9A6B-4B5B-AC2B-6CDFB5E1E909}");
// A named line style of the style table.
inline constexpr CLSID kNamedLineStyleClass = MakeGuid("{07E0B552-D72C-41DA-A2D7-DBFB0E35D0EC}");
// An unnamed style on a named parent that changes some of its values.
inline constexpr CLSID kDerivedStyleClass = MakeGuid("{5F9DD341-8F13-424B-8D6A-3911CD51DED9}");
// A dash pattern, as a derived style holds it.
inline constexpr CLSID kPatternValueClass = MakeGuid("{D6479FEF-83B6-41F6-8317-824B5F581F07}");
// The style type of dimension styles.
inline constexpr GUID kDimensionStyleType = MakeGuid("{2C8E5A19-D74B-4F02-8E6A-B19F3C7D0E54}");
// The document extension that is its table of named line styles.
inline constexpr CLSID kStyleTableExtension = MakeGuid("{785B1AD8-4F27-4F72-8B63-DAE062F34680}");

// GetActiveStyle when no style of the type is active.
inline constexpr HRESULT ZE_NO_ACTIVE_STYLE = MakeResult(0x80040B55u);
