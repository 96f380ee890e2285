// SkPickSelector: which of several elements under the cursor the user means.
// It highlights what a click would take, hands out the pick, and puts up the
// "Selection" bar when more candidates lie there than the command takes at
// once; a list of recent picks makes repeated picks prefer the user's last.
#pragma once

#include <list>
#include <vector>

#include "framework/display/display_elements.h"
#include "framework/locate/sk_locator.h"
#include "host/comkit/com_object.h"
#include "host/control/select_cntl.h"
#include "host/elements/iz_graphic_object.h"

// A pointer resting this long on the view (timer kPickPauseTimer of its
// window) counts the candidates under it, so that the click after offers
// the bar where several lie.
inline constexpr UINT_PTR kPickPauseTimer = 1;
inline constexpr UINT kPickPauseMilliseconds = 700;

// Nonzero when the command may highlight and pick the element now.
using PickAcceptCallback = int (*)(void* userData, IUnknown* element);

class SkPickSelector {
 public:
  struct Candidate {
    host::ComPtr<IUnknown> element;
    int key;  // place in the recent list when collected (0 most recent), -1 when not there
  };

  SkPickSelector();
  ~SkPickSelector();
  SkPickSelector(const SkPickSelector&) = delete;
  SkPickSelector& operator=(const SkPickSelector&) = delete;

  // The first call creates the bar on the view's window; E_FAIL when it cannot.
  HRESULT Setup(int recentLimit, int memberMode, int aperture, IUnknown* view, IUnknown* documentViews,
                IUnknown* clientContext, unsigned candidateLimit, void* userData, PickAcceptCallback accept);
  int SetMemberMode(int memberMode);
  int SetAperture(int pixels);
  int SetView(IUnknown* view);
  int SetDocumentViews(IUnknown* views);
  int SetCandidateLimit(unsigned limit);
  int SetClientContext(IUnknown* context);
  int SetRecentLimit(int limit);
  int SetAcceptableInterface(const IID* iid);
  int SetAcceptableInterfaces(const IID* const list[], int count);

  // Hover: highlights what a click at the point would take.
  HRESULT HighlightAtPoint(IUnknown* view, int x, int y);
  HRESULT CountCandidatesAtPoint(IUnknown* view, int x, int y, unsigned* count);
  // Click: the picked elements in an array the caller frees with delete[],
  // each counted; or *listShown = 1 when the bar went up instead.
  HRESULT PickAtPoint(IUnknown* view, int x, int y, int* listShown, IUnknown*** elements, int* count);
  // The user points at or chooses a bar button (1-based).
  HRESULT HighlightListItem(int index);
  HRESULT AcceptListItem(int index, IUnknown** element);
  HRESULT ClearHighlight();

  HRESULT AddHighlight(IUnknown* element);
  HRESULT RemoveHighlight(IUnknown* element);
  HRESULT CollectCandidates(int x, int y);
  int InsertCandidate(IUnknown* element, int key, int position);
  int FindCandidatePosition(int key) const;
  void ClearCandidates() { candidates_.clear(); }
  // 1 (nothing changes) for a null element or a recent limit below 1.
  int TouchRecent(IUnknown* element);
  int FindRecent(IUnknown* element, int* position) const;
  void ClearRecent() { recent_.clear(); }
  // The first n recent elements as IZGraphicObject pointers in an array the
  // caller frees with delete[].
  HRESULT GetRecentElements(int n, IUnknown*** elements, int* count);

  const std::list<Candidate>& candidates() const { return candidates_; }
  ZSelectCntl& bar() { return bar_; }
  int highlightedCount() const { return highlightedCount_; }
  bool listShown() const { return listShown_ != 0; }

 private:
  SkLocator& ActiveLocator();
  bool Accepts(IUnknown* element) const;
  // The candidates are the elements the last hover lit, in the order lit.
  bool ShowsHover(const std::list<Candidate>& candidates) const;
  HRESULT CountMembersOfFirstHit();
  HRESULT CountTopLevelHits();
  // The hits behind the last count, as bar items; the item that is the most recent pick is noted.
  HRESULT CollectBarItems(int* recentItem);
  HRESULT OpenBar(int x, int y, int* listShown);
  // Hands out the candidates of a collection that found nothing highlighted.
  HRESULT PickCollected(int x, int y, IUnknown*** elements, int* count);

  int lastX_ = 0;
  int lastY_ = 0;
  int recentLimit_ = 0;
  unsigned candidateLimit_ = 1;
  int aperture_ = 0;
  int highlightedCount_ = 0;
  int memberMode_ = 0;
  int listShown_ = 0;
  unsigned candidateCount_ = 0;
  unsigned hitCount_ = 0;
  ZHiliteElement highlight_;
  // What the last hover lit, by COM identity; emptied with the highlight.
  std::vector<host::ComPtr<IUnknown>> hover_;
  ZSelectCntl bar_;
  HWND frame_ = nullptr;
  host::ComPtr<IUnknown> view_;
  host::ComPtr<IUnknown> documentViews_;
  host::ComPtr<IUnknown> clientContext_;
  int created_ = 0;
  std::list<Candidate> candidates_;
  std::list<host::ComPtr<IUnknown>> recent_;  // COM identities, most recent first
  std::vector<host::ComPtr<IZGraphicObject>> items_;
  SkMultiLocator multiLocator_;
  SkSingleLocator singleLocator_;
  PickAcceptCallback accept_ = nullptr;
  void* userData_ = nullptr;
};
