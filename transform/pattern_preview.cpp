// Drawing the option dialogs' preview: the area's frame and shadow, then
// the chosen bitmap centred in it.
#include "transform/pattern_preview.h"

#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/resources.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/window.h"

namespace {

// Keeps a row of glyphs in the selection and sheet colours and paints one of them into a dialog's
// preview area. Load has to run before Show has a picture to draw, and the order of its ids fixes
// what a position means. Show erases the glyphs, repaints the shadow and frame, and draws the
// chosen glyph last, on top of them.
constexpr int kShadowPixels = 2;

}  // namespace

void PatternPreview::Load(std::initializer_list<int> bitmapIds) {
  HINSTANCE resources = nullptr;
  GetLocaleResourceInstance(&resources);
  SkColorPrefs colours;
  COLORREF selected = 0;
  COLORREF sheet = 0xFFFFFF;
  colours.GetColor(kSelectedColor, &selected);
  colours.GetColor(kSheetColor, &sheet);
  glyphs_.clear();
  for (int id : bitmapIds) {
    auto glyph = std::make_unique<SkGlyphRenderer>();
    // A glyph joins the row even when its bitmap fails to load, so that the ids after it keep
    // their positions.
    if (const HBITMAP bitmap = LoadBitmap(resources, MAKEINTRESOURCE(static_cast<WORD>(id)))) glyph->SetBitmap(bitmap);
    glyph->SetForegroundColor(1, selected);
    glyph->SetBackgroundColor(1, sheet);
    glyphs_.push_back(std::move(glyph));
  }
}

void PatternPreview::Show(HWND dialog, int areaId, int position) {
  const HWND area = dialog != nullptr ? GetDlgItem(dialog, areaId) : nullptr;
  if (area == nullptr) return;
  for (const auto& glyph : glyphs_) glyph->Erase();
  RECT inside;
  GetClientRect(area, &inside);
  // In an area of 100 by 60 the frame covers 98 by 58, and the shadow, shifted by 2, shows as a
  // black strip 2 pixels wide at the right and bottom.
  inside.right -= kShadowPixels;
  inside.bottom -= kShadowPixels;
  const HDC dc = GetDC(area);
  const HBRUSH black = CreateSolidBrush(0);
  const RECT shadow{inside.left + kShadowPixels, inside.top + kShadowPixels, inside.right + kShadowPixels,
                    inside.bottom + kShadowPixels};
  FillRect(dc, &shadow, black);
  const HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  const HPEN pen = CreatePen(PS_SOLID, 1, 0);
  const HGDIOBJ oldBrush = SelectObject(dc, window);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  Rectangle(dc, inside.left, inside.top, inside.right, inside.bottom);
  // GDI objects must not be deleted while selected into a device context, so the old ones go back
  // first.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(window);
  DeleteObject(black);
  ReleaseDC(area, dc);
  // A position outside the row leaves the frame empty.
  if (position < 0 || position >= static_cast<int>(glyphs_.size())) return;
  glyphs_[static_cast<std::size_t>(position)]->Draw((inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2,
                                                     area, FALSE);
}
