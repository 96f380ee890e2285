// Loops, fill point, transforms and file form of the boundary element. The
// loops hold the curves of the elements they were made from: lines,
// ellipses, arcs, boxes and B-splines, each read and written here.
#include "host/elements/boundary_element.h"

#include <cmath>

#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_area.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/box_element_object.h"
#include "host/elements/bspline_element.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// The direction must have length 1 because the parameters are distances along it: (0.6, 0.8)
// passes, (3, 4) with length 5 does not. A NaN in the direction fails the comparison and is
// refused too.
bool IsUsableLine(const Line2d& line) {
  return IsFinitePoint2d(line.origin) && std::isfinite(line.startParam) && std::isfinite(line.endParam) &&
         std::fabs(std::hypot(line.direction.x, line.direction.y) - 1.0) <= GetZeroTolerance();
}

// The low byte of kind selects the record type and the higher bits are ignored. Lists and unknown
// kinds are refused, so a loop holds plain curves and no nested loops; the casts in the functions
// below depend on that.
bool IsUsableLoopCurve(const TypedCurve2d& curve) {
  if (curve.curve == nullptr) return false;
  switch (curve.kind & 0xFF) {
    case kCurveKindLine: return IsUsableLine(*static_cast<const Line2d*>(curve.curve));
    case kCurveKindEllipse: return IsValidEllipseRecord(*static_cast<const Ellipse2d*>(curve.curve));
    case kCurveKindArc: return IsValidArcRecord(*static_cast<const Arc2d*>(curve.curve));
    case kCurveKindBox: return IsUsableBox(*static_cast<const Box2d*>(curve.curve));
    case kCurveKindBspline: return IsUsableBspCurve(static_cast<const BspCurve2d*>(curve.curve));
    default: return false;
  }
}

bool IsUsableLoop(const TypedCurve2dList& loop) {
  if (loop.count < 1 || loop.curves == nullptr) return false;
  for (int i = 0; i < loop.count; ++i) {
    if (!IsUsableLoopCurve(loop.curves[i])) return false;
  }
  // Each curve starts where the one before it ends, and the last ends where the first starts.
  Point2d first{};
  Point2d previous{};
  for (int i = 0; i < loop.count; ++i) {
    Point2d start{};
    Point2d end{};
    if (GetTypedCurve2dEndPoints(&loop.curves[i], &start, &end) != 0) return false;
    if (i == 0) first = start;
    // Order and direction both count. Lines A-B, B-C, C-A pass; with the last one given as A-C,
    // its start A is compared with C and the loop is refused.
    if (i > 0 && !IsEqualPoint2d(previous, start)) return false;
    previous = end;
  }
  // A loop of one curve must close on itself, as a full ellipse does, since its own end is
  // compared with its own start.
  return IsEqualPoint2d(previous, first);
}

void TransformLoopCurve(const Matrix2d& matrix, TypedCurve2d* curve) {
  switch (curve->kind & 0xFF) {
    // Scaling by 2 turns parameters 0 to 3 into 0 to 6 while the stored direction keeps length 1.
    // The stretch is measured along this line, so uneven scaling also gives the right length.
    case kCurveKindLine: {
      auto* line = static_cast<Line2d*>(curve->curve);
      // Parameters are distances, so they scale with the direction.
      const double stretch = GetLengthVector2d(TransformVector2d(matrix, ConvertUnitVector2dToVector2d(line->direction)));
      *line = Line2d{TransformPoint2d(matrix, line->origin), TransformUnitVector2d(matrix, line->direction),
                     line->startParam * stretch, line->endParam * stretch};
      break;
    }
    case kCurveKindEllipse: {
      auto* ellipse = static_cast<Ellipse2d*>(curve->curve);
      *ellipse = TransformEllipseRecord(matrix, *ellipse);
      break;
    }
    case kCurveKindArc: {
      auto* arc = static_cast<Arc2d*>(curve->curve);
      *arc = TransformArcRecord(matrix, *arc);
      break;
    }
    case kCurveKindBox: {
      auto* box = static_cast<Box2d*>(curve->curve);
      *box = TransformBox(matrix, *box);
      break;
    }
    case kCurveKindBspline: {
      auto* spline = static_cast<BspCurve2d*>(curve->curve);
      // Under an affine map, moving the poles moves the whole spline, so the knots and weights
      // stay as they are.
      for (int i = 0; i < spline->poleCount; ++i) spline->poles[i] = TransformPoint2d(matrix, spline->poles[i]);
      break;
    }
    default: break;
  }
}

