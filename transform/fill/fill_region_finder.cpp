// The region finder: search squares growing around the point, walks from
// the nearest curve around the region, and the search for its holes.
#include "transform/fill/fill_region_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "framework/document/document_helpers.h"
#include "framework/locate/sk_locator.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/curve_area.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_loops.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/iz_key_point.h"
#include "host/elements/iz_transformable.h"
#include "host/vecmath/tolerance.h"
#include "host/zengine/iz_view.h"
#include "platform/win32/gdi.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window.h"

namespace {

// Finds the closed region around a point and the holes in it. FindRegion searches growing squares,
// and LoopFrom traces a loop from each nearby curve until one surrounds the point; loops that do
// not are kept in islands_, since they may turn out to be holes. FindInnerLoops then tests those
// islands and traces the curves left inside the region. Candidates and their crossings are worked
// out on demand and cached in candidates_, which owns them, so the raw FillCandidate pointers
// passed around stay good while the finder lives. usedElements_ keeps a curve from starting a
// second trace, and deadBranches_ keeps walks out of known dead ends.
constexpr int kApertureStep = 100;
// A walk that has not closed after this many steps never will.
constexpr int kMaxSteps = 100000;

double Wrapped(double value, double period) {
  // fmod keeps the sign of its first argument, so a negative result is lifted by one period: -30
  // with a period of 100 becomes 70.
  double wrapped = std::fmod(value, period);
  if (wrapped < 0.0) wrapped += period;
  return wrapped;
}

// A small step along the parameter, to read tangents just off a corner.
double ParamNudge(double low, double high) { return 1e-9 * std::max(1.0, high - low); }

}  // namespace

FillLoop::~FillLoop() {
  // Gives back the references that BuildLoop and SingleCurveLoop added, one for each entry, so an
  // element that supplied several curves is released as many times.
  for (IUnknown* element : elements) element->Release();
  FreeTypedCurve2dList(&curves);
}

SkFillRegionFinder::FillCandidate::~FillCandidate() {
  if (curve.curve != nullptr) FreeTypedCurve2dPointer(&curve);
}

SkFillRegionFinder::~SkFillRegionFinder() = default;

double SkFillRegionFinder::LoopTolerance() { return 100.0 * GetDistanceTolerance(); }

HRESULT SkFillRegionFinder::FindRegion(IUnknown* view, IZViewGraphics* coordinates, int x, int y, int* found,
                                       FillLoops* loops) {
  if (view == nullptr || coordinates == nullptr || found == nullptr || loops == nullptr) return E_POINTER;
  *found = 0;
  loops->clear();
  view_ = host::ComPtr<IUnknown>::Share(view);
  coordinates_ = coordinates;
  pixel_ = ViewPoint{x, y};
  if (const HRESULT hr = ConvertViewToWorld(coordinates, &pixel_, &point_); FAILED(hr)) return hr;
  HWND window = nullptr;
  const host::ComPtr<IZView> asView = host::QueryPtr<IZView>(view);
  if (!asView || FAILED(asView->GetWindow(&window)) || window == nullptr || !GetClientRect(window, &client_)) {
    return E_FAIL;
  }
  // Each pass widens the square by 100 pixels until a loop is found or the view is covered. With
  // the point at (400, 300) in an 800 by 600 view, the eighth pass has a half width of 401,
  // reaches past all four sides and is the last.
  for (int aperture = kApertureStep;; aperture += kApertureStep) {
    bool coversView = false;
    const RECT square = SearchSquare(aperture, &coversView);
    std::vector<FillCandidate*> located;
    if (const HRESULT hr = Locate(nullptr, &square, &located); FAILED(hr)) return hr;
    for (FillCandidate* start : OrderByDistance(located)) {
      // OrderByDistance has already left out used elements, but a loop traced earlier in this same
      // pass may have marked more of them since.
      if (usedElements_.contains(start->element.Get())) continue;
      std::unique_ptr<FillLoop> loop;
      if (const HRESULT hr = LoopFrom(start, &loop); FAILED(hr)) return hr;
      usedElements_.insert(start->element.Get());
      if (!loop) continue;
      bool inside = false;
      const TypedCurve2d asCurve{&loop->curves, kCurveKindList};
      if (const HRESULT hr = Surrounds(asCurve, &inside); FAILED(hr)) return hr;
      if (inside) {
        loops->push_back(std::move(loop));
        if (const HRESULT hr = FindInnerLoops(loops); FAILED(hr)) return hr;
        *found = 1;
        return S_OK;
      }
      // The loop misses the point, so tracing it again from another of its curves would gain
      // nothing. Its elements may still be walked through as part of other loops; they only start
      // none.
      for (IUnknown* element : loop->elements) usedElements_.insert(element);
      islands_.push_back(std::move(loop));
    }
    if (coversView) {
      // Nothing to fill in an empty view is no mistake of the user's.
      if (locatedAny_) MessageBeep(0xFFFFFFFF);
      return S_OK;
    }
  }
}

