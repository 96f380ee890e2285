// The pick selector's setup, hover, click and candidate bar; its candidate
// and recent lists and the counts are in pick_candidates.cpp.
#include "framework/locate/sk_pick_selector.h"

#include "host/framekit/ribbon_bar.h"
#include "host/zengine/iz_view.h"

namespace {

// Shows on hover what a click would pick, and on the click hands those elements out or opens a
// floating bar to choose from. HighlightAtPoint collects candidates, lights them and puts them at
// the front of the recent list, from which PickAtPoint then takes them. If more candidates were
// counted than candidateLimit_ allows, the bar opens instead with items read from the active
// locator's last result. From then on listShown_ holds off hovering and new counts until
// AcceptListItem closes the bar.
constexpr DWORD kSelectBarStyle = 0x50000030;
constexpr UINT kSelectBarId = 59442;
constexpr const char* kSelectBarTitle = "Selection";

// Null stands for any failure: the object is no IZView, or it gives no window.
HWND WindowOfView(IUnknown* view) {
  const host::ComPtr<IZView> asView = host::QueryPtr<IZView>(view);
  HWND window = nullptr;
  if (!asView || FAILED(asView->GetWindow(&window))) return nullptr;
  return window;
}

}  // namespace

SkPickSelector::SkPickSelector() = default;

SkPickSelector::~SkPickSelector() {
  ClearCandidates();
  ClearRecent();
  ClearHighlight();
  items_.clear();
}

HRESULT SkPickSelector::Setup(int recentLimit, int memberMode, int aperture, IUnknown* view, IUnknown* documentViews,
                              IUnknown* clientContext, unsigned candidateLimit, void* userData,
                              PickAcceptCallback accept) {
  // The bar is created once; later calls only renew the settings. If creation fails, no setting
  // has been touched and a further call tries again.
  if (!created_) {
    frame_ = GetMainFrameWindow();
    if (!bar_.Create(kSelectBarStyle, frame_, WindowOfView(view), kSelectBarId)) return E_FAIL;
    created_ = 1;
    SetWindowText(bar_.GetSafeHwnd(), kSelectBarTitle);
    bar_.EnableDocking(kBarAlignTop | kBarAlignBottom);
  }
  recentLimit_ = recentLimit;
  memberMode_ = memberMode;
  // A negative aperture keeps the current one.
  if (aperture >= 0) aperture_ = aperture;
  SetView(view);
  candidateLimit_ = candidateLimit;
  accept_ = accept;
  userData_ = userData;
  documentViews_ = host::ComPtr<IUnknown>::Share(documentViews);
  clientContext_ = host::ComPtr<IUnknown>::Share(clientContext);
  return S_OK;
}

int SkPickSelector::SetMemberMode(int memberMode) {
  memberMode_ = memberMode;
  return 0;
}

int SkPickSelector::SetAperture(int pixels) {
  aperture_ = pixels;
  return 0;
}

int SkPickSelector::SetView(IUnknown* view) {
  // Null is ignored, so the last real view stays in use.
  if (view != nullptr && view != view_.Get()) view_ = host::ComPtr<IUnknown>::Share(view);
  return 0;
}

int SkPickSelector::SetDocumentViews(IUnknown* views) {
  documentViews_ = host::ComPtr<IUnknown>::Share(views);
  return 0;
}

int SkPickSelector::SetCandidateLimit(unsigned limit) {
  candidateLimit_ = limit;
  return 0;
}

int SkPickSelector::SetClientContext(IUnknown* context) {
  clientContext_ = host::ComPtr<IUnknown>::Share(context);
  return 0;
}

int SkPickSelector::SetRecentLimit(int limit) {
  // The list is not shortened here; a lower limit takes effect when TouchRecent next adds or moves
  // an element.
  recentLimit_ = limit;
  return 0;
}

// Each mode has its own locator, with its own filter and last result. A filter set in one mode
// does not apply in the other, so the member mode has to be chosen before the filter.
SkLocator& SkPickSelector::ActiveLocator() {
  if (memberMode_) return multiLocator_;
  return singleLocator_;
}

int SkPickSelector::SetAcceptableInterface(const IID* iid) { return ActiveLocator().SetAcceptableInterface(iid); }

int SkPickSelector::SetAcceptableInterfaces(const IID* const list[], int count) {
  return ActiveLocator().SetAcceptableInterfaces(list, count);
}

