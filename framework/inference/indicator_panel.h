// The inference indicator panel: the glyphs of the inferred relationships
// and, while the pinpoint aid runs with both axes, the cursor's coordinates
// from its target, composed off-screen and shown right of the cursor through
// the helper's glyph renderer.
#pragma once

#include "framework/inference/glyph_renderer.h"
#include "host/inference/iz_inferred_relation.h"
#include "host/vecmath/points_vectors.h"
#include "platform/win32/font_objects.h"

// The two fonts of the panel's coordinate texts, in the face and height the
// locale resource library names.
class IndicatorPanelFonts {
 public:
  IndicatorPanelFonts() = default;
  ~IndicatorPanelFonts();
  IndicatorPanelFonts(const IndicatorPanelFonts&) = delete;
  IndicatorPanelFonts& operator=(const IndicatorPanelFonts&) = delete;

  // Makes the normal and the bold font, deleting any held before; false when
  // they cannot be made. A missing face or height string leaves the default.
  bool Create(HINSTANCE resources);
  HFONT normal() const { return normal_; }
  HFONT bold() const { return bold_; }

 private:
  void Delete();
  HFONT normal_ = nullptr;
  HFONT bold_ = nullptr;
};

struct IndicatorPanelColors {
  COLORREF highlight = 0;  // first coordinate text
  COLORREF selected = 0;   // second coordinate text
  COLORREF sheet = 0;      // the panel's ground, which lets the view show
  COLORREF handle = 0;     // the glyph strokes
};

// The pinpoint target and the rotation of its axes.
struct PinpointReading {
  Point2d target{0.0, 0.0};
  double sine = 0.0;
  double cosine = 1.0;
};

struct IndicatorPanelRequest {
  IUnknown* view = nullptr;
  IZInferredRelation* first = nullptr;   // either may be null
  IZInferredRelation* second = nullptr;
  HMODULE glyphModule = nullptr;
  const IndicatorPanelFonts* fonts = nullptr;  // null: the texts in the DC's font
  IndicatorPanelColors colors;
  Point2d lastPoint{0.0, 0.0};            // the snapped cursor point
  const PinpointReading* pinpoint = nullptr;  // null: no coordinate texts
};

// Stamps a record for a relationship to fill: the tag, everything else zero.
void InitRelationDisplayInfo(RelationDisplayInfo* info);

// The glyph bitmap of an id from the glyph module, with the resource handle
// switched to that module around the load; E_FAIL when there is none. Traced
// as "GetBitMap: ID=%d" (with " ERROR" on failure) while logging is on.
HRESULT LoadGlyphBitmap(HMODULE glyphModule, LONG id, HBITMAP* bitmap);

// Builds the panel and draws it with the renderer at its place in the view's
// window (*window is set to that window once there is something to show).
// block (may be null) gives the size of an area the caller wants below the
// panel; it comes back moved there. Nothing to show: S_OK and nothing drawn
// or saved.
HRESULT DrawIndicatorPanel(const IndicatorPanelRequest& request, SkGlyphRenderer& renderer, HWND* window, RECT* block);