RECT SkFillRegionFinder::SearchSquare(int aperture, bool* covers) const {
  const int half = aperture / 2 + 1;
  RECT square{pixel_.x - half, pixel_.y - half, pixel_.x + half, pixel_.y + half};
  // Tested before the square is cut down to the view, because afterwards no side could lie outside
  // it. One side still within the view means that a larger square can find more.
  const bool clipped = square.left < client_.left && square.top < client_.top && square.right > client_.right &&
                       square.bottom > client_.bottom;
  square.left = std::max(square.left, client_.left);
  square.top = std::max(square.top, client_.top);
  square.right = std::min(square.right, client_.right);
  square.bottom = std::min(square.bottom, client_.bottom);
  *covers = clipped;
  return square;
}

RECT SkFillRegionFinder::PixelsOf(const Range2d& range) const {
  // The low world corner need not become the upper left pixel, since y may run the other way in
  // the view, so both corners are converted and then sorted.
  const Point2d corners[2] = {range.low, range.high};
  ViewPoint ends[2]{};
  for (int i = 0; i < 2; ++i) ConvertWorldToView(coordinates_, &corners[i], &ends[i]);
  // Widened by a pixel so that curves meeting at the extent's edge are found.
  return RECT{std::min(ends[0].x, ends[1].x) - 1, std::min(ends[0].y, ends[1].y) - 1,
              std::max(ends[0].x, ends[1].x) + 1, std::max(ends[0].y, ends[1].y) + 1};
}

// Takes either a world extent or a pixel rectangle; the rectangle is read only when world is null.
// Results are appended to found and remain owned by candidates_.
HRESULT SkFillRegionFinder::Locate(const Range2d* world, const RECT* pixels, std::vector<FillCandidate*>* found) {
  // An extent is not clipped to the view: a curve running past the view
  // may still bound the region.
  const RECT area = world != nullptr ? PixelsOf(*world) : *pixels;
  SkSingleLocator locator;
  locator.SetAcceptableInterface(&IZTransformable::iid);
  if (const HRESULT hr = locator.LocateInRectangle(view_.Get(), 2, area.left, area.top, area.right, area.bottom);
      FAILED(hr)) {
    return hr;
  }
  int next = 0;
  for (LocateHit hit{}; locator.GetNextHit(next, &next, &hit) == S_OK; ReleaseHitElement(&hit)) {
    // Set for every hit, even one that yields no candidate, so the beep in FindRegion depends on
    // whether anything at all was located.
    locatedAny_ = true;
    FillCandidate* candidate = nullptr;
    if (const HRESULT hr = CandidateOf(hit.element, &candidate); FAILED(hr)) {
      // Returning from here skips the loop's own release step, so the hit has to be released by
      // hand.
      ReleaseHitElement(&hit);
      return hr;
    }
    if (candidate != nullptr) found->push_back(candidate);
  }
  return S_OK;
}

