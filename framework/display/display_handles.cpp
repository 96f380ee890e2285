// Building the handle marks from key-point records: squares the size of a
// number of pixels at the current zoom, and the links between related points.
#include "framework/display/display_handles.h"

#include <algorithm>
#include <cmath>

#include "framework/locate/view_conversions.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"
#include "host/render/render_range.h"
#include "host/vecmath/tolerance.h"

// Turns key points given in window pixels into box and line records in world units, which the base
// list stores and draws. A rebuild runs BeginHandles, then AddHandles or AddHandleSets as often as
// needed, then EndHandles; the adds store records without redrawing. Sets are worked through in
// runs: AddRun counts what they need, reserves the room, converts the positions together and then
// appends squares and links. held_ gathers the covered area on the way, and the next BeginHandles
// or ClearHandles uses it to erase.
IMPLEMENT_DYNAMIC(ZDisplayHandles, CCmdTarget)

namespace {

constexpr int kMaxLinks = 8;
constexpr int kPlainLine = 0;
constexpr int kLinkLine = 1;
constexpr int kFilled = 2;

// The related indexes of a record, up to the first -1.
int LinkCount(const KeyPointRecord& record) {
  // For related indexes 3, 5, -1 this gives 2, and it gives 8 when there is no -1. Indexes that
  // AddLinks later skips are counted too, so the result is an upper bound on the lines, which is
  // enough for reserving room.
  int links = 0;
  while (links < kMaxLinks && record.related[links] != -1) ++links;
  return links;
}

}  // namespace

int HandleSquares::Make(Point2d centre, double half, Box2d* box, Range2d* covered) {
  const Point2d low{centre.x - half, centre.y - half};
  const Point2d high{centre.x + half, centre.y + half};
  *covered = Range2d{low, high};
  const double width = high.x - low.x;
  const double height = high.y - low.y;
  const double tolerance = GetDistanceTolerance();
  // The short way needs exactly the same half size as the stored square, whose axis and margin can
  // then be used again, and sides no shorter than the tolerance. The sides come from the corners:
  // centre (10, 20) with half 2.5 gives low (7.5, 17.5) and width 5. Other squares go through
  // CreateBox2dFromCorners, whose status is returned.
  if (made_ && half == half_ && std::fabs(width) >= tolerance && std::fabs(height) >= tolerance) {
    *box = Box2d{low, first_.xAxis, width, height};
    return kCurveOk;
  }
  const int status = CreateBox2dFromCorners(box, low, high);
  if (status == kCurveOk && (!made_ || half != half_)) {
    Range2d drawn{};
    if (FAILED(GetRenderRange2d(kCurveKindBox, box, nullptr, &drawn, &margin_))) margin_ = MarginRecord{};
    first_ = *box;
    half_ = half;
    made_ = true;
  }
  return status;
}

HRESULT ZDisplayHandles::BeginHandles(IUnknown* view, int allViews, int capacity) {
  if (const HRESULT result = Attach(view, allViews); FAILED(result)) return result;
  // held_ counts only while there are records, because the inherited ClearGeometries empties the
  // list without resetting it. The copy is made before the resets below and the redraw comes after
  // them, so the old marks are no longer in the list when their area is redrawn.
  const DrawnArea shown = recordCount() == 0 ? DrawnArea{} : held_;
  ReserveRecords(capacity);
  SetRecordCount(0);
  held_ = DrawnArea{};
  // Forces the next add to convert the mark size again, as the zoom may have changed since the
  // last rebuild.
  sizePixels_ = -1;
  return RedrawDrawn(shown, false);
}

HRESULT ZDisplayHandles::ClearHandles() {
  const DrawnArea shown = recordCount() == 0 ? DrawnArea{} : held_;
  SetRecordCount(0);
  held_ = DrawnArea{};
  return RedrawDrawn(shown, true);
}

HRESULT ZDisplayHandles::AppendMark(const void* geometry, std::uint8_t type, int symbologyKind, COLORREF colour,
                                    const Range2d* covered, const MarginRecord& margin) {
  if (const HRESULT result = AppendRecord(geometry, type, symbologyKind, 0, colour); FAILED(result)) return result;
  if (covered != nullptr) held_.Add(SetRange3dFromRange2d(*covered), margin);
  return S_OK;
}

