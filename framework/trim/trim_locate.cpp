// The trim commands' locates: the first element under a view point, and
// every element in a world box.
#include <algorithm>
#include <new>

#include "framework/locate/sk_locator.h"
#include "framework/trim/sk_trim_msg_target.h"

// Turns a view point or a world box into counted graphic objects. Both methods clear their
// outputs, set the wanted interface on a fresh locator, run it on view_, count the hits and walk
// them with GetNextHit, querying each hit before its element is released. Finding nothing is no
// failure: the outputs stay null, so callers must test them as well as the result. The box method
// first projects its corners to window pixels and hands over its array only when the walk filled
// it.
HRESULT SkTrimMsgTarget::LocateElementAtPoint(int x, int y, int aperture, const IID* iid, int acceptMode,
                                              IZGraphicObject** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  SkSingleLocator locator;
  locator.SetAcceptableInterface(iid);
  HRESULT result = locator.LocateAtPoint(view_, acceptMode, x, y, aperture);
  if (FAILED(result)) return result;
  unsigned count = 0;
  result = locator.CountHits(&count);
  if (FAILED(result) || count == 0) return result;
  LocateHit hit{};
  int next = 0;
  result = locator.GetNextHit(0, &next, &hit);
  // Success codes other than S_OK end here too, with the output still null.
  if (result != S_OK) return result;
  result = QueryInterfaceOf(hit.element, out);
  ReleaseHitElement(&hit);
  return result;
}

namespace {

// The count must cover filled entries only, since each is released without a null test.
void ReleaseGraphicObjects(IZGraphicObject** objects, unsigned count) {
  for (unsigned i = 0; i < count; ++i) objects[i]->Release();
  delete[] objects;
}

}  // namespace

HRESULT SkTrimMsgTarget::LocateElementsInRange(const Point3d& first, const Point3d& second, const IID* iid,
                                               int acceptMode, unsigned maximum, int truncate,
                                               IZGraphicObject*** outArray, unsigned* outCount) {
  if (outArray == nullptr || outCount == nullptr) return E_POINTER;
  *outArray = nullptr;
  *outCount = 0;
  if (viewGraphics_ == nullptr) return E_FAIL;
  POINT corners[2] = {};
  HRESULT result = viewGraphics_->WorldToWindow(1, &first, &corners[0]);
  if (SUCCEEDED(result)) result = viewGraphics_->WorldToWindow(1, &second, &corners[1]);
  if (FAILED(result)) return result;
  // The window's y axis points down; the box takes in a pixel more on every
  // side whichever corners the caller gave.
  const LONG left = std::min(corners[0].x, corners[1].x) - 1;
  // Corners (120, 80) and (100, 95) give left 99, right 121, top 79 and bottom 96. Two equal
  // corners still give a box with some extent.
  const LONG right = std::max(corners[0].x, corners[1].x) + 1;
  const LONG top = std::min(corners[0].y, corners[1].y) - 1;
  const LONG bottom = std::max(corners[0].y, corners[1].y) + 1;
  SkSingleLocator locator;
  locator.SetAcceptableInterface(iid);
  result = locator.LocateInRectangle(view_, acceptMode, left, top, right, bottom);
  if (FAILED(result)) return result;
  unsigned count = 0;
  result = locator.CountHits(&count);
  if (FAILED(result) || count == 0) return result;
  // With 12 hits and a maximum of 5, truncate keeps the first 5, and without it the call fails. A
  // maximum of 0 with truncate yields S_OK and an empty array that the caller must still delete[].
  if (maximum != kNoMaximum && count > maximum) {
    if (!truncate) return E_FAIL;
    count = maximum;
  }
  auto* objects = new (std::nothrow) IZGraphicObject*[count]();
  if (objects == nullptr) return E_FAIL;
  unsigned filled = 0;
  for (int resume = 0; filled < count;) {
    LocateHit hit{};
    // The resume value goes in as the place to read from and comes back as the place for the next
    // round.
    result = locator.GetNextHit(resume, &resume, &hit);
    if (result != S_OK) break;
    result = QueryInterfaceOf(hit.element, &objects[filled]);
    ReleaseHitElement(&hit);
    if (FAILED(result)) break;
    ++filled;
  }
  if (filled < count) {
    // The caller gets no part of a walk that failed or ended early.
    ReleaseGraphicObjects(objects, filled);
    // A walk that stopped early on a success code has no error of its own, so it becomes E_FAIL.
    return FAILED(result) ? result : E_FAIL;
  }
  *outArray = objects;
  *outCount = count;
  return S_OK;
}
