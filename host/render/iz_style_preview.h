// IZStylePreview and IZPreviewView: a small window inside a dialog that
// draws elements as they are, for sheets that change how elements look.
#pragma once

#include "platform/com/unknown.h"
#include "platform/win32/types.h"

struct IZStylePreview : IUnknown {
  static constexpr IID iid = MakeGuid("{6B2E9D41-5C07-4F3A-8E16-A9D4702C3B58}");
  // The preview's window in area (parent client coordinates); flags are 0.
  // E_INVALIDARG without a parent or an area; S_FALSE when it was created.
  virtual HRESULT Create(HWND parent, const RECT* area, LONG flags) = 0;

 protected:
  ~IZStylePreview() = default;
};

struct IZPreviewView : IUnknown {
  static constexpr IID iid = MakeGuid("{D71A3F05-98B2-4C6E-B0D4-2E85C9A1F763}");
  // Draws the attached objects again as they are now.
  virtual HRESULT Update() = 0;

 protected:
  ~IZPreviewView() = default;
};