HRESULT SkFillRegionFinder::CandidateOf(IUnknown* element, FillCandidate** candidate) {
  // COM promises one IUnknown pointer per object, whichever interface is asked for it. That makes
  // it the only pointer fit as a key here and in usedElements_ and deadBranches_.
  const host::ComPtr<IUnknown> identity = host::QueryPtr<IUnknown>(element);
  if (!identity) return E_NOINTERFACE;
  if (const auto known = candidates_.find(identity.Get()); known != candidates_.end()) {
    *candidate = known->second.get();
    return S_OK;
  }
  // An element without one curve of a kind the walk follows is skipped, for good.
  std::unique_ptr<FillCandidate>& slot = candidates_[identity.Get()];
  *candidate = nullptr;
  const host::ComPtr<IZKeyPoint> keyPoint = host::QueryPtr<IZKeyPoint>(element);
  if (!keyPoint) return S_OK;
  LONG count = 0;
  TypedCurve2d* curves = nullptr;
  if (FAILED(keyPoint->GetTypedCurves(&count, &curves, 1, 0))) return S_OK;
  const int kind = count == 1 ? curves[0].kind & 0xFF : 0;
  const bool followed =
      kind == kCurveKindLine || kind == kCurveKindEllipse || kind == kCurveKindArc || kind == kCurveKindBox ||
      kind == kCurveKindBspline;
  auto made = std::make_unique<FillCandidate>();
  made->element = identity;
  if (followed) {
    made->curve = curves[0];
    // The candidate has taken over the curve, so the array must let go of it before it is freed;
    // otherwise the same curve would have two owners.
    curves[0].curve = nullptr;
  }
  FreeCurveArray(static_cast<int>(count), curves);
  int closed = 0;
  if (!followed || GetRangeTypedCurve2d(&made->curve, &made->range) != kCurveOk ||
      GetParameterRangeTypedCurve2d(&made->curve, &made->low, &made->high) != kCurveOk ||
      IsClosedTypedCurve2d(&made->curve, &closed) != kCurveOk) {
    // The slot stays null in the map, so later lookups find the element and skip it without
    // reading its curves again. The unfinished candidate frees its curve as it goes out of scope.
    return S_OK;
  }
  made->closed = closed != 0;
  slot = std::move(made);
  *candidate = slot.get();
  return S_OK;
}

// Lists the meetings of one curve with everything located in its extent, which may reach well
// beyond the current search square. Only this candidate's list is filled; the other curve gets its
// own when the walk reaches it. The result is kept, so a repeated call costs nothing.
HRESULT SkFillRegionFinder::FindCrossings(FillCandidate* candidate) {
  if (candidate->crossingsKnown) return S_OK;
  std::vector<FillCandidate*> neighbours;
  if (const HRESULT hr = Locate(&candidate->range, nullptr, &neighbours); FAILED(hr)) return hr;
  Point2d ends[2]{};
  GetTypedCurve2dEndPoints(&candidate->curve, &ends[0], &ends[1]);
  for (FillCandidate* other : neighbours) {
    if (other == candidate) continue;
    std::vector<CurveIntersection2d> meetings;
    int overlap = 0;
    if (FindCurveIntersections2d(&candidate->curve, &other->curve, &meetings, &overlap) != kCurveOk) return E_FAIL;
    Point2d otherEnds[2]{};
    GetTypedCurve2dEndPoints(&other->curve, &otherEnds[0], &otherEnds[1]);
    for (const CurveIntersection2d& meeting : meetings) {
      // A closed curve has no ends. The test keeps smooth joins: an arc that runs tangentially
      // into the end of a line is parallel to it there, yet the walk must be able to pass from one
      // to the other. A line that touches a circle midway is dropped.
      const auto isEnd = [&](const Point2d pair[2], bool closed) {
        return !closed && (IsEqualPoint2d(meeting.point, pair[0]) || IsEqualPoint2d(meeting.point, pair[1]));
      };
      Vector2d here{};
      Vector2d there{};
      GetTangentOnTypedCurve2d(&candidate->curve, meeting.paramA, &here);
      GetTangentOnTypedCurve2d(&other->curve, meeting.paramB, &there);
      // Curves that only touch there do not cross.
      if (IsParallelVector2d(here, there) && !isEnd(ends, candidate->closed) && !isEnd(otherEnds, other->closed)) {
        continue;
      }
      candidate->crossings.push_back(Crossing{meeting.point, meeting.paramA, other, meeting.paramB});
    }
  }
  candidate->crossingsKnown = true;
  return S_OK;
}

// Measures how far each crossing lies ahead in the walking direction and returns the nearest. On a
// closed curve with parameters 0 to 10, starting at 8, a crossing at 1 lies 3 ahead going forwards
// and 7 ahead going backwards. The pointer leads into the candidate's own list and holds only
// while that list is unchanged.
const SkFillRegionFinder::Crossing* SkFillRegionFinder::NextCrossingAlong(const LoopPiece& piece) const {
  const FillCandidate& on = *piece.candidate;
  const double period = on.high - on.low;
  const Crossing* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const Crossing& crossing : on.crossings) {
    double distance = piece.reversed ? piece.startParam - crossing.param : crossing.param - piece.startParam;
    const bool atStart = IsEqualPoint2d(crossing.point, piece.start);
    if (on.closed) {
      // Round a closed curve the start itself is met again last.
      distance = atStart ? period : Wrapped(distance, period);
    } else if (atStart || distance <= 0.0) {
      // On an open curve, a crossing at the start or behind it can never be reached in this
      // direction.
      continue;
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &crossing;
    }
  }
  return best;
}

