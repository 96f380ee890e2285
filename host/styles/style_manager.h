// StyleManager: a document's styles, its root group's member "StyleManager":
// the table of named line styles and the active line style that new elements
// take. A new document has the one named style "Normal", active.
#pragma once

#include "host/comkit/com_object.h"
#include "host/styles/iz_style_manager.h"
#include "host/styles/line_style.h"
#include "host/styles/style_table.h"

namespace host {

inline constexpr const char* kDefaultLineStyleName = "Normal";

class StyleManager final : public ComObject<IZStyleManager> {
 public:
  static ComPtr<StyleManager> Create();

  HRESULT FindStyleByName(const OLECHAR* name, const GUID* styleClass, IUnknown** style) override;
  HRESULT GetStyleName(IUnknown* style, char* buffer, LONG* size) override;
  HRESULT GetActiveStyle(const GUID* type, IUnknown** style) override;
  HRESULT SetActiveStyle(const GUID* type, IUnknown* style) override;
  HRESULT CreateStyleObject(const CLSID* styleClass, IUnknown* outer, IUnknown* base, IUnknown** object,
                            LONG reserved) override;

  StyleTable& table() { return *table_.Get(); }
  const StyleTable& table() const { return *table_.Get(); }
  // Null only while a document's styles are being replaced.
  LineStyle* activeLineStyle() const { return activeLine_.Get(); }
  void SetActiveLineStyle(LineStyle* style) { activeLine_ = ComPtr<LineStyle>::Share(style); }
  // Back to a new document's styles.
  void Reset();

 private:
  StyleManager() = default;
  ComPtr<StyleTable> table_ = StyleTable::Create();
  ComPtr<LineStyle> activeLine_;
};

}  // namespace host
