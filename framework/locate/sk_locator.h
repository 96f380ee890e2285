// SkLocator: the criteria, interface filter and last result of a command's
// locates, with the walks over that result. SkSingleLocator walks top-level
// hits; SkMultiLocator walks by nesting level and members.
#pragma once

#include "framework/locate/view_point.h"
#include "host/comkit/com_object.h"
#include "host/locate/iz_locate_hits.h"
#include "host/zengine/locate_records.h"

// Lets go of the element a walk handed out with the hit.
void ReleaseHitElement(LocateHit* hit);

class SkLocator {
 public:
  SkLocator();
  virtual ~SkLocator();
  SkLocator(const SkLocator&) = delete;
  SkLocator& operator=(const SkLocator&) = delete;

  // No criteria, no filter, point mode; the filter falls back to IZGraphicObject.
  int ResetCriteria();
  int SetAcceptableInterface(const IID* iid);
  // The list is kept by pointer: the caller keeps it alive while it is used.
  int SetAcceptableInterfaces(const IID* const list[], int count);
  int SetAcceptMode(int mode);
  int SetPointCriteria(int x, int y, int aperture);
  int SetRectangleCriteria(int x1, int y1, int x2, int y2);

  HRESULT LocateAtPoint(IUnknown* view, int acceptMode, int x, int y, int aperture);
  HRESULT LocateInRectangle(IUnknown* view, int acceptMode, int x1, int y1, int x2, int y2);
  HRESULT RunLocate(IUnknown* view);

  // Hits handed out carry a counted element, which the caller releases.
  HRESULT GetNextHit(int resumeIndex, int* next, LocateHit* hit);
  HRESULT GetHits(unsigned maxCount, LocateHit hits[], unsigned* count, int* next, int resumeIndex);
  HRESULT CountHits(unsigned* count);
  // Hands every acceptable top-level hit to visit(hit, index) in one walk:
  // index is the hit's place in the result, and visit releases the hit's
  // element. The first failure, of the walk or of visit, ends it and is returned.
  template <class Visit>
  HRESULT ForEachHit(Visit visit);
  HRESULT FindHitAtLevel(int level, int startIndex, int* next, LocateHit* hit);
  HRESULT CountHitsAtLevel(int level, unsigned* count);
  // Members are listed before their owner, so they are walked backwards from it;
  // *cursor is where a further call with it as startIndex resumes.
  HRESULT GetMemberHits(const LocateHit* owner, int directOnly, unsigned maxCount, LocateHit hits[], unsigned* count,
                        int* cursor, int startIndex);
  HRESULT GetMemberHitsAt(int ownerIndex, int directOnly, unsigned maxCount, LocateHit hits[], unsigned* count,
                          int* cursor, int startIndex);
  HRESULT CountMemberHits(const LocateHit* owner, int directOnly, unsigned* count);
  HRESULT CountMemberHitsAt(int ownerIndex, int directOnly, unsigned* count);
  // 0 when the element suits the filter and accept mode, nonzero when not.
  int IsHitAcceptable(IUnknown* element);
  HRESULT GetHitIndex(const LocateHit* hit, int* index);

 private:
  // The last result's hit list; null before the first locate.
  host::ComPtr<IZLocateHits> Hits() const;
  // The next acceptable top-level hit after walk position `after` (-1: from
  // the start); S_FALSE when none is left, with no element in *hit.
  HRESULT NextAcceptable(IZLocateHits* hits, LONG after, LONG* found, LocateHit* hit);
  // A walk opens with hit 0 itself, *taken when it is an acceptable top-level
  // hit (else its element is let go): a member listed before its owner is
  // passed over, and the walk goes on after it. S_FALSE for an empty list.
  HRESULT OpeningHit(IZLocateHits* hits, LocateHit* hit, bool* taken);
  // The owner's level and where its member walk begins; E_INVALIDARG without an owner hit there.
  HRESULT OwnerLevel(IZLocateHits* hits, int ownerIndex, LONG* level);
  // The member at index, counted, when the member walk takes it; *more false where the walk ends.
  HRESULT ReadMember(IZLocateHits* hits, LONG index, LONG ownerLevel, int directOnly, LocateHit* hit, bool* taken,
                     bool* more);

  int filtered_ = 0;
  LocateCriteria criteria_{};
  host::ComPtr<IZLocateInfoArray> result_;
  int interfaceCount_ = 0;
  const IID* inlineInterface_ = nullptr;
  const IID* const* interfaces_ = nullptr;
  int acceptMode_ = 0;
  ViewPoint vertices_[5] = {};
};

// Top-level walking: GetNextHit, GetHits and CountHits.
template <class Visit>
HRESULT SkLocator::ForEachHit(Visit visit) {
  const host::ComPtr<IZLocateHits> hits = Hits();
  if (!hits) return E_INVALIDARG;
  LocateHit first{};
  bool taken = false;
  if (const HRESULT hr = OpeningHit(hits.Get(), &first, &taken); hr != S_OK) return FAILED(hr) ? hr : S_OK;
  if (taken) {
    if (const HRESULT hr = visit(first, 0); FAILED(hr)) return hr;
  }
  // The rest in one call rather than one call for each hit.
  const IZLocateHits::HitVisitor each = [](void* context, LocateHit* hit, LONG index) -> HRESULT {
    return (*static_cast<Visit*>(context))(*hit, static_cast<int>(index));
  };
  return hits->VisitAcceptableHits(0, interfaceCount_, interfaces_, acceptMode_, each, &visit);
}

class SkSingleLocator : public SkLocator {};

// Walking by nesting level and members: FindHitAtLevel, CountHitsAtLevel and the member walks.
class SkMultiLocator : public SkLocator {};
