// IZView: a window onto a document.
#pragma once

#include "platform/com/unknown.h"

struct IZView : IUnknown {
  static constexpr IID iid = MakeGuid("{E180A806-0CE8-42AC-B163-F1E9014E8340}");
  // 0 while the view takes input; nonzero while it is closing or inactive.
  virtual HRESULT GetState(LONG* state) = 0;
  // The view set the view belongs to (counted; answers IZViewSet).
  virtual HRESULT GetViewSet(IUnknown** viewSet) = 0;
  // The view's window.
  virtual HRESULT GetWindow(HWND* window) = 0;
  // The document the view shows (counted; answers IZDocument and IZGroup).
  virtual HRESULT GetDocument(IUnknown** document) = 0;
  // The group the view is opened on for editing its members alone; null
  // for the whole document.
  virtual HRESULT SetOpenGroup(IUnknown* group) = 0;

 protected:
  ~IZView() = default;
};