std::vector<SkFillRegionFinder::Branch> SkFillRegionFinder::BranchesAt(const LoopPiece& incoming, Point2d at) const {
  const FillCandidate& from = *incoming.candidate;
  // The arriving direction is read slightly before the crossing, which lies at a higher parameter
  // when the walk runs backwards. The clamp keeps the probe on the curve.
  const double back = incoming.reversed ? 1.0 : -1.0;
  Vector2d arriving{};
  GetTangentOnTypedCurve2d(&from.curve,
                           std::clamp(incoming.endParam + back * ParamNudge(from.low, from.high), from.low, from.high),
                           &arriving);
  // Tangents point along rising parameters, so they are turned round for a walk that runs the
  // other way; the same holds for the leaving direction below.
  if (incoming.reversed) arriving = -1.0 * arriving;
  std::vector<Branch> branches;
  const auto offer = [&](FillCandidate* candidate, double param, bool reversed) {
    const double ahead = reversed ? -1.0 : 1.0;
    double probe = param + ahead * ParamNudge(candidate->low, candidate->high);
    if (!candidate->closed && (probe < candidate->low || probe > candidate->high)) return;  // the curve ends here
    // On a closed curve the probe may step over the seam: just past high it continues just after
    // low.
    if (candidate->closed) probe = candidate->low + Wrapped(probe - candidate->low, candidate->high - candidate->low);
    Vector2d leaving{};
    GetTangentOnTypedCurve2d(&candidate->curve, probe, &leaving);
    if (reversed) leaving = -1.0 * leaving;
    // Straight back the way the walk came is no way on.
    if (IsParallelVector2d(arriving, leaving) && DotVector2d(arriving, leaving) < 0.0) return;
    Branch branch{candidate, param, reversed, 0.0};
    GetTurnAngle2d(arriving, leaving, &branch.angle);
    if (!IsDeadBranch(branch, at)) branches.push_back(branch);
  };
  // Straight on along the same curve comes first, so that it wins a tie.
  offer(incoming.candidate, incoming.endParam, incoming.reversed);
  std::vector<const FillCandidate*> seen;
  for (const Crossing& crossing : from.crossings) {
    if (!IsEqualPoint2d(crossing.point, at)) continue;
    // Both directions of a curve are offered at once, so a second listing of it at this point
    // would only repeat them.
    if (std::find(seen.begin(), seen.end(), crossing.other) != seen.end()) continue;
    seen.push_back(crossing.other);
    offer(crossing.other, crossing.otherParam, false);
    offer(crossing.other, crossing.otherParam, true);
  }
  const bool left = branchRule_ == 1;
  // The larger angle is the sharper left turn. For angles of 1, 0 and -1, rule 1 tries them in
  // that order and rule 2 in reverse. The stable sort keeps the order of the offers among equal
  // angles.
  std::stable_sort(branches.begin(), branches.end(),
                   [left](const Branch& a, const Branch& b) { return left ? a.angle > b.angle : a.angle < b.angle; });
  return branches;
}

namespace {

// Points equal within the tolerance share a key.
std::pair<double, double> PointKey(Point2d point) {
  // Rounding to a grid lets slightly different results for one crossing match in the set: with a
  // tolerance of 0.01, both 3.004 and 2.998 become 300.
  const double grid = GetDistanceTolerance();
  return {std::round(point.x / grid), std::round(point.y / grid)};
}

}  // namespace

bool SkFillRegionFinder::IsDeadBranch(const Branch& branch, Point2d at) const {
  return deadBranches_.contains({{branch.candidate->element.Get(), branch.reversed}, PointKey(at)});
}

// Keyed by the piece's start, which is the crossing where BranchesAt and backUp would choose it
// again. The marks outlast the trace, so walks from later starts pass over the same dead ends.
void SkFillRegionFinder::MarkDead(const LoopPiece& piece) {
  deadBranches_.insert({{piece.candidate->element.Get(), piece.reversed}, PointKey(piece.start)});
}

