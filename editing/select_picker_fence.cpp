// The select tool picker's fence: every element the host locates in the
// rectangle, filtered by the fence word of its hit. In the members mode a
// located element with members gives its direct members, one without stands
// for itself.
#include <algorithm>

#include "editing/select_picker.h"

namespace {

constexpr int kFenceAcceptMode = 2;
constexpr int kDirectMembersOnly = 1;

void TakeIfFenced(const LocateHit& hit, int fenceMode, std::vector<host::ComPtr<IUnknown>>* elements) {
  if (FenceModeTakes(fenceMode, hit.fenceRelation)) elements->push_back(host::IdentityOf(hit.element));
}

// The direct members of the top-level hit at ownerIndex, or the hit itself when it has none.
HRESULT TakeMembersOf(SkLocator& locator, const LocateHit& owner, int ownerIndex, int fenceMode,
                      std::vector<host::ComPtr<IUnknown>>* elements) {
  unsigned members = 0;
  if (const HRESULT hr = locator.CountMemberHitsAt(ownerIndex, kDirectMembersOnly, &members); FAILED(hr)) return hr;
  if (members == 0) {
    TakeIfFenced(owner, fenceMode, elements);
    return S_OK;
  }
  std::vector<LocateHit> hits(members);
  unsigned taken = 0;
  int cursor = -1;
  const HRESULT hr = locator.GetMemberHitsAt(ownerIndex, kDirectMembersOnly, members, hits.data(), &taken, &cursor, -1);
  if (FAILED(hr)) return hr;
  for (unsigned i = 0; i < taken; ++i) {
    TakeIfFenced(hits[i], fenceMode, elements);
    ReleaseHitElement(&hits[i]);
  }
  return S_OK;
}

}  // namespace

HRESULT SelectToolPicker::FenceSelect(IUnknown* view, ViewPoint a, ViewPoint b,
                                      std::vector<host::ComPtr<IUnknown>>* elements) {
  if (elements == nullptr) return E_POINTER;
  elements->clear();
  const int left = std::min(a.x, b.x) - aperture_;
  const int right = std::max(a.x, b.x) + aperture_;
  const int top = std::min(a.y, b.y) - aperture_;
  const int bottom = std::max(a.y, b.y) + aperture_;
  SkMultiLocator locator;
  const HRESULT located = locator.LocateInRectangle(view, kFenceAcceptMode, left, top, right, bottom);
  if (FAILED(located)) return located;
  // One walk over the hits: each pass over a hundred thousand elements costs.
  // An owner's members are listed just before it, so a top-level hit that
  // follows the previous one directly has none to look for.
  HRESULT taken = S_OK;
  int previous = -1;
  const HRESULT walked = locator.ForEachHit([&](LocateHit& hit, int index) {
    if (pickMode_ == kPickTopLevel || index == previous + 1) {
      TakeIfFenced(hit, fenceMode_, elements);
    } else {
      taken = TakeMembersOf(locator, hit, index, fenceMode_, elements);
    }
    previous = index;
    ReleaseHitElement(&hit);
    return taken;
  });
  // Hits that cannot all be walked give nothing; a failed member walk keeps what it took.
  if (FAILED(walked) && SUCCEEDED(taken)) elements->clear();
  return walked;
}
