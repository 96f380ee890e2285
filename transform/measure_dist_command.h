// SkMeasDistCmd: the distance measurement ("MeasureDist_Command"). Clicks
// form a polyline; the command keeps the last segment's distance, the
// running total and, while the pointer rests on a key point, the live
// distance with its horizontal and vertical parts, shown in a panel of
// values below the relationship glyphs. TAB moves the focus among the
// values shown and "c" copies the focused one.
#pragma once

#include "framework/inference/glyph_renderer.h"
#include "host/textkit/user_text.h"
#include "transform/measure.h"

class SkMeasDistCmd : public SkMeasure {
  DECLARE_DYNCREATE(SkMeasDistCmd)

 public:
  SkMeasDistCmd();

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;

  enum Focus { kDistanceFocus = 0, kTotalFocus = 1, kDeltaXFocus = 2, kDeltaYFocus = 3 };
  Focus focus() const { return focus_; }
  // The rows of the value panel on screen: the distance, the total, the deltas.
  bool distanceRowDrawn() const { return distanceRowDrawn_; }
  bool totalRowDrawn() const { return totalRowDrawn_; }
  bool deltaRowsDrawn() const { return deltaRowsDrawn_; }
  // Where the panel's block was last drawn, in view pixels.
  const RECT& panelBlock() const { return block_; }

 private:
  void OnLButtonUp(UINT flags, POINT point);
  void OnRButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnChar(UINT character, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnCopy();
  DECLARE_MESSAGE_MAP()

  void Reset();
  void ShowStepPrompt();
  // Which rows of values the user is shown now.
  void UpdateShownRows();

  // The panel (measure_value_panel.cpp): the glyphs' bitmaps and colours,
  // and the block of rows below the helper's glyph panel.
  enum Glyph {
    kDistanceLabel,
    kDistanceValue,
    kTotalLabel,
    kTotalValue,
    kDeltaXIcon,
    kDeltaXValue,
    kDeltaYIcon,
    kDeltaYValue,
    kGlyphCount
  };
  HRESULT LoadPanelGlyphs();
  void RebuildValueBitmaps();
  void RebuildDeltaBitmaps();
  void ColourGlyphs();
  void ShowValuePanel();
  void EraseValuePanel();

  GUserText prompts_[3];
  GUserText labels_[2];
  double distance_ = 0.0;
  double total_ = 0.0;
  double deltaX_ = 0.0;
  double deltaY_ = 0.0;
  // The committed distance while a live one stands in its place; 0 for none.
  double savedDistance_ = 0.0;
  int segments_ = 0;
  Focus focus_ = kDistanceFocus;
  bool totalShown_ = false;
  bool deltasShown_ = false;
  POINT lastPointer_{-500, -500};
  SkGlyphRenderer glyphs_[kGlyphCount];
  bool distanceRowDrawn_ = false;
  bool totalRowDrawn_ = false;
  bool deltaRowsDrawn_ = false;
  RECT block_{};
};