nlohmann::json ConicToJson(const char* kind, Point2d center, UnitVector2d axis, double a, double b,
                           std::uint8_t sense) {
  return {{"kind", kind},       {"center", PointToJson(center)}, {"axis", DirectionToJson(axis, AngleRange::kAxis)},
          {"majorRadius", a}, {"minorRadius", b},               {"sense", SenseToJson(sense)}};
}

// LoopCurveFromJson reads these same keys, so a change to one needs the same change in the other.
// An arc's sweep is called "sweep" here, but "sweepAngle" in the arc element's own file form.
nlohmann::json LoopCurveToJson(const TypedCurve2d& curve) {
  switch (curve.kind & 0xFF) {
    case kCurveKindLine: {
      Point2d start{};
      Point2d end{};
      // A line is saved by its ends and rebuilt from them, so its origin and parameter range may
      // differ after loading while the segment is the same.
      GetLine2dEndPoints(static_cast<const Line2d*>(curve.curve), &start, &end);
      return {{"kind", "line"}, {"start", PointToJson(start)}, {"end", PointToJson(end)}};
    }
    case kCurveKindEllipse: {
      const auto& e = *static_cast<const Ellipse2d*>(curve.curve);
      return ConicToJson("ellipse", e.center, e.majorAxis, e.majorRadius, e.minorRadius, e.sense);
    }
    case kCurveKindArc: {
      const auto& a = *static_cast<const Arc2d*>(curve.curve);
      nlohmann::json saved = ConicToJson("arc", a.center, a.majorAxis, a.majorRadius, a.minorRadius, a.sense);
      saved["startAngle"] = a.startAngle;
      saved["sweep"] = a.sweepAngle;
      return saved;
    }
    case kCurveKindBox: {
      const auto& box = *static_cast<const Box2d*>(curve.curve);
      return {{"kind", "box"},
              {"origin", PointToJson(box.origin)},
              {"angle", DirectionToJson(box.xAxis, AngleRange::kBox)},
              {"width", box.width},
              {"height", box.height}};
    }
    // Takes whatever is left to be a spline, which holds because IsUsableLoopCurve lets in just
    // the five kinds handled here.
    default: {
      nlohmann::json saved = BsplineToJson(*static_cast<const BspCurve2d*>(curve.curve));
      saved["kind"] = "bspline";
      return saved;
    }
  }
}

// Stops at the first bad field, so after a false return some outputs may be set and the caller
// must discard them.
bool ConicFromJson(const nlohmann::json& saved, Point2d* center, UnitVector2d* axis, double* a, double* b,
                   std::uint8_t* sense, std::string* error) {
  if (!PointFromJson(saved, "center", center, error) || !DirectionFromJson(saved, "axis", AngleRange::kAxis, axis, error) ||
      !RadiusFromJson(saved, "majorRadius", a, error) || !RadiusFromJson(saved, "minorRadius", b, error) ||
      !SenseFromJson(saved, sense, error)) {
    return false;
  }
  return true;
}

