// The active document's sheet interface, reached from the application
// object as every sheet command reaches it.
#pragma once

#include "framework/command/interface_holder.h"
#include "host/zengine/iz_sheet.h"
#include "host/zengine/iz_sheet_document.h"

// The application object is asked for `asked` (IZApplication, or IDispatch
// queried for IZApplication); E_FAIL when no document is active.
HRESULT FetchActiveSheetDocument(REFIID asked, InterfaceHolder<IZSheetDocument>* sheetDocument);

// The document's active sheet; E_FAIL when it has none.
HRESULT FetchActiveSheet(IZSheetDocument* sheetDocument, InterfaceHolder<IZSheet>* sheet);
