// The style preview window: its place over the dialog's placeholder, the
// type's preview begun and ended as the type changes, and its sunken frame.
#include "sheets/style_preview_window.h"

#include "host/control/standard_controls.h"
#include "platform/win32/gdi.h"
#include "platform/win32/messages.h"
#include "platform/win32/system_colors.h"

// Shows a style type's preview in a child window and frames it. CreateOver makes the window and
// takes the device context that the later calls share; SetStyleType hands both to the type, so the
// window has to exist by then. SetStyle follows, because a change of type drops the style, and it
// draws at once without waiting for WM_PAINT.
IMPLEMENT_DYNAMIC(CStylePreview, CWnd)

BEGIN_MESSAGE_MAP(CStylePreview, CWnd)
  MapMessage<&CStylePreview::OnPaint>(WM_PAINT),
END_MESSAGE_MAP()

namespace {

constexpr const char* kWindowClass = "CStylePreview";
constexpr int kSideInset = 5;
constexpr int kCaptionInset = 16;

// Shared edges count as inside, so an update equal to the interior needs no frame.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The old pen is selected back first, since a pen still selected into a device context must not be
// deleted.
void DrawEdge(HDC dc, COLORREF colour, const POINT (&points)[3]) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ previous = SelectObject(dc, pen);
  Polyline(dc, points, 3);
  SelectObject(dc, previous);
  DeleteObject(pen);
}

}  // namespace

// A placeholder of (0, 0, 100, 80) gives (5, 16, 95, 75).
RECT PreviewAreaOver(const RECT& placeholder) {
  return RECT{placeholder.left + kSideInset, placeholder.top + kCaptionInset, placeholder.right - kSideInset,
              placeholder.bottom - kSideInset};
}

RECT PreviewInterior(const RECT& client) {
  return RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
}

CStylePreview::CStylePreview() { RegisterPlainWindowClass(kWindowClass); }

CStylePreview::~CStylePreview() {
  // The type goes first: BeginPreview gave it the window and the device context, and EndPreview
  // must run while both still exist.
  LetTypeGo();
  style_.Release();
  if (m_hWnd != nullptr) {
    // Unsubclassing detaches the object from its window, so the handle is kept here for
    // DestroyWindow.
    const HWND window = m_hWnd;
    if (dc_ != nullptr) ReleaseDC(window, dc_);
    UnsubclassWindow();
    DestroyWindow(window);
  }
}

BOOL CStylePreview::CreateOver(HWND parent, HWND placeholder, int id) {
  RECT screen{};
  if (!GetWindowRect(placeholder, &screen)) return FALSE;
  POINT corners[2] = {{screen.left, screen.top}, {screen.right, screen.bottom}};
  ScreenToClient(parent, &corners[0]);
  ScreenToClient(parent, &corners[1]);
  const RECT area = PreviewAreaOver(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
  const HWND window = CreateWindowEx(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                     area.left, area.top, area.right - area.left, area.bottom - area.top, parent,
                                     static_cast<UINT_PTR>(id), nullptr, nullptr);
  if (window == nullptr) return FALSE;
  SubclassWindow(window);
  id_ = id;
  dc_ = GetDC(window);
  return TRUE;
}

void CStylePreview::LetTypeGo() {
  if (type_) type_->EndPreview();
  type_.Release();
}

void CStylePreview::SetStyleType(IZStyleType* type) {
  style_.Release();
  LetTypeGo();
  if (type == nullptr) return;
  type->AddRef();
  *type_.Out() = type;
  type_->BeginPreview(m_hWnd, dc_);
}

void CStylePreview::SetStyle(IUnknown* style) {
  style_.Release();
  if (style != nullptr) {
    style->AddRef();
    *style_.Out() = style;
  }
  // The style is held even when there is nothing to draw on yet. A null style is still passed to
  // DrawPreview, whereas OnPaint skips the call without one.
  if (!type_ || m_hWnd == nullptr) return;
  RECT client{};
  GetClientRect(m_hWnd, &client);
  const RECT inside = PreviewInterior(client);
  if (SUCCEEDED(type_->DrawPreview(style_.Get(), inside.left, inside.top, inside.right, inside.bottom))) {
    // Passing the client area as the update makes sure the frame is drawn, for it never fits
    // inside its own interior.
    DrawFrame(client, client);
  }
}

LRESULT CStylePreview::OnPaint(WPARAM, LPARAM) {
  RECT client{};
  GetClientRect(m_hWnd, &client);
  // Headless painting has no update region: the whole window is painted.
  RECT update = client;
  if (type_ && style_) {
    const RECT inside = PreviewInterior(client);
    type_->DrawPreview(style_.Get(), inside.left, inside.top, inside.right, inside.bottom);
  }
  DrawFrame(client, update);
  return 0;
}

void CStylePreview::DrawFrame(const RECT& client, const RECT& update) {
  if (dc_ == nullptr || Inside(update, PreviewInterior(client))) return;
  const LONG right = client.right - 1;
  const LONG bottom = client.bottom - 1;
  // Light from the top left: the far edges light, the near edges in shadow.
  DrawEdge(dc_, GetSysColor(COLOR_BTNHIGHLIGHT), {{right, client.top}, {right, bottom}, {client.left - 1, bottom}});
  // Polyline leaves out its last point. In a client area 100 by 50 the light line runs to x = -1
  // so that pixel 0 is drawn, and this one stops before x = 99, which stays light.
  DrawEdge(dc_, GetSysColor(COLOR_BTNSHADOW), {{client.left, bottom - 1}, {client.left, client.top}, {right, client.top}});
}