// A new record of the curve's kind; false with the reason, nothing allocated.
bool LoopCurveFromJson(const nlohmann::json& saved, TypedCurve2d* out, std::string* error) {
  // A value that is not an object, or has no text under "kind", matches no branch and ends in the
  // error about kinds.
  const auto kindField = saved.is_object() ? saved.find("kind") : saved.end();
  const std::string kind = kindField != saved.end() && kindField->is_string() ? kindField->get<std::string>() : "";
  // Owns the new record until it is released to the caller at the end, so the returns in between
  // need no cleanup.
  OwnedCurve made;
  if (kind == "line") {
    Point2d start{};
    Point2d end{};
    Line2d line{};
    if (!PointFromJson(saved, "start", &start, error) || !PointFromJson(saved, "end", &end, error)) return false;
    if (CreateLine2dFromPoints(&line, start, end) != 0) {
      *error = "a loop's line must have two different ends";
      return false;
    }
    made = MakeFlatCurve(line, kCurveKindLine);
  } else if (kind == "ellipse" || kind == "arc") {
    Point2d center{};
    UnitVector2d axis{};
    double a = 0.0;
    double b = 0.0;
    std::uint8_t sense = 1;
    if (!ConicFromJson(saved, &center, &axis, &a, &b, &sense, error)) return false;
    if (kind == "ellipse") {
      made = MakeFlatCurve(Ellipse2d{center, axis, a, b, sense}, kCurveKindEllipse);
    } else {
      double start = 0.0;
      double sweep = 0.0;
      if (!NumberFromJson(saved, "startAngle", &start, error) || !SweepFromJson(saved, "sweep", &sweep, error)) {
        return false;
      }
      made = MakeFlatCurve(Arc2d{center, axis, a, b, start, sweep, sense}, kCurveKindArc);
    }
  } else if (kind == "box") {
    Box2d box{};
    if (!PointFromJson(saved, "origin", &box.origin, error) ||
        !DirectionFromJson(saved, "angle", AngleRange::kBox, &box.xAxis, error) ||
        !NumberFromJson(saved, "width", &box.width, error) || !NumberFromJson(saved, "height", &box.height, error)) {
      return false;
    }
    if (!IsUsableBox(box)) {
      *error = "a loop's box needs sides not shorter than the distance tolerance";
      return false;
    }
    made = MakeFlatCurve(box, kCurveKindBox);
  } else if (kind == "bspline") {
    BspCurve2d* spline = AllocBspCurve2d();
    // The spline is not yet owned by made here, so it has to be freed by hand. The memory message
    // is used when no reason was given, which requires that error was empty on entry.
    if (spline == nullptr || !BsplineFromJson(saved, spline, error)) {
      FreeBspCurve2d(spline);
      if (error->empty()) *error = "no memory for the curve";
      return false;
    }
    made = OwnedCurve(spline, kCurveKindBspline);
  } else {
    *error = "a loop's curve needs a 'kind' of line, ellipse, arc, box or bspline";
    return false;
  }
  // Catches a failed allocation in the branches that use MakeFlatCurve.
  if (made.get().curve == nullptr) {
    *error = "no memory for the curve";
    return false;
  }
  *out = made.Release();
  return true;
}

}  // namespace

// loops_ is a list of lists: each entry is a loop of kind kCurveKindList that holds its own
// curves.
BoundaryElement::~BoundaryElement() { FreeTypedCurve2dList(&loops_); }

// Takes ownership and leaves the caller's list empty, so the caller may still free it without
// freeing the loops twice. It must not be given loops_ itself, which is freed first.
void BoundaryElement::Adopt(TypedCurve2dList* loops, Point2d fill) {
  FreeTypedCurve2dList(&loops_);
  loops_ = *loops;
  *loops = {};
  fill_ = fill;
}

// Even-odd rule: a point inside the outer loop alone counts 1 and is filled, one that is also
// inside a hole counts 2 and is not. An answer of 2 for a single loop, or a failed test, means not
// filled straight away.
bool BoundaryElement::Fills(Point2d point) const {
  int inside = 0;
  for (int i = 0; i < loops_.count; ++i) {
    int where = 0;
    if (ClassifyPointInTypedCurve2d(point, 0.0, &loops_.curves[i], &where) != 0 || where == 2) return false;
    inside += where;
  }
  return inside % 2 == 1;
}

std::vector<OwnedCurve> BoundaryElement::Curves() const {
  std::vector<OwnedCurve> curves;
  for (int i = 0; i < loops_.count; ++i) {
    TypedCurve2d copy{};
    // Gives one curve per loop, copied for the caller. A loop that cannot be copied is left out,
    // so positions in the result need not match loop numbers.
    if (CopyTypedCurve2d(&loops_.curves[i], &copy) == 0) curves.emplace_back(copy.curve, copy.kind);
  }
  return curves;
}