// Walks depth first: at each crossing it takes the best way on, and after a dead end it returns to
// the last crossing with a way untried. S_OK with kNothing means that no loop was found, including
// when the step limit runs out.
HRESULT SkFillRegionFinder::TraceLoop(FillCandidate* start, TraceResult* result, std::vector<LoopPiece>* loop) {
  *result = TraceResult::kNothing;
  if (const HRESULT hr = FindCrossings(start); FAILED(hr)) return hr;
  if (start->crossings.empty()) {
    // Alone, or only touched by others: a closed curve is a loop by itself.
    if (start->closed) *result = TraceResult::kClosedElement;
    return S_OK;
  }
  // The walk begins at the place on the curve that belongs to the clicked point, usually between
  // crossings, so the first piece is a partial one.
  LoopPiece current{start, {}, 0.0, false};
  if (GetParameterOnTypedCurve2d(&start->curve, point_, &current.startParam) != kCurveOk ||
      EvaluateTypedCurve2d(&start->curve, current.startParam, &current.start) != kCurveOk) {
    return E_FAIL;
  }
  Vector2d tangent{};
  GetTangentOnTypedCurve2d(&start->curve, current.startParam, &tangent);
  // The point's side of the curve: keep it on that side at every crossing.
  branchRule_ = CrossVector2d(tangent, point_ - current.start) >= 0.0 ? 1 : 2;
  // Nothing lies ahead, so the walk sets off the other way. Left and right change places with the
  // direction, and 3 minus the rule swaps 1 and 2, which keeps the point on the same side.
  if (NextCrossingAlong(current) == nullptr) {
    current.reversed = true;
    branchRule_ = 3 - branchRule_;
  }
  std::vector<LoopPiece> chain;
  std::vector<LoopJunction> junctions;  // junctions[i]: the untried ways on from chain[i]'s end
  // After a dead end: the next untried way on from the last junction, else
  // that junction's piece is a dead end too. False when nothing is left.
  const auto backUp = [&]() {
    // chain and junctions grow and shrink together, so the last junction always belongs to the end
    // of the last piece.
    while (!chain.empty()) {
      std::vector<Branch>& remaining = junctions.back().remaining;
      while (!remaining.empty()) {
        const Branch next = remaining.front();
        remaining.erase(remaining.begin());
        // The way may have been marked dead since this junction's list was made, so it is checked
        // again.
        if (IsDeadBranch(next, chain.back().end)) continue;
        current = LoopPiece{next.candidate, chain.back().end, next.param, next.reversed};
        return true;
      }
      junctions.pop_back();
      // With no way left, the piece that led here is taken off and marked dead, and the search
      // goes on at the junction before it.
      current = chain.back();
      chain.pop_back();
      MarkDead(current);
    }
    return false;
  };
  for (int step = 0; step < kMaxSteps; ++step) {
    const Crossing* ahead = NextCrossingAlong(current);
    if (ahead == nullptr) {
      MarkDead(current);
      if (!backUp()) return S_OK;
      continue;
    }
    current.end = ahead->point;
    current.endParam = ahead->param;
    // Back at a crossing where a piece of the walk began: the pieces since close a loop.
    for (std::size_t k = 1; k < chain.size(); ++k) {
      // The count starts at 1 because the first piece began at the clicked point's place on the
      // curve, not at a crossing. If the walk returns to where piece 2 of pieces 0 to 4 began, the
      // loop is pieces 2, 3, 4 and the current one; the lead-in is dropped.
      if (IsEqualPoint2d(chain[k].start, current.end)) {
        loop->assign(chain.begin() + static_cast<std::ptrdiff_t>(k), chain.end());
        loop->push_back(current);
        *result = TraceResult::kLoop;
        return S_OK;
      }
    }
    // A closed curve with no other crossing on the way comes back to where the walk joined it. The
    // current piece is not in the chain yet, so the test above cannot see this.
    if (!chain.empty() && IsEqualPoint2d(current.start, current.end)) {
      loop->assign(1, current);
      *result = TraceResult::kLoop;
      return S_OK;
    }
    chain.push_back(current);
    if (const HRESULT hr = FindCrossings(current.candidate); FAILED(hr)) return hr;
    std::vector<Branch> ways = BranchesAt(current, current.end);
    junctions.push_back(LoopJunction{std::move(ways)});
    // The step forwards uses the same function as the step back: the new junction is now the last
    // one, so its best way is taken first. Both lists must have been extended before this call.
    if (!backUp()) return S_OK;
    // The way on must know its own crossings before the walk looks along it.
    if (const HRESULT hr = FindCrossings(current.candidate); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT SkFillRegionFinder::LoopFrom(FillCandidate* start, std::unique_ptr<FillLoop>* loop) {
  TraceResult traced = TraceResult::kNothing;
  std::vector<LoopPiece> pieces;
  if (const HRESULT hr = TraceLoop(start, &traced, &pieces); FAILED(hr)) return hr;
  if (traced == TraceResult::kClosedElement) return SingleCurveLoop(start, loop);
  // A loop that does not join up is no loop.
  if (traced == TraceResult::kLoop && FAILED(BuildLoop(pieces, loop))) loop->reset();
  return S_OK;
}

HRESULT SkFillRegionFinder::BuildLoop(const std::vector<LoopPiece>& pieces, std::unique_ptr<FillLoop>* loop) const {
  std::vector<TypedCurve2d> curves;
  std::vector<const LoopPiece*> owners;
  int err = kCurveOk;
  for (const LoopPiece& piece : pieces) {
    const FillCandidate& on = *piece.candidate;
    // Two points on a closed curve leave two possible pieces between them, so a third point just
    // after the start shows which way to cut. With parameters 0 to 10 and a start at 2, walking
    // backwards puts it at 1.99999.
    const double probe = piece.startParam + (piece.reversed ? -1.0 : 1.0) * 1e-6 * (on.high - on.low);
    const std::size_t before = curves.size();
    err = ExtractTypedCurve2dPiece(&on.curve, piece.startParam, probe, piece.endParam, &curves);
    if (err != kCurveOk) break;
    // One piece may be cut into several curves, so its owner is repeated to keep both lists in
    // step by index.
    owners.insert(owners.end(), curves.size() - before, &piece);
  }
  auto made = std::make_unique<FillLoop>();
  if (err == kCurveOk && AllocTypedCurve2dListData(&made->curves, static_cast<int>(curves.size())) != kCurveOk) {
    err = kCurveNoMemory;
  }
  if (err != kCurveOk || !IsValidComplexString2d(static_cast<int>(curves.size()), curves.data())) {
    // Until the transfer below, the extracted curves belong to no object that would free them.
    for (TypedCurve2d& curve : curves) FreeTypedCurve2dPointer(&curve);
    if (err == kCurveOk) std::fputs("outerLoop is not a valid complex string.\n", stdout);
    return E_FAIL;
  }
  for (std::size_t i = 0; i < curves.size(); ++i) {
    // The loop takes over the curve here, and its destructor frees it.
    made->curves.curves[i] = curves[i];
    IUnknown* element = owners[i]->candidate->element.Get();
    element->AddRef();
    made->elements.push_back(element);
    made->flags.push_back(owners[i]->reversed ? 0u : 1u);
  }
  *loop = std::move(made);
  return S_OK;
}

HRESULT SkFillRegionFinder::SingleCurveLoop(FillCandidate* candidate, std::unique_ptr<FillLoop>* loop) const {
  auto made = std::make_unique<FillLoop>();
  // The curve is copied because the candidate keeps its own for later walks, and the loop frees
  // what it holds.
  if (AllocTypedCurve2dListData(&made->curves, 1) != kCurveOk ||
      CopyTypedCurve2d(&candidate->curve, &made->curves.curves[0]) != kCurveOk) {
    return E_OUTOFMEMORY;
  }
  IUnknown* element = candidate->element.Get();
  element->AddRef();
  made->elements.push_back(element);
  made->flags.push_back(1u);
  *loop = std::move(made);
  return S_OK;
}

HRESULT SkFillRegionFinder::Surrounds(const TypedCurve2d& curve, bool* inside) const {
  int where = 0;
  if (ClassifyPointInTypedCurve2d(point_, LoopTolerance(), &curve, &where) != kCurveOk) return E_FAIL;
  *inside = where == 1;
  return S_OK;
}

HRESULT SkFillRegionFinder::IsInsideLoop(const FillLoop& outer, const TypedCurve2d& curve, bool* inside) const {
  const TypedCurve2d loop{const_cast<TypedCurve2dList*>(&outer.curves), kCurveKindList};
  int result = 0;
  if (IsCurveInsideLoop2d(&loop, &curve, &result) != kCurveOk) return E_FAIL;
  *inside = result == 1;
  return S_OK;
}

HRESULT SkFillRegionFinder::IsInsideLoop(const FillLoop& outer, const FillLoop& inner, bool* inside) const {
  return IsInsideLoop(outer, TypedCurve2d{const_cast<TypedCurve2dList*>(&inner.curves), kCurveKindList}, inside);
}

std::vector<SkFillRegionFinder::FillCandidate*> SkFillRegionFinder::OrderByDistance(
    const std::vector<FillCandidate*>& found) const {
  std::vector<std::pair<double, FillCandidate*>> ordered;
  for (FillCandidate* candidate : found) {
    if (usedElements_.contains(candidate->element.Get())) continue;
    double distance = 0.0;
    // A single candidate needs no ordering, so its distance stays 0 and the measurement is saved.
    if (found.size() > 1) GetDistanceToTypedCurve2d(&candidate->curve, point_, &distance);
    ordered.emplace_back(distance, candidate);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FillCandidate*> candidates;
  for (const auto& [distance, candidate] : ordered) {
    // The same candidate may have been located more than once; only its first place in the order
    // is kept.
    if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end()) candidates.push_back(candidate);
  }
  return candidates;
}

// Expects the outer loop at the front of loops and appends the holes after it. They come from two
// sources: islands traced during the search for the outer loop, and new traces from curves that
// lie inside it.
HRESULT SkFillRegionFinder::FindInnerLoops(FillLoops* loops) {
  // The marks left by the outer search only say that a curve led to no loop around the point. It
  // may still bound a hole, so the marking starts afresh.
  usedElements_.clear();
  const FillLoop& outer = *loops->front();
  FillLoops holes;
  for (std::unique_ptr<FillLoop>& island : islands_) {
    bool inside = false;
    if (const HRESULT hr = IsInsideLoop(outer, *island, &inside); FAILED(hr)) return hr;
    if (inside) holes.push_back(std::move(island));
  }
  islands_.clear();
  Range2d extent{};
  if (GetRangeTypedCurve2dList(&outer.curves, &extent) != kCurveOk) return E_FAIL;
  std::vector<FillCandidate*> located;
  if (const HRESULT hr = Locate(&extent, nullptr, &located); FAILED(hr)) return hr;
  std::vector<FillCandidate*> inner;
  for (FillCandidate* candidate : located) {
    bool inside = false;
    if (const HRESULT hr = IsInsideLoop(outer, candidate->curve, &inside); FAILED(hr)) return hr;
    if (inside) inner.push_back(candidate);
  }
  // Elements of the region's loops start no hole; every tried candidate is
  // marked, so the search ends.
  for (const std::unique_ptr<FillLoop>& loop : *loops)
    usedElements_.insert(loop->elements.begin(), loop->elements.end());
  for (const std::unique_ptr<FillLoop>& hole : holes)
    usedElements_.insert(hole->elements.begin(), hole->elements.end());
  // The order is made anew after each trace because the trace marks more elements as used. Each
  // pass uses up at least its start, so the list runs empty.
  for (std::vector<FillCandidate*> ordered = OrderByDistance(inner); !ordered.empty();
       ordered = OrderByDistance(inner)) {
    FillCandidate* start = ordered.front();
    usedElements_.insert(start->element.Get());
    std::unique_ptr<FillLoop> hole;
    if (const HRESULT hr = LoopFrom(start, &hole); FAILED(hr)) return hr;
    if (!hole) continue;
    usedElements_.insert(hole->elements.begin(), hole->elements.end());
    bool inside = false;
    if (const HRESULT hr = IsInsideLoop(outer, *hole, &inside); FAILED(hr)) return hr;
    if (inside) holes.push_back(std::move(hole));
  }
  // A loop inside another hole bounds no part of this region: the even-odd
  // fill would fill it again.
  std::vector<bool> nested(holes.size(), false);
  for (std::size_t i = 0; i < holes.size(); ++i) {
    for (std::size_t j = 0; j < holes.size() && !nested[i]; ++j) {
      bool inside = false;
      // A loop already known to be nested need not be tested as a container: whatever lies in it
      // also lies in the hole around it. If A holds B and B holds C, A alone rules out both, and
      // only A is added.
      if (i == j || nested[j]) continue;
      if (const HRESULT hr = IsInsideLoop(*holes[j], *holes[i], &inside); FAILED(hr)) return hr;
      nested[i] = inside;
    }
  }
  for (std::size_t i = 0; i < holes.size(); ++i) {
    if (!nested[i]) loops->push_back(std::move(holes[i]));
  }
  return S_OK;
}