HRESULT ZDisplayHandles::WorldPositionsOf(IZViewGraphics* graphics, int count) {
  const auto size = static_cast<std::size_t>(count);
  if (world_.size() < size) world_.resize(size);
  // Without a view every mark sits at the origin.
  if (graphics == nullptr) {
    std::fill_n(world_.begin(), size, Point3d{0.0, 0.0, 0.0});
    return S_OK;
  }
  return graphics->WindowToWorld(count, pixels_.data(), world_.data());
}

HRESULT ZDisplayHandles::AddMarks(const HandleRecordSet& set, const Point3d world[], double half, COLORREF colour,
                                  CoveredSquares* covered) {
  for (int index = 0; index < set.count; ++index) {
    const KeyPointRecord& point = set.records[index];
    if (point.kind == kKeyPointMarkHidden) continue;
    Box2d box{};
    Range2d square{};
    if (squares_.Make(Point2d{world[index].x, world[index].y}, half, &box, &square) != kCurveOk) return E_FAIL;
    const int symbology = point.kind == kKeyPointMarkWhole ? kFilled : kPlainLine;
    if (const HRESULT result = AppendRecord(&box, kCurveKindBox, symbology, 0, colour); FAILED(result)) return result;
    // The first square sets the range instead of extending it. The range starts at zero, so
    // extending it with a square from 10 to 12 would give 0 to 12 and drag the origin into the
    // redraw.
    if (covered->any) {
      ExtendRange2d(&covered->range, square);
    } else {
      covered->range = square;
      covered->any = true;
    }
  }
  return S_OK;
}

HRESULT ZDisplayHandles::AddLinks(const HandleRecordSet& set, const Point3d world[], COLORREF colour) {
  for (int index = 0; index < set.count; ++index) {
    const KeyPointRecord& point = set.records[index];
    const int links = LinkCount(point);
    const Point3d& from = world[index];
    for (int link = 0; link < links; ++link) {
      const LONG related = point.related[link];
      // An index outside the set has no world point to read, so that link is skipped and the
      // others are still added.
      if (related < 0 || related >= set.count) continue;
      const Point3d& to = world[related];
      Line2d line{};
      if (CreateLine2dFromPoints(&line, Point2d{from.x, from.y}, Point2d{to.x, to.y}) != kCurveOk) return E_FAIL;
      const int symbology = point.linkFlag == 1 ? kLinkLine : kPlainLine;
      Range2d covered{};
      MarginRecord margin;
      // If the range cannot be worked out the line is still stored, but it adds nothing to held_.
      const bool drawn = SUCCEEDED(GetRenderRange2d(kCurveKindLine, &line, nullptr, &covered, &margin));
      if (const HRESULT result =
              AppendMark(&line, kCurveKindLine, symbology, colour, drawn ? &covered : nullptr, margin);
          FAILED(result)) {
        return result;
      }
    }
  }
  return S_OK;
}

HRESULT ZDisplayHandles::AddHandles(const KeyPointRecord records[], int count, int sizePixels, COLORREF colour,
                                    int showMarks, int showLinks) {
  const HandleRecordSet set{records, count};
  return AddHandleSets(&set, 1, sizePixels, colour, showMarks, showLinks);
}

HRESULT ZDisplayHandles::AddHandleSets(const HandleRecordSet sets[], int setCount, int sizePixels, COLORREF colour,
                                       int showMarks, int showLinks) {
  // A set without records ends the call, after the sets before it are added.
  int usable = 0;
  while (usable < setCount && (sets[usable].count <= 0 || sets[usable].records != nullptr)) ++usable;
  // The squares share the zoom's margin, so their area is handed over
  // once, with what was added before a failure.
  CoveredSquares covered;
  HRESULT result = AddUsableSets(sets, usable, sizePixels, colour, showMarks, showLinks, &covered);
  if (covered.any) held_.Add(SetRange3dFromRange2d(covered.range), squares_.margin());
  if (SUCCEEDED(result) && usable < setCount) result = E_POINTER;
  return result;
}