// Point 0 is the fill point and point 1 the start of the first loop. The second is missing when
// there are no loops, so MoveKeyPoint checks the index against this list.
std::vector<KeyPoint> BoundaryElement::KeyPoints() const {
  std::vector<KeyPoint> points{{fill_, kKeyPointOrdinary, 0.0}};
  Point2d start{};
  Point2d end{};
  if (loops_.count > 0 && GetTypedCurve2dEndPoints(&loops_.curves[0], &start, &end) == 0) {
    points.push_back({start, kKeyPointOrdinary, 0.0});
  }
  return points;
}

HRESULT BoundaryElement::MoveKeyPoint(int index, Point2d to) {
  const std::vector<KeyPoint> points = KeyPoints();
  if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return E_INVALIDARG;
  if (index == 0) {
    // The fill point may be dragged only to where the boundary fills; elsewhere the drag is
    // refused and the old point stays.
    if (!Fills(to)) return ZE_KEYPOINT_REFUSED;
    fill_ = to;
    return S_OK;
  }
  // Dragging the loop's start moves the whole boundary: from (1, 1) to (4, 5) shifts everything by
  // (3, 4), so a fill point at (2, 2) goes to (5, 6).
  ApplyTransform(CreateTranslationMatrix2d(to - points[1].point));
  return S_OK;
}

void BoundaryElement::ApplyTransform(const Matrix2d& matrix) {
  for (int i = 0; i < loops_.count; ++i) {
    // The cast relies on the loops having come through Adopt, whose two callers wrap every loop as
    // kCurveKindList.
    auto* loop = static_cast<TypedCurve2dList*>(loops_.curves[i].curve);
    for (int j = 0; j < loop->count; ++j) TransformLoopCurve(matrix, &loop->curves[j]);
  }
  fill_ = TransformPoint2d(matrix, fill_);
}

nlohmann::json BoundaryElement::SaveGeometry() const {
  nlohmann::json loops = nlohmann::json::array();
  for (int i = 0; i < loops_.count; ++i) {
    const auto* loop = static_cast<const TypedCurve2dList*>(loops_.curves[i].curve);
    nlohmann::json curves = nlohmann::json::array();
    for (int j = 0; j < loop->count; ++j) curves.push_back(LoopCurveToJson(loop->curves[j]));
    loops.push_back(std::move(curves));
  }
  nlohmann::json saved{{"fill", PointToJson(fill_)}, {"loops", std::move(loops)}};
  // Saving reads the relation; it changes nothing of the boundary.
  if (nlohmann::json bounds = SaveBoundaryBounds(const_cast<BoundaryElement*>(this)->Identity()); !bounds.empty()) {
    saved["bounds"] = std::move(bounds);
  }
  return saved;
}

