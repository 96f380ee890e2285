// The locator's criteria, its locate through the view and the walks over
// top-level hits; the level and member walks are in locator_member_walks.cpp.
#include "framework/locate/sk_locator.h"

#include "host/elements/iz_graphic_object.h"
#include "host/locate/acceptance.h"
#include "host/zengine/iz_view_graphics.h"

namespace {

// Sends a locate to a view and walks the top-level hits it returns. The criteria setters fill
// vertices_ and criteria_, RunLocate passes them to the view and keeps the outcome in result_, and
// the walks read their hits from there. GetNextHit, GetHits and CountHits share NextAcceptable,
// which releases each hit that IsHitAcceptable rejects. Filter and accept mode are also read
// during the walks, so changing them after a locate changes which hits the walks yield.
constexpr LONG kPointVertexCount = 2;
// The four corners, and the first one again to close the outline.
constexpr LONG kFenceVertexCount = 5;

}  // namespace

void ReleaseHitElement(LocateHit* hit) {
  if (hit->element != nullptr) hit->element->Release();
  // Nulling the pointer makes a second release of the same hit do nothing.
  hit->element = nullptr;
}

SkLocator::SkLocator() { ResetCriteria(); }

SkLocator::~SkLocator() = default;

// The accept mode and the last result are left as they were.
int SkLocator::ResetCriteria() {
  filtered_ = 0;
  // criteria_ points at this object's vertices_, just as interfaces_ may point at
  // inlineInterface_, so a memberwise copy would refer to the other locator's fields.
  criteria_ = LocateCriteria{0, kLocateAtPoint, kPointVertexCount, vertices_};
  inlineInterface_ = &IZGraphicObject::iid;
  interfaces_ = &inlineInterface_;
  interfaceCount_ = 1;
  return 0;
}

int SkLocator::SetAcceptableInterface(const IID* iid) {
  if (iid == nullptr) return E_INVALIDARG;
  // The IID is kept by address, so it must outlive its use as the filter.
  inlineInterface_ = iid;
  interfaces_ = &inlineInterface_;
  interfaceCount_ = 1;
  filtered_ = 1;
  return 0;
}

int SkLocator::SetAcceptableInterfaces(const IID* const list[], int count) {
  if (list == nullptr || count < 1) return E_INVALIDARG;
  interfaces_ = list;
  interfaceCount_ = count;
  filtered_ = 1;
  return 0;
}

int SkLocator::SetAcceptMode(int mode) {
  acceptMode_ = mode;
  return 0;
}

// A point takes two vertices, the position and then the aperture in the x of the second. For 120,
// 80 and aperture 5 they are (120, 80) and (5, 0).
int SkLocator::SetPointCriteria(int x, int y, int aperture) {
  vertices_[0] = ViewPoint{x, y};
  vertices_[1] = ViewPoint{aperture, 0};
  criteria_ = LocateCriteria{0, kLocateAtPoint, kPointVertexCount, vertices_};
  return 0;
}

// Goes round the corners in order: 0, 0, 10, 20 gives (0, 0), (0, 20), (10, 20), (10, 0), (0, 0).
int SkLocator::SetRectangleCriteria(int x1, int y1, int x2, int y2) {
  vertices_[0] = ViewPoint{x1, y1};
  vertices_[1] = ViewPoint{x1, y2};
  vertices_[2] = ViewPoint{x2, y2};
  vertices_[3] = ViewPoint{x2, y1};
  vertices_[4] = ViewPoint{x1, y1};
  criteria_ = LocateCriteria{0, kLocateInFence, kFenceVertexCount, vertices_};
  return 0;
}

HRESULT SkLocator::LocateAtPoint(IUnknown* view, int acceptMode, int x, int y, int aperture) {
  // A null view is refused before anything changes, so the criteria and the previous result
  // survive.
  if (view == nullptr) return E_FAIL;
  SetPointCriteria(x, y, aperture);
  SetAcceptMode(acceptMode);
  return RunLocate(view);
}

HRESULT SkLocator::LocateInRectangle(IUnknown* view, int acceptMode, int x1, int y1, int x2, int y2) {
  if (view == nullptr) return E_FAIL;
  SetRectangleCriteria(x1, y1, x2, y2);
  SetAcceptMode(acceptMode);
  return RunLocate(view);
}

HRESULT SkLocator::RunLocate(IUnknown* view) {
  // The old result goes first, so that no failure below can leave the walks reading hits of an
  // earlier locate.
  result_.Reset();
  const host::ComPtr<IZViewGraphics> graphics = host::QueryPtr<IZViewGraphics>(view);
  if (!graphics) return E_NOINTERFACE;
  host::ComPtr<IZLocateInfoArray> located;
  // The interface list goes to the locate only when a filter was set. Otherwise it gets none, and
  // the default IZGraphicObject check is applied by the walks.
  HRESULT hr = CreateStdZLocateInfoArray(IZLocateInfoArray::iid, reinterpret_cast<void**>(located.Out()), 0, 0,
                                         filtered_ ? interfaceCount_ : 0, filtered_ ? interfaces_ : nullptr);
  if (FAILED(hr)) return hr;
  hr = graphics->Locate(&criteria_, 0, located.Get());
  // A failed locate leaves no result, so the walks answer that nothing was located.
  if (SUCCEEDED(hr)) result_ = located;
  return hr;
}

