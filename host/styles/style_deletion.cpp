// Deleting a named line style: its users and the active style, when it was
// that one, are handed to "Normal" first, so no element is left on a style
// the document no longer lists.
#include <algorithm>

#include "host/basekit/failure_injection.h"
#include "host/styles/style_manager.h"
#include "host/styles/style_table.h"

namespace host {

HRESULT StyleTable::Delete(const OLECHAR* name) {
  if (const HRESULT injected = InjectedFailure("IZStyleTable::Delete"); FAILED(injected)) return injected;
  if (name == nullptr) return E_POINTER;
  const std::string text = platform::Utf16ToUtf8(name);
  LineStyle* normal = Find(kDefaultLineStyleName);
  LineStyle* deleted = Find(text);
  if (deleted == nullptr || deleted == normal) return E_INVALIDARG;
  // Kept alive while its users leave it.
  const ComPtr<LineStyle> held = ComPtr<LineStyle>::Share(deleted);
  if (usersMove_ && normal != nullptr) usersMove_(*deleted, *normal);
  std::erase_if(styles_, [deleted](const ComPtr<LineStyle>& style) { return style.Get() == deleted; });
  return S_OK;
}

}  // namespace host
