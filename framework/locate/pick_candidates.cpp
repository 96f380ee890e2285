// The pick selector's two lists: the candidates collected under a point,
// ordered so that the head is taken first and recent picks come before
// others, and the recent picks themselves, most recent first.
#include <algorithm>
#include <iterator>
#include <new>

#include "framework/locate/sk_pick_selector.h"

namespace {

// Accept mode of the pick's locates: only elements filed in a document.
constexpr int kPickAcceptMode = 2;

}  // namespace

// Without a callback every element passes, and userData_ is handed back to the callback unchanged.
bool SkPickSelector::Accepts(IUnknown* element) const { return accept_ == nullptr || accept_(userData_, element) != 0; }

// Moves the element to the front of the recent list, or adds it there, so no element is held
// twice. With a limit of 3 and A, B, C held, touching C gives C, A, B, and touching D then gives
// D, C, A. Returns 1 when nothing can be recorded, otherwise 0.
int SkPickSelector::TouchRecent(IUnknown* element) {
  if (recentLimit_ < 1 || element == nullptr) return 1;
  // Elements are compared by identity rather than by the pointer passed in, since one COM object
  // can be reached through several interface pointers.
  host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  if (!recent_.empty() && recent_.front().Get() == identity.Get()) return 0;
  recent_.remove_if([&](const host::ComPtr<IUnknown>& held) { return held.Get() == identity.Get(); });
  recent_.push_front(std::move(identity));
  while (recent_.size() > static_cast<std::size_t>(recentLimit_)) recent_.pop_back();
  return 0;
}

// Position 0 is the most recent element and -1 means not held. The return value only tells whether
// the arguments were usable, so callers must look at the position.
int SkPickSelector::FindRecent(IUnknown* element, int* position) const {
  if (element == nullptr || position == nullptr) return 1;
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  const auto found = std::find_if(recent_.begin(), recent_.end(),
                                  [&](const host::ComPtr<IUnknown>& held) { return held.Get() == identity.Get(); });
  *position = found == recent_.end() ? -1 : static_cast<int>(std::distance(recent_.begin(), found));
  return 0;
}

// Hands out up to n recent elements, newest first. The caller owns both the array and the
// reference held in each filled slot.
HRESULT SkPickSelector::GetRecentElements(int n, IUnknown*** elements, int* count) {
  if (elements == nullptr || count == nullptr) return E_POINTER;
  *elements = nullptr;
  *count = 0;
  if (n <= 0) return S_OK;
  // The trailing parentheses zero the array, so slots beyond *count are null when fewer than n
  // elements are held.
  IUnknown** array = new (std::nothrow) IUnknown*[static_cast<std::size_t>(n)]();
  if (array == nullptr) return E_FAIL;
  for (auto at = recent_.begin(); at != recent_.end() && *count < n; ++at) {
    IZGraphicObject* graphic = nullptr;
    if (FAILED(QueryInterfaceOf(at->Get(), &graphic))) break;
    array[(*count)++] = graphic;
  }
  *elements = array;
  return S_OK;
}

// Gives the place for a candidate with this key, or -1 when it would go last and the list is full.
// With keys 1, 4, -1, a key of 2 goes to position 1 and a key of 5 to position 2, ahead of the one
// that is not recent.
int SkPickSelector::FindCandidatePosition(int key) const {
  // Recent candidates in order of recency, the others after them in the
  // order they were found.
  const int end = candidates_.size() < candidateLimit_ ? static_cast<int>(candidates_.size()) : -1;
  if (key < 0) return end;
  int position = 0;
  for (const Candidate& candidate : candidates_) {
    if (candidate.key < 0 || candidate.key > key) return position;
    ++position;
  }
  return end;
}

// A position outside the list appends. Insertion comes before trimming, so in a full list a better
// ranked candidate pushes out the last one.
int SkPickSelector::InsertCandidate(IUnknown* element, int key, int position) {
  if (candidateLimit_ == 0 || element == nullptr) return 1;
  auto before = candidates_.end();
  if (position >= 0 && static_cast<std::size_t>(position) < candidates_.size()) {
    before = std::next(candidates_.begin(), position);
  }
  candidates_.insert(before, Candidate{host::IdentityOf(element), key});
  while (candidates_.size() > candidateLimit_) candidates_.pop_back();
  return 0;
}

