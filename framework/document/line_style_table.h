// The document's line-style table as commands and sheets walk it: each named
// style with its name and the name of the style it was based on.
#pragma once

#include <functional>
#include <string>

#include "host/styles/iz_line_style.h"
#include "host/styles/iz_style_table.h"

HRESULT FetchLineStyleTable(IUnknown* document, IZStyleTable** table);

// The style's name, or its parent's name ("" on failure with the result).
HRESULT LineStyleName(IZLineStyle* style, std::string* name);
HRESULT LineStyleBasedOn(IZLineStyle* style, std::string* name);

// Calls visit for each style in table order; the first failure (of the walk
// or of visit) ends it and is answered.
HRESULT ForEachLineStyle(IUnknown* document, const std::function<HRESULT(IZLineStyle*)>& visit);
