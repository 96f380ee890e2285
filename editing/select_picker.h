// SelectToolPicker: how the select tool picks and fences. A thin layer over
// the pick selector that adds the tool's pick mode (whole top-level elements,
// or the members inside them) and fence mode (inside, or also crossing).
#pragma once

#include <vector>

#include "framework/locate/sk_pick_selector.h"
#include "framework/locate/view_point.h"
#include "host/comkit/com_object.h"
#include "host/zengine/locate_records.h"

// Pick modes.
inline constexpr int kPickTopLevel = 1;
inline constexpr int kPickMembers = 2;
// Fence modes are the host locate's fence words: kFenceInside (2) takes what
// lies wholly inside, kFenceCrossing (4) also what crosses the fence.

// Nonzero when a hit marked with the fence word is taken in the fence mode.
int FenceModeTakes(int fenceMode, LONG fenceWord);

class SelectToolPicker : public SkPickSelector {
 public:
  HRESULT SetupPicker(IUnknown* view, IUnknown* documentViews, IUnknown* clientContext, int pickMode, int fenceMode,
                      int aperture);

  // The element a click at the point takes (counted, its COM identity), or
  // null; *listShown = 1 when the candidate bar went up instead.
  // These three answer E_INVALIDARG in a pick mode other than 1 or 2.
  HRESULT PickAt(IUnknown* view, ViewPoint point, int* listShown, IUnknown** element);
  HRESULT HighlightAt(IUnknown* view, ViewPoint point);
  HRESULT CountCandidatesAt(IUnknown* view, ViewPoint point, unsigned* count);
  HRESULT HighlightItem(int index);
  // The chosen bar item's element, counted, as its COM identity.
  HRESULT AcceptItem(int index, IUnknown** element);

  HRESULT SetPickMode(int mode);
  HRESULT SetFenceMode(int mode);
  HRESULT SetPickerView(IUnknown* view);
  HRESULT SetPickerDocumentViews(IUnknown* views);
  HRESULT SetPickerContext(IUnknown* context);
  HRESULT SetPickerAperture(int pixels);
  HRESULT ClearPickHighlight();

  // The elements (COM identities, counted) the fence between two view points
  // takes in the pick and fence modes; the rectangle grows by the aperture on
  // each side. *elements is emptied first; a failed locate is returned with
  // nothing taken, a failed member walk with what was taken until then.
  HRESULT FenceSelect(IUnknown* view, ViewPoint a, ViewPoint b, std::vector<host::ComPtr<IUnknown>>* elements);

  int pickMode() const { return pickMode_; }
  int fenceMode() const { return fenceMode_; }
  int aperture() const { return aperture_; }

 private:
  // The pick selector's member mode for a pick at the point: members only
  // where the top-level element there has any, so that a loose element
  // stands for itself in the members mode.
  HRESULT MemberModeAt(IUnknown* view, ViewPoint point, int* memberMode);
  // Sets the member mode for the point and the aperture before each use.
  HRESULT PrepareAt(IUnknown* view, ViewPoint point);

  int pickMode_ = kPickTopLevel;
  int fenceMode_ = kFenceInside;
  int aperture_ = 0;
};