// Locates at the point and adds the accepted hits to candidates_. The list is not emptied first,
// so callers clear it once they have used it.
HRESULT SkPickSelector::CollectCandidates(int x, int y) {
  candidateCount_ = 0;
  SkLocator& locator = ActiveLocator();
  if (const HRESULT hr = locator.LocateAtPoint(view_.Get(), kPickAcceptMode, x, y, aperture_); FAILED(hr)) return hr;
  unsigned topLevel = 0;
  if (const HRESULT hr = locator.CountHits(&topLevel); FAILED(hr)) return hr;
  // Member mode walks the hits at level 1, but only if something acceptable was hit at top level.
  const bool byMembers = memberMode_ != 0 && topLevel > 0;
  int next = 0;
  for (;;) {
    LocateHit hit{};
    const HRESULT hr = byMembers ? locator.FindHitAtLevel(1, next, &next, &hit) : locator.GetNextHit(next, &next, &hit);
    // E_FAIL is how both walks say that no hit is left, so it ends the collection normally.
    if (hr != S_OK) return hr == E_FAIL ? S_OK : hr;
    if (Accepts(hit.element)) {
      int key = -1;
      FindRecent(hit.element, &key);
      // The latest pick goes to the head without asking for room; if the list is full, its tail
      // drops out.
      if (key == 0) {
        InsertCandidate(hit.element, key, 0);
      } else if (const int position = FindCandidatePosition(key); position >= 0) {
        InsertCandidate(hit.element, key, position);
      }
    }
    ReleaseHitElement(&hit);
  }
}

// hitCount_ takes all acceptable top-level hits and candidateCount_ only those the callback
// accepts. CollectBarItems later sizes its buffer by hitCount_.
HRESULT SkPickSelector::CountTopLevelHits() {
  SkLocator& locator = singleLocator_;
  if (const HRESULT hr = locator.CountHits(&hitCount_); FAILED(hr)) return hr;
  candidateCount_ = hitCount_;
  if (accept_ == nullptr) return S_OK;
  candidateCount_ = 0;
  int next = 0;
  for (LocateHit hit{}; locator.GetNextHit(next, &next, &hit) == S_OK; ReleaseHitElement(&hit)) {
    if (Accepts(hit.element)) ++candidateCount_;
  }
  return S_OK;
}

// Counts the members, at any depth, of the first top-level hit. S_FALSE means that there was no
// such hit or no accepted member.
HRESULT SkPickSelector::CountMembersOfFirstHit() {
  SkLocator& locator = multiLocator_;
  LocateHit first{};
  int next = 0;
  if (locator.GetNextHit(0, &next, &first) != S_OK) return S_FALSE;
  unsigned members = 0;
  HRESULT hr = locator.CountMemberHits(&first, 0, &members);
  if (SUCCEEDED(hr) && members > 0) {
    hitCount_ = members;
    candidateCount_ = members;
    if (accept_ != nullptr) {
      std::vector<LocateHit> hits(members);
      unsigned taken = 0;
      int cursor = -1;
      hr = locator.GetMemberHits(&first, 0, members, hits.data(), &taken, &cursor, -1);
      // A failed walk has already released its hits, so a count of 0 keeps the loop below from
      // touching them.
      hitCount_ = SUCCEEDED(hr) ? taken : 0;
      candidateCount_ = 0;
      for (unsigned i = 0; i < hitCount_; ++i) {
        if (Accepts(hits[i].element)) ++candidateCount_;
        ReleaseHitElement(&hits[i]);
      }
    }
  }
  ReleaseHitElement(&first);
  if (FAILED(hr)) return hr;
  return candidateCount_ > 0 ? S_OK : S_FALSE;
}

HRESULT SkPickSelector::CountCandidatesAtPoint(IUnknown* view, int x, int y, unsigned* count) {
  if (count == nullptr) return E_POINTER;
  // While the bar is up, the standing count is returned and no new locate replaces the result
  // behind it.
  if (listShown_) {
    *count = candidateCount_;
    return S_OK;
  }
  candidateCount_ = 0;
  hitCount_ = 0;
  // A view given here serves this locate only; view_ stays as it is.
  IUnknown* at = view != nullptr ? view : view_.Get();
  SkLocator& locator = ActiveLocator();
  HRESULT hr = locator.LocateAtPoint(at, kPickAcceptMode, x, y, aperture_);
  if (SUCCEEDED(hr)) hr = memberMode_ ? CountMembersOfFirstHit() : CountTopLevelHits();
  *count = candidateCount_;
  return hr;
}
