// SkMatrix: what the rectangular and circular pattern commands share. The
// selection becomes the source group inside a new pattern group, and every
// change of a pattern value makes the copy groups after it again in one
// association step. Guides are display-list graphics, never elements.
#pragma once

#include <vector>

#include "framework/command/sk_msg_target.h"
#include "framework/display/display_2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/inference/sk_sm_helper.h"
#include "host/comkit/com_object.h"
#include "host/curves2d/curve_records.h"
#include "host/textkit/user_text.h"
#include "host/vecmath/points_vectors.h"
#include "host/zengine/iz_group.h"

class SkMatrix : public SkMsgTarget {
  DECLARE_DYNAMIC(SkMatrix)

 public:
  // A count field takes whole numbers up to this, and a pattern at most
  // kMostCopies positions, so that one keystroke cannot freeze the host.
  static constexpr unsigned kMostPerCount = 1000;
  static constexpr unsigned kMostCopies = 10000;

  SkMatrix();
  ~SkMatrix() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  virtual HRESULT LoadDefaults();
  virtual HRESULT FitToPointer() { return E_FAIL; }
  // Shows the subclass's guides through SetGuides.
  virtual HRESULT UpdateGuides() { return E_FAIL; }
  virtual HRESULT CreateRibbon() { return E_FAIL; }
  virtual HRESULT SetDefaultsFromRange() { return E_FAIL; }
  virtual HRESULT CreateCopies() { return E_FAIL; }

  // One copy of the source group moved by (dx, dy), filed in the pattern group.
  HRESULT CreateCopyAt(double dx, double dy);

 protected:
  // A guide record and its kind letter, as the display list takes them.
  struct Guide {
    DisplayGeometry geometry;
    char kind;
  };

  HRESULT Prepare();
  HRESULT ComputeRange();
  // New copies for the present values; on a failure the previous copies stay.
  HRESULT Rebuild();
  HRESULT DeleteCopies();
  HRESULT Redraw();
  // Rebuild, recompute and redraw: what every change of a value runs.
  HRESULT Remake();
  HRESULT InferAt(LONG x, LONG y);
  // The guides shown from now on (none for an empty list).
  HRESULT SetGuides(const std::vector<Guide>& guides);
  // The world point of a view pixel.
  Point2d WorldPoint(POINT pixel) const;
  // Text "%d" in the field, marked not entered, without the field's change
  // notification taking it as typed.
  void ShowCount(int controlId, unsigned count);
  // The whole number from 1 to kMostPerCount that the field shows, else 0.
  unsigned ReadCount(int controlId) const;
  void ShowMessageText(const GUserText& text);

  GUserText baseTexts_[4];
  SkSMHelper inference_;
  SkConstraintCollector collector_;
  ZDisplay2d guides_;
  host::ComPtr<IZGroup> documentGroup_;
  Point3d rangeMin_{};
  Point3d rangeMax_{};
  Point2d rangeCenter_{};
  double rangeWidth_ = 0.0;
  double rangeHeight_ = 0.0;
  double distanceTolerance_ = 0.0;
  host::ComPtr<IUnknown> patternGroup_;
  host::ComPtr<IUnknown> sourceGroup_;
  host::ComPtr<IUnknown> lastCopyGroup_;
  int step_ = 0;
  POINT lastPointer_{-1000000, -1000000};
  int showingCount_ = 0;  // set while ShowCount writes a count field

 private:
  // The pattern group's members after the source group, in member order.
  std::vector<host::ComPtr<IUnknown>> CopyGroups() const;
  HRESULT RemoveCopyGroups(const std::vector<host::ComPtr<IUnknown>>& groups);
  HRESULT MakePatternGroup();
};
