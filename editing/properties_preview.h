// SkPropertiesPreview: the host's style-preview object inside the element
// properties sheet, showing the selected elements while pages change them.
#pragma once

#include "host/render/iz_style_preview.h"
#include "host/zengine/iz_select_set.h"

class SkPropertiesPreview {
 public:
  SkPropertiesPreview() = default;
  ~SkPropertiesPreview() { Release(); }
  SkPropertiesPreview(const SkPropertiesPreview&) = delete;
  SkPropertiesPreview& operator=(const SkPropertiesPreview&) = delete;

  // The preview in area of frame (its client coordinates), showing every
  // element of selection; a failure is reported and leaves no preview.
  HRESULT Create(HWND frame, const RECT& area, IZSelectSet* selection);
  // Draws the elements again; 0 without a preview.
  HRESULT Update();
  // Takes the elements out of the preview before letting it go.
  void Release();

 private:
  IZStylePreview* preview_ = nullptr;
  IZPreviewView* view_ = nullptr;
  IZSelectSet* selection_ = nullptr;  // not counted
};
