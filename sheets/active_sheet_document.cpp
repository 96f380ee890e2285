// Walking from the application object to the active document's sheets,
// stopping at the first call that fails.
#include "sheets/active_sheet_document.h"

#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_sheet.h"

// The two functions chain: the sheet document fetched here is what FetchActiveSheet takes. After
// fetching an object they test the pointer as well as the HRESULT, since a call can succeed and
// still leave null; that becomes E_FAIL before anything is queried on it.
HRESULT FetchActiveSheetDocument(REFIID asked, InterfaceHolder<IZSheetDocument>* sheetDocument) {
  InterfaceHolder<IUnknown> object;
  HRESULT result = GetAppObject(asked, object.OutVoid());
  if (FAILED(result)) return result;
  if (!object) return E_FAIL;
  InterfaceHolder<IZApplication> application;
  result = QueryInterfaceOf(object.Get(), application.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> document;
  result = application->GetActiveDocument(document.Out());
  if (FAILED(result)) return result;
  // Success with a null document means none is active.
  if (!document) return E_FAIL;
  return QueryInterfaceOf(document.Get(), sheetDocument->Out());
}

HRESULT FetchActiveSheet(IZSheetDocument* sheetDocument, InterfaceHolder<IZSheet>* sheet) {
  InterfaceHolder<IUnknown> active;
  const HRESULT result = sheetDocument->GetActiveSheet(active.Out());
  if (FAILED(result)) return result;
  if (!active) return E_FAIL;
  return QueryInterfaceOf(active.Get(), sheet->Out());
}