host::ComPtr<IZLocateHits> SkLocator::Hits() const { return host::QueryPtr<IZLocateHits>(result_.Get()); }

int SkLocator::IsHitAcceptable(IUnknown* element) {
  return ZIsObjectAcceptable(interfaceCount_, interfaces_, acceptMode_, element, 1, 0);
}

HRESULT SkLocator::OpeningHit(IZLocateHits* hits, LocateHit* hit, bool* taken) {
  *taken = false;
  const HRESULT hr = hits->GetHit(0, hit);
  if (hr != S_OK) return hr;
  *taken = hit->level == 0 && IsHitAcceptable(hit->element) == 0;
  if (!*taken) ReleaseHitElement(hit);
  return S_OK;
}

// Starts with hit 0 when after is negative, because NextHit only looks beyond the position it is
// given. Rejected hits are released and the search goes on from their index.
HRESULT SkLocator::NextAcceptable(IZLocateHits* hits, LONG after, LONG* found, LocateHit* hit) {
  LONG at = after;
  if (after < 0) {
    bool taken = false;
    if (const HRESULT hr = OpeningHit(hits, hit, &taken); hr != S_OK) return hr;
    if (taken) {
      *found = 0;
      return S_OK;
    }
    at = 0;
  }
  for (;;) {
    LONG index = -1;
    const HRESULT hr = hits->NextHit(at, &index, hit);
    if (FAILED(hr)) return hr;
    if (hr != S_OK) {
      hit->element = nullptr;
      return hr;
    }
    if (IsHitAcceptable(hit->element) == 0) {
      *found = index;
      return S_OK;
    }
    ReleaseHitElement(hit);
    at = index;
  }
}

HRESULT SkLocator::GetNextHit(int resumeIndex, int* next, LocateHit* hit) {
  const host::ComPtr<IZLocateHits> hits = Hits();
  if (!hits || next == nullptr || hit == nullptr) return E_INVALIDARG;
  LONG found = -1;
  // Resume indexes are one past the last hit found, whereas the walk wants that hit's own index. A
  // hit at 3 gives *next 4, which comes back here as 3; 0 becomes -1, the start.
  const HRESULT hr = NextAcceptable(hits.Get(), resumeIndex > 0 ? resumeIndex - 1 : -1, &found, hit);
  if (hr != S_OK) return FAILED(hr) ? hr : E_FAIL;
  *next = found + 1;
  return S_OK;
}

// S_OK means that the buffer was filled, S_FALSE that the hits ran out earlier, and E_FAIL that
// there were none. Three acceptable hits with maxCount 5 give S_FALSE and a count of 3.
HRESULT SkLocator::GetHits(unsigned maxCount, LocateHit hits[], unsigned* count, int* next, int resumeIndex) {
  const host::ComPtr<IZLocateHits> list = Hits();
  if (!list || hits == nullptr || count == nullptr || next == nullptr) return E_INVALIDARG;
  *count = 0;
  LONG after = resumeIndex > 0 ? resumeIndex - 1 : -1;
  while (*count < maxCount) {
    LONG found = -1;
    const HRESULT hr = NextAcceptable(list.Get(), after, &found, &hits[*count]);
    if (hr == S_FALSE) break;
    if (FAILED(hr)) {
      // The caller gets nothing it would have to release from a failed walk.
      while (*count > 0) ReleaseHitElement(&hits[--*count]);
      return hr;
    }
    ++*count;
    after = found;
    *next = found + 1;
  }
  if (*count == 0) return E_FAIL;
  return *count == maxCount ? S_OK : S_FALSE;
}

HRESULT SkLocator::CountHits(unsigned* count) {
  const host::ComPtr<IZLocateHits> hits = Hits();
  if (!hits || count == nullptr) return E_INVALIDARG;
  *count = 0;
  for (LONG after = -1;;) {
    LocateHit hit{};
    // after serves as both start and result. That works because the start is passed by value and
    // the result is written only for an accepted hit.
    const HRESULT hr = NextAcceptable(hits.Get(), after, &after, &hit);
    if (hr != S_OK) return FAILED(hr) ? hr : S_OK;
    ReleaseHitElement(&hit);
    ++*count;
  }
}

HRESULT SkLocator::GetHitIndex(const LocateHit* hit, int* index) {
  const host::ComPtr<IZLocateHits> hits = Hits();
  if (!hits || hit == nullptr || hit->element == nullptr || index == nullptr) return E_INVALIDARG;
  LONG found = -1;
  const HRESULT hr = hits->IndexOf(hit, &found);
  if (FAILED(hr)) return hr;
  // A hit that is not in the current result gives a success code other than S_OK, which becomes a
  // failure here.
  if (hr != S_OK) return E_FAIL;
  *index = found;
  return S_OK;
}
