// StyleManager: a document's styles, its root group's member "StyleManager":
// the table of named line styles and the active line style that new elements
// take, and the dimension styles with the active one that new dimensions
// copy. A new document has the one named line style "Normal", active, and no
// dimension style.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/styles/dimension_style.h"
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
  HRESULT CreateStyle(const GUID* type, const OLECHAR* name, IUnknown* base, IUnknown** style, LONG file) override;
  HRESULT EnumerateStyles(const GUID* type, IEnumUnknown** styles) override;
  HRESULT FileDerivedStyle(IUnknown* current, IUnknown* derived, IUnknown** filed) override;

  StyleTable& table() { return *table_.Get(); }
  const StyleTable& table() const { return *table_.Get(); }
  // Null only while a document's styles are being replaced.
  LineStyle* activeLineStyle() const { return activeLine_.Get(); }
  void SetActiveLineStyle(LineStyle* style) { activeLine_ = ComPtr<LineStyle>::Share(style); }
  const std::vector<ComPtr<DimensionStyle>>& dimensionStyles() const { return dimensionStyles_; }
  // Null when the document has none active.
  DimensionStyle* activeDimensionStyle() const { return activeDimension_.Get(); }
  DimensionStyle* FindDimensionStyle(std::string_view name) const;
  // Replaces the dimension styles; active may be null.
  void SetDimensionStyles(std::vector<ComPtr<DimensionStyle>> styles, DimensionStyle* active);
  // Back to a new document's styles.
  void Reset();

 private:
  StyleManager() = default;
  ComPtr<StyleTable> table_ = StyleTable::Create();
  ComPtr<LineStyle> activeLine_;
  std::vector<ComPtr<DimensionStyle>> dimensionStyles_;
  ComPtr<DimensionStyle> activeDimension_;
};

}  // namespace host
