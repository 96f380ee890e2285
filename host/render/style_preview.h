// The host's style-preview object: the elements attached to it (its
// IZViewObjects) drawn in a window of their own. Headless, each update
// writes what the preview shows to the log.
#pragma once

#include "host/comkit/com_object.h"
#include "host/comkit/ordered_object_set.h"
#include "host/render/iz_style_preview.h"
#include "host/zengine/iz_view_objects.h"

namespace host {

inline constexpr CLSID kStylePreviewClass = MakeGuid("{0E4C8B27-61D9-4A35-9F7B-3C52A8E0D194}");

class StylePreview final : public ComObject<IZStylePreview, IZPreviewView, IZViewObjects> {
 public:
  static ComPtr<StylePreview> Create() { return ComPtr<StylePreview>::Adopt(new StylePreview); }

  HRESULT Create(HWND parent, const RECT* area, LONG flags) override;
  HRESULT Update() override;
  HRESULT GetCount(LONG* count) override;
  HRESULT AddObject(IUnknown* object) override;
  HRESULT RemoveObject(IUnknown* object) override;
  HRESULT EnumObjects(IEnumUnknown** objects) override;

  HWND window() const { return window_; }

 private:
  StylePreview() = default;
  ~StylePreview() override;

  HWND window_ = nullptr;
  OrderedObjectSet shown_;
};

}  // namespace host
