// What the indicator panel takes from resources: its fonts from the locale
// library, the relationship glyphs from the glyph module, and the stamp on
// the records the relationships describe themselves in.
#include <cstdlib>

#include "framework/inference/indicator_panel.h"
#include "host/log/log.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/resources.h"

namespace {

constexpr UINT kFontHeightString = 12465;
constexpr UINT kFontFaceString = 12466;
constexpr int kFontWidth = 5;
constexpr int kTextLength = 64;

}  // namespace

IndicatorPanelFonts::~IndicatorPanelFonts() { Delete(); }

void IndicatorPanelFonts::Delete() {
  if (normal_ != nullptr) DeleteObject(normal_);
  if (bold_ != nullptr) DeleteObject(bold_);
  normal_ = nullptr;
  bold_ = nullptr;
}

bool IndicatorPanelFonts::Create(HINSTANCE resources) {
  Delete();
  char face[kTextLength] = "";
  char height[kTextLength] = "";
  LoadString(resources, kFontFaceString, face, kTextLength);
  LoadString(resources, kFontHeightString, height, kTextLength);
  const int pixels = static_cast<int>(std::strtol(height, nullptr, 10));
  for (auto [font, weight] : {std::pair{&normal_, FW_NORMAL}, std::pair{&bold_, FW_BOLD}}) {
    *font = CreateFont(pixels, kFontWidth, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  }
  return normal_ != nullptr && bold_ != nullptr;
}

void InitRelationDisplayInfo(RelationDisplayInfo* info) {
  *info = RelationDisplayInfo{};
  info->tag = kRelationDisplayInfoTag;
}

HRESULT LoadGlyphBitmap(HMODULE glyphModule, LONG id, HBITMAP* bitmap) {
  *bitmap = nullptr;
  if (id > 0 && id <= 0xFFFF) {
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(glyphModule);
    *bitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<WORD>(id)));
    AfxSetResourceHandle(previous);
  }
  if (LoggingOn()) WriteLogFile(*bitmap != nullptr ? "GetBitMap: ID=%d\n" : "GetBitMap: ID=%d ERROR\n", id);
  return *bitmap != nullptr ? S_OK : E_FAIL;
}
