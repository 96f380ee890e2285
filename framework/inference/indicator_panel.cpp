// The indicator panel: the inferred relationships' glyphs in a row and the
// pinpoint coordinate texts below them, placed right of the cursor inside
// the view, composed in memory on the Sheet colour and drawn with that
// colour transparent, so that only strokes and texts show on the view.
#include "framework/inference/indicator_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/command/interface_holder.h"
#include "framework/inference/indicator_panel_placement.h"
#include "framework/module/locale_instance.h"
#include "host/control/field_units.h"
#include "host/units/format.h"
#include "host/units/unit_table.h"
#include "host/zengine/iz_view.h"
#include "platform/win32/cursor.h"
#include "platform/win32/cursor_info.h"
#include "platform/win32/draw_text.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/input.h"
#include "platform/win32/resources.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/window.h"

namespace {

constexpr UINT kFirstValueLabel = 12443;
constexpr UINT kSecondValueLabel = 12444;
constexpr int kLabelLength = 64;
constexpr LONG kFirstValueBold = 1;
constexpr LONG kSecondValueBold = 2;

// The records the two relationships fill, freed by them when the panel is done.
class PanelRecords {
 public:
  PanelRecords(IZInferredRelation* first, IZInferredRelation* second) : relations_{first, second} {
    for (int i = 0; i < 2; ++i) {
      InitRelationDisplayInfo(&records_[i]);
      if (relations_[i] != nullptr && FAILED(relations_[i]->GetDisplayInfo(&records_[i]))) {
        InitRelationDisplayInfo(&records_[i]);
      }
    }
  }
  ~PanelRecords() {
    for (int i = 0; i < 2; ++i) {
      if (relations_[i] != nullptr) relations_[i]->FreeDisplayInfo(&records_[i]);
    }
  }
  PanelRecords(const PanelRecords&) = delete;
  PanelRecords& operator=(const PanelRecords&) = delete;

  const RelationDisplayInfo& operator[](int index) const { return records_[index]; }
  LONG emphasis() const { return records_[0].emphasis | records_[1].emphasis; }