HRESULT SkPickSelector::AddHighlight(IUnknown* element) {
  // Attached on each call because SetView may have changed the view since the last one.
  if (view_) highlight_.Attach(view_.Get(), 1);
  const HRESULT hr = highlight_.AddElement(element, 1);
  if (SUCCEEDED(hr) && element != nullptr) ++highlightedCount_;
  return hr;
}

HRESULT SkPickSelector::RemoveHighlight(IUnknown* element) {
  // hover_ no longer matches what is lit, so it is dropped and ShowsHover cannot compare against a
  // stale list.
  hover_.clear();
  const HRESULT hr = highlight_.RemoveElement(element, 1);
  if (SUCCEEDED(hr) && highlightedCount_ > 0) --highlightedCount_;
  return hr;
}

// Tells whether exactly these candidates are already lit. hover_ was filled from the back of the
// candidates, so candidates A, B are compared as B, A. The count must match too, which catches
// elements highlighted or removed outside hovering.
bool SkPickSelector::ShowsHover(const std::list<Candidate>& candidates) const {
  if (hover_.size() != candidates.size() || highlightedCount_ != static_cast<int>(hover_.size())) return false;
  auto shown = hover_.begin();
  for (auto at = candidates.rbegin(); at != candidates.rend(); ++at, ++shown) {
    if (host::IdentityOf(at->element.Get()).Get() != shown->Get()) return false;
  }
  return true;
}

HRESULT SkPickSelector::ClearHighlight() {
  hover_.clear();
  const HRESULT hr = highlight_.RemoveAllElements(1);
  highlightedCount_ = 0;
  return hr;
}

HRESULT SkPickSelector::HighlightAtPoint(IUnknown* view, int x, int y) {
  // Repeated mouse messages at one position cost no new locate, and hovering is off while the bar
  // is up.
  if ((x == lastX_ && y == lastY_) || listShown_) return S_OK;
  lastX_ = x;
  lastY_ = y;
  SetView(view);
  HRESULT hr = CollectCandidates(x, y);
  if (SUCCEEDED(hr) && ShowsHover(candidates_)) {
    // The same elements stay lit: redrawing them would only cost the repaint.
    for (auto at = candidates_.rbegin(); at != candidates_.rend(); ++at) TouchRecent(at->element.Get());
  } else if (SUCCEEDED(hr)) {
    ClearHighlight();
    // From the back, so the head candidate ends as the most recent element.
    for (auto at = candidates_.rbegin(); at != candidates_.rend() && SUCCEEDED(hr); ++at) {
      // PickAtPoint returns the first highlightedCount_ recent elements, so whatever is lit has to
      // be put at the front of that list.
      TouchRecent(at->element.Get());
      hr = AddHighlight(at->element.Get());
      if (SUCCEEDED(hr)) hover_.push_back(host::IdentityOf(at->element.Get()));
    }
  }
  // Needed after a failure as well, since CollectCandidates adds to whatever the list still holds.
  ClearCandidates();
  return hr;
}

// Reads the hits of the last locate again and keeps the accepted ones as bar items. hitCount_ must
// still be the count taken for that result, because it sizes the buffer.
HRESULT SkPickSelector::CollectBarItems(int* recentItem) {
  items_.clear();
  *recentItem = -1;
  std::vector<LocateHit> hits(hitCount_);
  unsigned taken = 0;
  HRESULT hr = E_FAIL;
  if (memberMode_) {
    LocateHit first{};
    int next = 0;
    hr = multiLocator_.GetNextHit(0, &next, &first);
    if (hr == S_OK) {
      int cursor = -1;
      // The 0 takes members at any depth and the -1 starts just before the owner, as in the count
      // that set hitCount_.
      hr = multiLocator_.GetMemberHits(&first, 0, hitCount_, hits.data(), &taken, &cursor, -1);
      ReleaseHitElement(&first);
    }
  } else {
    int next = 0;
    hr = singleLocator_.GetHits(hitCount_, hits.data(), &taken, &next, 0);
  }
  if (FAILED(hr)) return hr;
  IUnknown* mostRecent = recent_.empty() ? nullptr : recent_.front().Get();
  for (unsigned i = 0; i < taken; ++i) {
    IZGraphicObject* graphic = nullptr;
    if (Accepts(hits[i].element) && SUCCEEDED(QueryInterfaceOf(hits[i].element, &graphic))) {
      // The size before the push is the zero-based index this item is about to get. If the latest
      // pick is not among the items, *recentItem stays -1.
      if (host::IdentityOf(hits[i].element).Get() == mostRecent) *recentItem = static_cast<int>(items_.size());
      // The item takes over the reference from the query; the hit's own reference is released
      // separately below.
      items_.push_back(host::ComPtr<IZGraphicObject>::Adopt(graphic));
    }
    ReleaseHitElement(&hits[i]);
  }
  return S_OK;
}