HRESULT ZDisplayHandles::AddUsableSets(const HandleRecordSet sets[], int setCount, int sizePixels, COLORREF colour,
                                       int showMarks, int showLinks, CoveredSquares* covered) {
  // With nothing but empty sets, the call ends before the view is asked for its graphics or the
  // size is converted.
  int firstFilled = 0;
  while (firstFilled < setCount && sets[firstFilled].count <= 0) ++firstFilled;
  if (firstFilled == setCount) return S_OK;
  IZViewGraphics* graphics = Graphics();
  // The zoom stays while the marks are built: the size is converted once
  // for all the operands that add theirs.
  if (sizePixels != sizePixels_) {
    double size = 0.0;
    if (const HRESULT result = ConvertPixelsToWorld(graphics, sizePixels, &size); FAILED(result)) return result;
    sizePixels_ = sizePixels;
    sizeWorld_ = size;
  }
  // For example, 150 sets make runs of 64, 64 and 22. A run must not exceed kSetsPerRun, the
  // length of drawnSets_.
  for (int first = firstFilled; first < setCount; first += kSetsPerRun) {
    const RunOfSets run{sets + first, std::min(kSetsPerRun, setCount - first)};
    if (const HRESULT result = AddRun(run, graphics, colour, showMarks, showLinks, covered); FAILED(result)) {
      return result;
    }
  }
  return S_OK;
}

// The run's records are counted, their positions gathered and converted in
// one call, and then each set's marks and links are added in turn.
HRESULT ZDisplayHandles::AddRun(const RunOfSets& run, IZViewGraphics* graphics, COLORREF colour, int showMarks,
                                int showLinks, CoveredSquares* covered) {
  int marks = 0;
  int links = 0;
  pixels_.clear();
  for (int set = 0; set < run.count; ++set) {
    DrawnSet& drawn = drawnSets_[static_cast<std::size_t>(set)];
    drawn = DrawnSet{};
    const HandleRecordSet& records = run.sets[set];
    for (int index = 0; index < records.count; ++index) {
      if (showMarks && records.records[index].kind != kKeyPointMarkHidden) ++drawn.marks;
      if (showLinks) drawn.links += LinkCount(records.records[index]);
    }
    if (drawn.marks + drawn.links == 0) continue;
    drawn.firstPosition = static_cast<int>(pixels_.size());
    // Hidden points are converted too: world[index] must match records[index], and links may start
    // or end at a hidden point. Sets that add nothing are left out of pixels_, which is why
    // firstPosition is noted for the others.
    for (int index = 0; index < records.count; ++index) pixels_.push_back(records.records[index].position);
    marks += drawn.marks;
    links += drawn.links;
  }
  // Grown by doubling: a handle object may add its operands' marks one operand at a time.
  const int wanted = recordCount() + marks + links;
  // AppendRecord does not grow the array, so the room has to be there first. With a capacity of
  // 100, 90 records held and 20 to come, 110 are wanted and 200 are asked for.
  if (wanted > capacity()) ReserveRecords(std::max(wanted, 2 * capacity()));
  if (marks + links == 0) return S_OK;
  if (const HRESULT result = WorldPositionsOf(graphics, static_cast<int>(pixels_.size())); FAILED(result)) {
    return result;
  }
  const double half = sizeWorld_ / 2.0;
  for (int set = 0; set < run.count; ++set) {
    const DrawnSet& drawn = drawnSets_[static_cast<std::size_t>(set)];
    const Point3d* world = world_.data() + drawn.firstPosition;
    if (drawn.marks != 0) {
      if (const HRESULT result = AddMarks(run.sets[set], world, half, colour, covered); FAILED(result)) return result;
    }
    if (drawn.links != 0) {
      if (const HRESULT result = AddLinks(run.sets[set], world, colour); FAILED(result)) return result;
    }
  }
  return S_OK;
}

IZViewGraphics* ZDisplayHandles::Graphics() {
  // A view that yields no graphics leaves graphics_ null and is not asked again until the view
  // changes; WorldPositionsOf accepts the null.
  if (graphicsOf_.Get() != currentView()) {
    graphics_ = host::QueryPtr<IZViewGraphics>(currentView());
    graphicsOf_ = host::ComPtr<IUnknown>::Share(currentView());
  }
  return graphics_.Get();
}

// held_ is kept after the redraw, so that the next BeginHandles or ClearHandles knows which area
// to erase. If it is empty, nothing is redrawn.
HRESULT ZDisplayHandles::EndHandles() { return RedrawDrawn(held_, false); }