bool BoundaryElement::LoadGeometry(const nlohmann::json& geometry, std::string* error) {
  Point2d fill{};
  std::vector<SavedBound> bounds;
  // Reads into locals until the whole geometry has proved good, so a failed load leaves the loops,
  // fill point and bounds as they were.
  if (!PointFromJson(geometry, "fill", &fill, error) || !ReadBoundaryBounds(geometry, &bounds, error)) return false;
  const auto saved = geometry.find("loops");
  // List counts are int, so a longer array is refused before the casts below could cut its size
  // short.
  if (saved == geometry.end() || !saved->is_array() || saved->empty() ||
      saved->size() > static_cast<std::size_t>(INT32_MAX)) {
    *error = "'loops' must be a list of loops, each a list of curves";
    return false;
  }
  TypedCurve2dList loops{};
  if (AllocTypedCurve2dListData(&loops, static_cast<int>(saved->size())) != 0) {
    *error = "no memory for the loops";
    return false;
  }
  bool good = true;
  for (int i = 0; good && i < loops.count; ++i) {
    const nlohmann::json& curves = (*saved)[static_cast<std::size_t>(i)];
    auto* loop = static_cast<TypedCurve2dList*>(AllocGeom2dMemory(sizeof(TypedCurve2dList)));
    good = loop != nullptr && curves.is_array() && !curves.empty() && curves.size() <= static_cast<std::size_t>(INT32_MAX);
    // Hooked into the outer list before it is filled, so the single free at the end also reaches a
    // loop that failed halfway.
    if (loop != nullptr) loops.curves[i] = {loop, kCurveKindList};
    good = good && AllocTypedCurve2dListData(loop, static_cast<int>(curves.size())) == 0;
    // good is tested before the count, so a loop that could not be allocated is never looked into.
    for (int j = 0; good && j < loop->count; ++j) {
      good = LoopCurveFromJson(curves[static_cast<std::size_t>(j)], &loop->curves[j], error);
    }
    // The closing test needs the whole loop, so it follows the reading of its curves. The message
    // counts loops from 1.
    if (good && !IsUsableLoop(*loop)) {
      *error = "loop " + std::to_string(i + 1) + " does not close";
      good = false;
    }
  }
  // Some failures above set no message, such as an empty loop or a failed allocation; they get
  // this general one, provided error was empty on entry.
  if (!good && error->empty()) *error = "'loops' must be a list of loops, each a list of curves";
  if (good) {
    Adopt(&loops, fill);
    savedBounds_ = std::move(bounds);
  }
  // After a good load Adopt has emptied this list and nothing is left to free; after a failure
  // this releases what was built.
  FreeTypedCurve2dList(&loops);
  return good;
}

HRESULT BoundaryElement::SetGeometry(const Boundary2dGeometry* geometry) {
  if (geometry == nullptr) return E_POINTER;
  const Point2d fill{geometry->fillX, geometry->fillY};
  if (geometry->count < 1 || geometry->loops == nullptr || !IsFinitePoint2d(fill)) return E_INVALIDARG;
  // The loops are checked before anything is allocated. The fill point need only be finite:
  // whether it lies inside is left to Recompute.
  for (LONG i = 0; i < geometry->count; ++i) {
    if (!IsUsableLoop(geometry->loops[i])) return E_INVALIDARG;
  }
  TypedCurve2dList loops{};
  if (AllocTypedCurve2dListData(&loops, geometry->count) != 0) return E_OUTOFMEMORY;
  for (LONG i = 0; i < geometry->count; ++i) {
    // Wrapping the loop as a curve of kind list lets CopyTypedCurve2d copy it with its curves. The
    // const_cast is there because the wrapper holds a non-const pointer; the caller's loop is only
    // the source of the copy.
    const TypedCurve2d source{const_cast<TypedCurve2dList*>(&geometry->loops[i]), kCurveKindList};
    if (CopyTypedCurve2d(&source, &loops.curves[i]) != 0) {
      FreeTypedCurve2dList(&loops);
      return E_OUTOFMEMORY;
    }
  }
  Adopt(&loops, fill);
  return S_OK;
}

// The caller receives its own copy and must free both the contents and the list record itself,
// which is allocated separately.
HRESULT BoundaryElement::GetBoundaryLoops(TypedCurve2dList** loops) {
  if (loops == nullptr) return E_POINTER;
  *loops = static_cast<TypedCurve2dList*>(AllocGeom2dMemory(sizeof(TypedCurve2dList)));
  if (*loops == nullptr) return E_OUTOFMEMORY;
  if (CopyTypedCurve2dListData(&loops_, *loops) != 0) {
    FreeGeom2dMemory(*loops);
    *loops = nullptr;
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// Unlike a drag of key point 0, this accepts a point outside the loops, which Recompute then
// reports.
HRESULT BoundaryElement::SetFillPoint(double x, double y) {
  const Point2d point{x, y};
  if (!IsFinitePoint2d(point)) return E_INVALIDARG;
  fill_ = point;
  return S_OK;
}

HRESULT BoundaryElement::GetFillPoint(double* x, double* y) { return GivePoint2d(fill_, x, y); }

// Changes nothing: it answers whether the fill point still lies in the filled area, with E_FAIL
// when it does not.
HRESULT BoundaryElement::Recompute() { return Fills(fill_) ? S_OK : E_FAIL; }

}  // namespace host
