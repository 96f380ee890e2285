// The locator's walks by nesting level and over the members of a hit. The
// host lists an element's members just before it, so members are found by
// walking backwards from their owner until a hit that is not nested deeper.
#include "framework/locate/sk_locator.h"

// Walks a locate result by nesting level and from an owner to its members. The member calls find
// the owner's index, read its level through OwnerLevel, then step backwards with ReadMember
// deciding at each index whether to take, skip or stop. Every call fetches the hit list from the
// last locate, so a locate must have succeeded first. Hits that are handed out keep their counted
// element, while rejected ones are released on the spot.
HRESULT SkLocator::FindHitAtLevel(int level, int startIndex, int* next, LocateHit* hit) {
  const host::ComPtr<IZLocateHits> hits = Hits();
  if (!hits || next == nullptr || hit == nullptr) return E_INVALIDARG;
  for (LONG index = startIndex > 0 ? startIndex : 0;; ++index) {
    const HRESULT hr = hits->GetHit(index, hit);
    // Reading past the last hit also ends up here, so E_FAIL is the normal sign that no further
    // hit matches. The element is nulled so that the caller has nothing to release.
    if (hr != S_OK) {
      hit->element = nullptr;
      return FAILED(hr) ? hr : E_FAIL;
    }
    if (hit->level == level && IsHitAcceptable(hit->element) == 0) {
      *next = index + 1;
      return S_OK;
    }
    ReleaseHitElement(hit);
  }
}

HRESULT SkLocator::CountHitsAtLevel(int level, unsigned* count) {
  const host::ComPtr<IZLocateHits> hits = Hits();
  if (!hits || count == nullptr) return E_INVALIDARG;
  *count = 0;
  LONG total = 0;
  if (const HRESULT hr = hits->GetCount(&total); FAILED(hr)) return hr;
  for (LONG index = 0; index < total; ++index) {
    LocateHit hit{};
    const HRESULT hr = hits->GetHit(index, &hit);
    // A list that ends before the announced total is no error; the count so far stands.
    if (hr != S_OK) return FAILED(hr) ? hr : S_OK;
    if (hit.level == level && IsHitAcceptable(hit.element) == 0) ++*count;
    ReleaseHitElement(&hit);
  }
  return S_OK;
}

HRESULT SkLocator::OwnerLevel(IZLocateHits* hits, int ownerIndex, LONG* level) {
  LocateHit owner{};
  // Any answer other than S_OK, the end of the list included, means that there is no owner at this
  // index.
  if (ownerIndex < 0 || hits->GetHit(ownerIndex, &owner) != S_OK) return E_INVALIDARG;
  *level = owner.level;
  ReleaseHitElement(&owner);
  return S_OK;
}

// One step of a member walk with three outcomes. With *more false the walk is over; with *more
// true and *taken false the hit was skipped and already released; with *taken true the caller owns
// the element. For levels 0, 2, 1, 0 and the owner at index 3, index 2 is taken, index 1 is taken
// unless directOnly is set, and index 0 ends the walk.
HRESULT SkLocator::ReadMember(IZLocateHits* hits, LONG index, LONG ownerLevel, int directOnly, LocateHit* hit,
                              bool* taken, bool* more) {
  *taken = false;
  *more = false;
  const HRESULT hr = hits->GetHit(index, hit);
  if (hr != S_OK) {
    hit->element = nullptr;
    return FAILED(hr) ? hr : S_OK;
  }
  if (hit->level <= ownerLevel) {
    ReleaseHitElement(hit);
    return S_OK;
  }
  *more = true;
  // A grandchild is passed over, not an end: earlier hits may still be direct members.
  const bool wanted = !directOnly || hit->level == ownerLevel + 1;
  *taken = wanted && IsHitAcceptable(hit->element) == 0;
  if (!*taken) ReleaseHitElement(hit);
  return S_OK;
}

HRESULT SkLocator::GetMemberHits(const LocateHit* owner, int directOnly, unsigned maxCount, LocateHit hits[],
                                 unsigned* count, int* cursor, int startIndex) {
  int ownerIndex = -1;
  if (const HRESULT hr = GetHitIndex(owner, &ownerIndex); FAILED(hr)) return hr;
  return GetMemberHitsAt(ownerIndex, directOnly, maxCount, hits, count, cursor, startIndex);
}

// Fills hits from the nearest member backwards and leaves *cursor at the next index to read. With
// the owner at 5, a startIndex of 3 begins at 3, while -1 or 5 begins at 4. Finding no member
// gives E_FAIL, unlike CountMemberHitsAt, which answers S_OK with 0.
HRESULT SkLocator::GetMemberHitsAt(int ownerIndex, int directOnly, unsigned maxCount, LocateHit hits[],
                                   unsigned* count, int* cursor, int startIndex) {
  const host::ComPtr<IZLocateHits> list = Hits();
  if (!list || hits == nullptr || count == nullptr || cursor == nullptr) return E_INVALIDARG;
  *count = 0;
  LONG ownerLevel = 0;
  if (const HRESULT hr = OwnerLevel(list.Get(), ownerIndex, &ownerLevel); FAILED(hr)) return hr;
  *cursor = startIndex >= 0 && startIndex < ownerIndex ? startIndex : ownerIndex - 1;
  while (*count < maxCount && *cursor >= 0) {
    bool taken = false;
    bool more = false;
    const HRESULT hr = ReadMember(list.Get(), *cursor, ownerLevel, directOnly, &hits[*count], &taken, &more);
    if (FAILED(hr)) {
      while (*count > 0) ReleaseHitElement(&hits[--*count]);
      return hr;
    }
    if (!more) break;
    // A skipped hit leaves the count alone, so the next read reuses the same slot.
    if (taken) ++*count;
    --*cursor;
  }
  return *count > 0 ? S_OK : E_FAIL;
}

HRESULT SkLocator::CountMemberHits(const LocateHit* owner, int directOnly, unsigned* count) {
  int ownerIndex = -1;
  if (const HRESULT hr = GetHitIndex(owner, &ownerIndex); FAILED(hr)) return hr;
  return CountMemberHitsAt(ownerIndex, directOnly, count);
}

HRESULT SkLocator::CountMemberHitsAt(int ownerIndex, int directOnly, unsigned* count) {
  const host::ComPtr<IZLocateHits> list = Hits();
  if (!list || count == nullptr) return E_INVALIDARG;
  *count = 0;
  LONG ownerLevel = 0;
  if (const HRESULT hr = OwnerLevel(list.Get(), ownerIndex, &ownerLevel); FAILED(hr)) return hr;
  for (LONG index = ownerIndex - 1; index >= 0; --index) {
    LocateHit hit{};
    bool taken = false;
    bool more = false;
    if (const HRESULT hr = ReadMember(list.Get(), index, ownerLevel, directOnly, &hit, &taken, &more); FAILED(hr)) {
      return hr;
    }
    if (!more) break;
    // ReadMember has released the hits it did not take, so only a taken one is released here.
    if (taken) {
      ++*count;
      ReleaseHitElement(&hit);
    }
  }
  return S_OK;
}