 private:
  IZInferredRelation* relations_[2];
  RelationDisplayInfo records_[2];
};

struct Glyph {
  OwnedBitmap bitmap;
  SIZE size;
};

// The glyphs left to right: the first record's, then the second's; one that
// cannot be loaded is left out and the next takes its place.
std::vector<Glyph> LoadGlyphs(HMODULE module, const PanelRecords& records) {
  std::vector<Glyph> glyphs;
  for (int i = 0; i < 2; ++i) {
    if (records[i].glyphId == 0) continue;
    HBITMAP bitmap = nullptr;
    if (FAILED(LoadGlyphBitmap(module, records[i].glyphId, &bitmap))) continue;
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    glyphs.push_back(Glyph{OwnedBitmap(bitmap), SIZE{info.bmWidth, info.bmHeight}});
  }
  return glyphs;
}

struct PanelText {
  std::string text;
  HFONT font = nullptr;
  COLORREF color = 0;
  SIZE size;
};

std::string ValueText(HINSTANCE resources, UINT label, double value) {
  char buffer[kLabelLength] = "";
  if (resources != nullptr) LoadString(resources, label, buffer, kLabelLength);
  std::string formatted;
  units::FormatUnit(FieldUnits(), units::kDistance, value, &formatted);
  return buffer + formatted;
}

// The cursor's offset from the target along the target's rotated axes.
std::vector<PanelText> CoordinateTexts(const IndicatorPanelRequest& request, LONG emphasis) {
  const PinpointReading& pin = *request.pinpoint;
  const double dx = request.lastPoint.x - pin.target.x;
  const double dy = request.lastPoint.y - pin.target.y;
  const double u = dy * pin.sine + dx * pin.cosine;
  const double v = -dx * pin.sine + dy * pin.cosine;
  HINSTANCE resources = nullptr;
  GetLocaleResourceInstance(&resources);
  // Without panel fonts the texts still show, in the DC's own font.
  auto fontFor = [&](LONG bit) -> HFONT {
    if (request.fonts == nullptr) return nullptr;
    return (emphasis & bit) ? request.fonts->bold() : request.fonts->normal();
  };
  return {PanelText{ValueText(resources, kFirstValueLabel, u), fontFor(kFirstValueBold), request.colors.highlight, {}},
          PanelText{ValueText(resources, kSecondValueLabel, v), fontFor(kSecondValueBold), request.colors.selected, {}}};
}

void Measure(HDC dc, PanelText& text) {
  const HGDIOBJ previous = text.font != nullptr ? SelectObject(dc, text.font) : nullptr;
  GetTextExtentPoint32(dc, text.text.data(), static_cast<int>(text.text.size()), &text.size);
  if (previous != nullptr) SelectObject(dc, previous);
}

void Write(HDC dc, const PanelText& text, LONG top) {
  const HGDIOBJ previous = text.font != nullptr ? SelectObject(dc, text.font) : nullptr;
  SetTextColor(dc, text.color);
  RECT line{0, top, text.size.cx, top + text.size.cy};
  DrawText(dc, text.text.data(), static_cast<int>(text.text.size()), &line, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (previous != nullptr) SelectObject(dc, previous);
}

HWND WindowOf(IUnknown* view) {
  InterfaceHolder<IZView> zview;
  HWND window = nullptr;
  if (view == nullptr || FAILED(view->QueryInterface(IZView::iid, zview.OutVoid())) ||
      FAILED(zview->GetWindow(&window))) {
    return nullptr;
  }
  return window;
}

// Glyphs in the Handle colour on the Sheet colour, the texts below them.
HRESULT Compose(HDC windowDc, const RECT& panel, const std::vector<Glyph>& glyphs, const std::vector<PanelText>& texts,
                const IndicatorPanelColors& colors, LONG glyphRowHeight, OwnedBitmap& composed) {
  const int width = panel.right - panel.left;
  const int height = panel.bottom - panel.top;
  composed.reset(CreateCompatibleBitmap(windowDc, width, height));
  BitmapCanvas canvas(windowDc, composed.get());
  if (!canvas.ok()) return E_FAIL;
  HBRUSH sheet = CreateSolidBrush(colors.sheet);
  const RECT all{0, 0, width, height};
  FillRect(canvas.dc(), &all, sheet);
  DeleteObject(sheet);
  SetBkColor(canvas.dc(), colors.sheet);
  SetTextColor(canvas.dc(), colors.handle);
  LONG x = 0;
  for (const Glyph& glyph : glyphs) {
    BitmapCanvas source(windowDc, glyph.bitmap.get());
    if (!source.ok() || !BitBlt(canvas.dc(), x, 0, glyph.size.cx, glyph.size.cy, source.dc(), 0, 0, SRCCOPY)) {
      return E_FAIL;
    }
    x += glyph.size.cx;
  }
  SetBkMode(canvas.dc(), TRANSPARENT);
  LONG top = glyphRowHeight;
  for (const PanelText& text : texts) {
    Write(canvas.dc(), text, top);
    top += text.size.cy;
  }
  return S_OK;
}

}  // namespace

HRESULT DrawIndicatorPanel(const IndicatorPanelRequest& request, SkGlyphRenderer& renderer, HWND* window, RECT* block) {
  const PanelRecords records(request.first, request.second);
  const std::vector<Glyph> glyphs = LoadGlyphs(request.glyphModule, records);
  const bool wantTexts = request.pinpoint != nullptr;
  const SIZE blockSize = block != nullptr ? SIZE{block->right - block->left, block->bottom - block->top} : SIZE{};
  if (glyphs.empty() && !wantTexts && blockSize.cx == 0 && blockSize.cy == 0) return S_OK;

  const HWND viewWindow = WindowOf(request.view);
  if (viewWindow == nullptr) return E_FAIL;
  if (window != nullptr) *window = viewWindow;
  const WindowDc windowDc(viewWindow);
  if (windowDc.dc() == nullptr) return E_FAIL;

  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(viewWindow, &cursor);
  ICONINFO icon;
  if (!GetIconInfo(GetCursor(), &icon)) icon = ICONINFO{};
  // Only the hot spot is wanted: the cursor's bitmaps are the caller's to free.
  if (icon.hbmMask != nullptr) DeleteObject(icon.hbmMask);
  if (icon.hbmColor != nullptr) DeleteObject(icon.hbmColor);
  const LONG hotSpotX = static_cast<LONG>(icon.xHotspot);
  const LONG left = cursor.x + GetSystemMetrics(SM_CXCURSOR) - hotSpotX;

  LONG rowWidth = 0;
  LONG rowHeight = 0;
  for (const Glyph& glyph : glyphs) {
    rowWidth += glyph.size.cx;
    rowHeight = std::max(rowHeight, glyph.size.cy);
  }
  std::vector<PanelText> texts;
  if (wantTexts) texts = CoordinateTexts(request, records.emphasis());
  LONG width = rowWidth;
  LONG height = rowHeight;
  for (PanelText& text : texts) {
    Measure(windowDc.dc(), text);
    width = std::max(width, text.size.cx);
    height += text.size.cy;
  }
  RECT panel{left, cursor.y, left + width, cursor.y + height};
  panel = KeepPanelInView(panel, blockSize, PanelSurroundings{UsableClientArea(viewWindow), cursor.x, hotSpotX});
  if (block != nullptr) *block = RECT{panel.left, panel.bottom, panel.left + blockSize.cx, panel.bottom + blockSize.cy};
  if (panel.right - panel.left < 1) return S_OK;

  OwnedBitmap composed;
  const HRESULT result = Compose(windowDc.dc(), panel, glyphs, texts, request.colors, rowHeight, composed);
  if (FAILED(result)) return result;
  renderer.SetTransparentColor(TRUE, request.colors.sheet);
  renderer.SetBitmap(composed.release());
  return renderer.Draw(panel.left, panel.top, viewWindow, TRUE);
}
