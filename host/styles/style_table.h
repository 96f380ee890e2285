// StyleTable: a document's named line styles, in the order they were made;
// the document extension that style dialogs and the style ribbon list.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/styles/iz_style_table.h"
#include "host/styles/line_style.h"

namespace host {

// A style name is 1 to 260 bytes of UTF-8 without control characters.
bool IsStyleName(std::string_view name);

class StyleTable final : public ComObject<IZStyleTable> {
 public:
  static ComPtr<StyleTable> Create() { return ComPtr<StyleTable>::Adopt(new StyleTable); }

  HRESULT Enumerate(IEnumVARIANT** styles) override;
  HRESULT Create(const OLECHAR* name, const OLECHAR* basedOn, IUnknown** style) override;
  HRESULT Delete(const OLECHAR* name) override;
  // The owner hands a deleted style's users (which the table does not know)
  // to "Normal".
  using UsersMove = std::function<void(LineStyle& deleted, LineStyle& normal)>;
  void SetUsersMove(UsersMove move) { usersMove_ = std::move(move); }

  // The named style, or null.
  LineStyle* Find(std::string_view name) const;
  const std::vector<ComPtr<LineStyle>>& styles() const { return styles_; }
  // A new named style with the look; null when the name is not a free style name.
  ComPtr<LineStyle> Add(const ElementStyle& look);
  void Clear() { styles_.clear(); }

 private:
  StyleTable() = default;
  std::vector<ComPtr<LineStyle>> styles_;
  UsersMove usersMove_;
};

}  // namespace host
