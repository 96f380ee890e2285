// CStylePreview: the child window of the style manager in which the current
// style type draws its preview of the current style, inside a sunken frame.
#pragma once

#include "framework/command/interface_holder.h"
#include "platform/mfc/wnd.h"
#include "sheets/iz_style_type.h"

// Where the preview stands inside its placeholder, in the parent's client
// coordinates: 5 pixels in on the left, right and bottom, 16 below the top
// (under a group box's caption).
RECT PreviewAreaOver(const RECT& placeholder);
// The client area less its 1-pixel frame: an update wholly inside it needs
// no frame drawn.
RECT PreviewInterior(const RECT& client);

class CStylePreview : public CWnd {
  DECLARE_DYNAMIC(CStylePreview)

 public:
  CStylePreview();
  ~CStylePreview() override;

  // The preview over placeholder (its screen place taken into parent's
  // client coordinates), a child of parent with the id.
  BOOL CreateOver(HWND parent, HWND placeholder, int id);
  virtual void DrawFrame(const RECT& client, const RECT& update);
  // The old type's preview ends and it is let go; the style is dropped.
  virtual void SetStyleType(IZStyleType* type);
  // Null shows no style.
  virtual void SetStyle(IUnknown* style);

  int id() const { return id_; }

 protected:
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LetTypeGo();

  int id_ = -1;
  HDC dc_ = nullptr;
  InterfaceHolder<IUnknown> style_;
  InterfaceHolder<IZStyleType> type_;
};
