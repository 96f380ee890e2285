// Walking the line-style table: styles come as VARIANTs that convert to
// IDispatch, then answer IZLineStyle.
#include "framework/document/line_style_table.h"

#include "framework/command/interface_holder.h"
#include "host/helper/extension_object.h"
#include "host/styles/style_ids.h"
#include "platform/com/variant.h"

// Reaches the line-style table as an extension object of a document and walks it with a callback.
// ForEachLineStyle fetches the table through FetchLineStyleTable, turns each enumerated item into
// an IZLineStyle and lends it to visit for that one call. Names are read from such a style by a
// separate pair of functions that share ReadName.
HRESULT FetchLineStyleTable(IUnknown* document, IZStyleTable** table) {
  InterfaceHolder<IUnknown> extension;
  const HRESULT result = GetExtensionObject(kStyleTableExtension, document, extension.Out());
  if (FAILED(result)) return result;
  return QueryInterfaceOf(extension.Get(), table);
}

namespace {

// read picks the getter, so both names share one conversion. The BSTR is freed after a failure
// too, when it may still be null, which SysFreeString accepts.
HRESULT ReadName(IZLineStyle* style, HRESULT (IZLineStyle::*read)(BSTR*), std::string* name) {
  name->clear();
  BSTR text = nullptr;
  const HRESULT result = (style->*read)(&text);
  if (SUCCEEDED(result)) *name = platform::BstrToUtf8(text);
  SysFreeString(text);
  return result;
}

}  // namespace

HRESULT LineStyleName(IZLineStyle* style, std::string* name) { return ReadName(style, &IZLineStyle::GetName, name); }

HRESULT LineStyleBasedOn(IZLineStyle* style, std::string* name) {
  return ReadName(style, &IZLineStyle::GetBasedOn, name);
}

HRESULT ForEachLineStyle(IUnknown* document, const std::function<HRESULT(IZLineStyle*)>& visit) {
  InterfaceHolder<IZStyleTable> table;
  HRESULT result = FetchLineStyleTable(document, table.Out());
  InterfaceHolder<IEnumVARIANT> styles;
  if (SUCCEEDED(result)) result = table->Enumerate(styles.Out());
  if (FAILED(result)) return result;
  VARIANT item;
  VariantInit(&item);
  while (styles->Next(1, &item, nullptr) == S_OK) {
    result = VariantChangeType(&item, &item, 0, VT_DISPATCH);
    InterfaceHolder<IZLineStyle> style;
    if (SUCCEEDED(result)) result = QueryInterfaceOf(reinterpret_cast<IUnknown*>(item.pdispVal), style.Out());
    if (SUCCEEDED(result)) result = visit(style.Get());
    // Cleared before the result is tested, so a refused item is released as well and item is empty
    // for the next round.
    VariantClear(&item);
    if (FAILED(result)) return result;
  }
  return S_OK;
}