HRESULT SkPickSelector::OpenBar(int x, int y, int* listShown) {
  const HWND window = WindowOfView(view_.Get());
  RECT place{};
  if (window == nullptr || !GetWindowRect(window, &place)) return E_FAIL;
  int recentItem = -1;
  if (const HRESULT hr = CollectBarItems(&recentItem); FAILED(hr)) return hr;
  // With nothing to offer, the bar stays closed and listShown_ stays 0.
  if (items_.empty()) return S_FALSE;
  bar_.SetButtonCount(static_cast<int>(items_.size()));
  // x and y count from the window's top left corner. With the window at 100 and x 20, the bar
  // floats at 120 on the screen.
  bar_.FloatAt(POINT{place.left + x, place.top + y}, kBarAlignTop);
  *listShown = 1;
  listShown_ = 1;
  bar_.SetCurSel(recentItem);
  return S_OK;
}

// Serves a click with nothing lit: the candidates are collected now and touched from the back, so
// the first found recent elements are the ones under the point.
HRESULT SkPickSelector::PickCollected(int x, int y, IUnknown*** elements, int* count) {
  if (const HRESULT hr = CollectCandidates(x, y); FAILED(hr)) {
    ClearCandidates();
    return hr;
  }
  const int found = static_cast<int>(candidates_.size());
  for (auto at = candidates_.rbegin(); at != candidates_.rend(); ++at) TouchRecent(at->element.Get());
  ClearCandidates();
  return found > 0 ? GetRecentElements(found, elements, count) : S_OK;
}

// The view argument is not used; the pick works on view_. The outcome is either *listShown set or
// an array the caller owns, and both stay empty if nothing was hit.
HRESULT SkPickSelector::PickAtPoint(IUnknown*, int x, int y, int* listShown, IUnknown*** elements, int* count) {
  if (listShown == nullptr || elements == nullptr || count == nullptr) return E_POINTER;
  *listShown = 0;
  *elements = nullptr;
  *count = 0;
  HRESULT hr = S_OK;
  if (listShown_) {
    *listShown = 1;
  } else if (highlightedCount_ > 0) {
    // With a limit of 3, a count of 5 opens the bar, while a count of 3 hands out the lit
    // elements.
    hr = candidateCount_ > candidateLimit_ ? OpenBar(x, y, listShown)
                                           : GetRecentElements(highlightedCount_, elements, count);
  } else {
    hr = PickCollected(x, y, elements, count);
  }
  // The highlight goes after every kind of pick, but a failed pick is reported ahead of a failed
  // clearing.
  const HRESULT cleared = ClearHighlight();
  return FAILED(hr) ? hr : cleared;
}

HRESULT SkPickSelector::HighlightListItem(int index) {
  // Item numbers start at 1, so 0 is refused and item 1 is items_[0].
  if (index < 1 || static_cast<std::size_t>(index) > items_.size()) return E_INVALIDARG;
  // Only the item pointed at before is highlighted while the bar is up.
  ClearHighlight();
  IUnknown* element = items_[static_cast<std::size_t>(index) - 1].Get();
  TouchRecent(element);
  return AddHighlight(element);
}

// Hands over the chosen item and closes the bar. An index out of range closes it as well, with
// E_INVALIDARG and no element; only a null out pointer leaves it open.
HRESULT SkPickSelector::AcceptListItem(int index, IUnknown** element) {
  if (element == nullptr) return E_POINTER;
  *element = nullptr;
  HRESULT hr = E_INVALIDARG;
  if (index >= 1 && static_cast<std::size_t>(index) <= items_.size()) {
    // Detaching passes the item's reference to the caller, so clearing items_ below does not
    // release it.
    IZGraphicObject* chosen = items_[static_cast<std::size_t>(index) - 1].Detach();
    // The choice is the user's latest pick, preferred at the next pick here.
    TouchRecent(chosen);
    *element = chosen;
    hr = S_OK;
  }
  // Lets hovering and counting run again.
  listShown_ = 0;
  items_.clear();
  bar_.Hide();
  return hr;
}
