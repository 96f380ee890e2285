// SkMeasure: the base of the measure commands. It snaps each point to key
// points of elements, keeps the clicked points as a polyline drawn in the
// view with a marker at the last one, draws values as text bitmaps in its
// value font, and copies a value to the clipboard.
#pragma once

#include <string>
#include <vector>

#include "framework/command/msg_target.h"
#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/inference/sk_sm_helper.h"
#include "platform/win32/font_objects.h"

class SkMeasure : public ZMsgTarget {
  DECLARE_DYNAMIC(SkMeasure)

 public:
  SkMeasure();
  ~SkMeasure() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 protected:
  void OnMouseMove(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnRButtonUp(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

  // The value as the user's distance text, on the clipboard; nothing when
  // the clipboard cannot be opened.
  HRESULT CopyValueToClipboard(double value);
  void ClearMeasureGraphics();
  // The value as the user's distance text; empty when it cannot be written.
  static std::string FormatDistance(double value);
  // The text in the value font as a monochrome bitmap of its size (the text
  // 0 bits on 1 bits), measured on the view window's DC; null on failure.
  HBITMAP TextToBitmap(const std::string& text) const;

  // 0 before the first click, 1 after it, 2 after two or more.
  int pointCount_ = 0;
  Point2d anchor_{};
  Point2d current_{};
  bool snapped_ = false;
  bool dynamic_ = true;
  SkSMHelper helper_;
  // "Options-Color" read at activation, and the system's focus colours.
  COLORREF sheet_ = 0xFFFFFF;
  COLORREF selected_ = 0;
  COLORREF highlight_ = 0;
  COLORREF focusBack_ = 0;
  COLORREF focusText_ = 0xFFFFFF;

 private:
  void Reset();
  // The pointer snapped to key points; false when the snap failed.
  bool SnapPoint(POINT point, Point2d* snapped);
  void SetPoint(Point2d point, bool commit);
  void ShowMeasureGraphics();

  POINT lastPointer_{-500, -500};
  int zone_ = 3;
  HFONT font_ = nullptr;  // owned
  ConstraintCollector collector_;
  ZDisplayGType2d graphics_;
  // Committed pairs of a segment and the marker at its start, then the pair in progress.
  std::vector<DisplayGeometry> records_;
  std::vector<char> kinds_;
  int committed_ = 0;
};
