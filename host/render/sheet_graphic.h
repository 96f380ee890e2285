// A sheet as a graphic object: it draws the elements filed on it through a
// graphic context, as printing needs. The sheet lives below the elements'
// library, so the drawing is a tear-off this library gives every sheet.
#pragma once

#include "platform/com/unknown.h"

namespace host {

class Sheet;

// The sheet extension that answers IZGraphicObject (Sheet::InstallExtension).
HRESULT SheetGraphicFor(Sheet& sheet, REFIID riid, void** object);

}  // namespace host
