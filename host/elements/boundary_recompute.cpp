// Rebuilding a boundary's loops from the elements that bound it: corners
// found again as crossings of neighbouring curves, and each piece cut
// between its two corners.
#include "host/elements/boundary_recompute.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/curves2d/bspline_stretch.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/boundary_element.h"
#include "host/elements/element_base.h"
#include "host/elements/iz_boundary2d.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/relation.h"
#include "host/zassoc/relation_record.h"
#include "host/zassoc/routines.h"
#include "host/zengine/document.h"
#include "platform/com/enum_unknown.h"
#include "platform/com/guid.h"
#include "platform/trace.h"

namespace host {
namespace {

// How far a line is drawn out each way to find where it meets its neighbour:
// far beyond any move a user drags a corner by.
constexpr double kLineReach = 1e6;

// One input of the relation, read once at the start of a rebuild. RebuildLoop works on pointers to
// these records, so the vector that holds them must not grow after the loops' members are
// collected.
struct BoundingElement {
  OwnedCurve curve;  // the element's whole curve now
  bool forward;      // walked along its curve's direction
  IUnknown* object;  // the input, to tell two pieces of one element
};

// The loop record of a boundary's list of loops, freed when it goes.
class HeldLoops {
 public:
  HeldLoops() = default;
  HeldLoops(const HeldLoops&) = delete;
  HeldLoops& operator=(const HeldLoops&) = delete;
  // The curves inside the list are freed before the list record, since the record is what leads to
  // them.
  ~HeldLoops() {
    if (list_ == nullptr) return;
    FreeTypedCurve2dList(list_);
    FreeGeom2dMemory(list_);
  }
  TypedCurve2dList** Out() { return &list_; }
  int count() const { return list_ != nullptr ? list_->count : 0; }
  // Each entry of the outer list is itself a list of curves, one per loop, hence the cast. There
  // is no range check: j must be below count().
  const TypedCurve2dList& loop(int j) const { return *static_cast<const TypedCurve2dList*>(list_->curves[j].curve); }

 private:
  TypedCurve2dList* list_ = nullptr;
};

// Drops an arc's start and sweep and keeps the ellipse it lies on. Whatever is not an arc is read
// as an ellipse, so callers must settle the kind first, as Carrier does by its switch and Piece by
// IsConic.
Ellipse2d CarrierEllipse(const TypedCurve2d& curve) {
  if ((curve.kind & 0xFF) == kCurveKindArc) {
    const auto& arc = *static_cast<const Arc2d*>(curve.curve);
    return Ellipse2d{arc.center, arc.majorAxis, arc.majorRadius, arc.minorRadius, arc.sense};
  }
  return *static_cast<const Ellipse2d*>(curve.curve);
}

bool IsConic(const TypedCurve2d& curve) {
  const int kind = curve.kind & 0xFF;
  return kind == kCurveKindArc || kind == kCurveKindEllipse;
}

// Works on its own copy of the line, so the element's curve keeps its range. Parameters 0 to 10
// become -1000000 to 1000010.
OwnedCurve ReachingLine(Line2d line) {
  line.startParam -= kLineReach;
  line.endParam += kLineReach;
  return MakeFlatCurve(line, kCurveKindLine);
}

// The side of the box the old piece ran along, as a line.
std::optional<Line2d> BoxSide(const TypedCurve2d& box, const TypedCurve2d& oldPiece) {
  // The side is found from the middle of the old piece, because its ends may be corners of the
  // box, and a corner belongs to two sides.
  Point2d start{};
  Point2d end{};
  double at = 0.0;
  if (GetTypedCurve2dEndPoints(&oldPiece, &start, &end) != 0 ||
      GetParameterOnTypedCurve2d(&box, Point2d{0.5 * (start.x + end.x), 0.5 * (start.y + end.y)}, &at) != 0) {
    return std::nullopt;
  }
  // Box parameters run 0 to 4, one a side from corner to corner.
  const double side = std::clamp(std::floor(at), 0.0, 3.0);
  // A middle found at 2.4 gives side 2, whose corners are read at 2 and 3. The clamp turns an
  // exact 4.0 into side 3, so that side + 1 stays within the box's range.
  Point2d corners[2]{};
  Line2d line{};
  if (EvaluateTypedCurve2d(&box, side, &corners[0]) != 0 || EvaluateTypedCurve2d(&box, side + 1.0, &corners[1]) != 0 ||
      CreateLine2dFromPoints(&line, corners[0], corners[1]) != 0) {
    return std::nullopt;
  }
  return line;
}

// What a corner is sought on: the unbounded line, the whole ellipse, the
// line of the box's side the piece ran along, or a B-spline itself.
std::optional<OwnedCurve> Carrier(const TypedCurve2d& curve, const TypedCurve2d& oldPiece) {
  switch (curve.kind & 0xFF) {
    case kCurveKindLine: return ReachingLine(*static_cast<const Line2d*>(curve.curve));
    case kCurveKindArc:
    case kCurveKindEllipse: return MakeFlatCurve(CarrierEllipse(curve), kCurveKindEllipse);
    case kCurveKindBox: {
      const std::optional<Line2d> side = BoxSide(curve, oldPiece);
      return side ? std::optional<OwnedCurve>(ReachingLine(*side)) : std::nullopt;
    }
    // The result owns its curve and frees it, so the B-spline is copied rather than shared with
    // the element.
    case kCurveKindBspline: {
      TypedCurve2d copy{};
      if (CopyTypedCurve2d(&curve, &copy) != 0) return std::nullopt;
      return OwnedCurve(copy.curve, copy.kind);
    }
    // Another kind of curve has no carrier here; the empty result travels up through Corner and
    // RebuildLoop, and the boundary keeps its loops.
    default: return std::nullopt;
  }
}

// Where the two pieces meet nearest the corner they had. Two pieces of one
// B-spline meet at its seam, where the walk split it.
std::optional<Point2d> Corner(const BoundingElement& before, const TypedCurve2d& oldBefore,
                              const BoundingElement& after, const TypedCurve2d& oldAfter, Point2d old) {
  // Crossing a curve with itself would give no single point, so the seam is taken directly: on a
  // closed curve the start point is also the end point.
  if (before.object == after.object && (before.curve.get().kind & 0xFF) == kCurveKindBspline) {
    Point2d start{};
    Point2d end{};
    if (GetTypedCurve2dEndPoints(&before.curve.get(), &start, &end) != 0) return std::nullopt;
    return start;
  }
  const std::optional<OwnedCurve> a = Carrier(before.curve.get(), oldBefore);
  const std::optional<OwnedCurve> b = Carrier(after.curve.get(), oldAfter);
  if (!a || !b || a->get().curve == nullptr || b->get().curve == nullptr) return std::nullopt;
  std::vector<CurveIntersection2d> crossings;
  int overlap = 0;
  if (FindCurveIntersections2d(&a->get(), &b->get(), &crossings, &overlap) != 0 || crossings.empty()) {
    return std::nullopt;
  }
  // Whole ellipses and lengthened lines often cross more than once, so the old corner decides.
  // With crossings at (0, 5) and (0, -5) and the old corner at (1, 4), the distances are about
  // 1.41 and 9.06, and (0, 5) is taken.
  Point2d nearest = crossings.front().point;
  for (const CurveIntersection2d& crossing : crossings) {
    if (GetDistancePoint2d(crossing.point, old) < GetDistancePoint2d(nearest, old)) nearest = crossing.point;
  }
  return nearest;
}

// The stretch of a B-spline from one corner to the next in the walk's
// direction. On a closed curve a corner at the seam counts as the end of
// the range the stretch needs.
std::optional<OwnedCurve> BsplinePiece(const BoundingElement& element, Point2d from, Point2d to) {
  // The element's curve must be a B-spline, which Piece has checked. Both corners are projected
  // onto it to get the parameters to cut at.
  const auto& bsp = *static_cast<const BspCurve2d*>(element.curve.get().curve);
  double low = 0.0;
  double high = 0.0;
  double u0 = 0.0;
  double u1 = 0.0;
  int closed = 0;
  if (GetParameterRangeTypedCurve2d(&element.curve.get(), &low, &high) != 0 ||
      IsClosedTypedCurve2d(&element.curve.get(), &closed) != 0 || ProjectPointOnBspCurve2d(&bsp, from, &u0) != 0 ||
      ProjectPointOnBspCurve2d(&bsp, to, &u1) != 0) {
    return std::nullopt;
  }
  // The cut is made with rising parameters whichever way the element is walked, so a reversed walk
  // swaps the ends here and turns the finished stretch round below.
  if (!element.forward) std::swap(u0, u1);
  // The seam point may project to either end of the range. On 0 to 4, a stretch from 3 to the seam
  // read as 0 becomes 3 to 4, and one from the seam read as 4 to 1 becomes 0 to 1.
  if (u0 >= u1 && closed != 0) {
    const double seam = 1e-9 * std::max(1.0, high - low);
    if (u0 >= high - seam) {
      u0 = low;
    } else if (u1 <= low + seam) {
      u1 = high;
    }
  }
  // What is still out of order would have to run across the seam, such as 3 to 1 on a range of 0
  // to 4, or has no length. It is refused, and the loop with it.
  if (u0 >= u1) return std::nullopt;
  BspCurve2d* stretch = ExtractBspCurve2dStretch(bsp, u0, u1);
  if (stretch == nullptr) return std::nullopt;
  // Only the extracted stretch is reversed, never the element's own curve.
  if (!element.forward) ReverseBspCurve2d(stretch);
  return OwnedCurve(stretch, kCurveKindBspline);
}

// An angle turned into (0, 2 pi].
double PositiveSweep(double angle) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  // The remainder keeps the sign of the angle, so -pi/2 stays negative and gets a turn added,
  // giving 3 pi/2. Zero becomes 2 pi: equal start and end angles mean the whole ellipse, not an
  // empty arc.
  angle = std::fmod(angle, kTurn);
  return angle <= 0.0 ? angle + kTurn : angle;
}

// The piece of the element's curve from one corner to the next. An arc runs
// the way the old piece ran, or the way the element is walked.
std::optional<OwnedCurve> Piece(const BoundingElement& element, const TypedCurve2d& oldPiece, Point2d from,
                                Point2d to) {
  const TypedCurve2d& curve = element.curve.get();
  if ((curve.kind & 0xFF) == kCurveKindBspline) return BsplinePiece(element, from, to);
  // A box's piece is the stretch of one of its sides.
  if ((curve.kind & 0xFF) == kCurveKindLine || (curve.kind & 0xFF) == kCurveKindBox) {
    // Both corners already lie on the line or side, so joining them gives the piece, running in
    // the walk's direction without a look at the flag.
    Line2d line{};
    if (CreateLine2dFromPoints(&line, from, to) != 0) return std::nullopt;
    return MakeFlatCurve(line, kCurveKindLine);
  }
  if (!IsConic(curve)) return std::nullopt;
  const Ellipse2d ellipse = CarrierEllipse(curve);
  // Walking the element backwards flips the sense. An old arc's own sense then overrides this, so
  // the flag matters only where the old piece was not an arc.
  std::uint8_t sense = element.forward ? ellipse.sense : static_cast<std::uint8_t>(ellipse.sense ^ 1u);
  if ((oldPiece.kind & 0xFF) == kCurveKindArc) sense = static_cast<const Arc2d*>(oldPiece.curve)->sense;
  double start = 0.0;
  double end = 0.0;
  if (ProjectPointOnEllipse2d(&ellipse, from, &start) != 0 || ProjectPointOnEllipse2d(&ellipse, to, &end) != 0) {
    return std::nullopt;
  }
  // The sweep is positive either way and the sense carries the direction. From 0 to pi/2, a
  // nonzero sense gives a sweep of pi/2, while sense 0 gives -pi/2, turned into 3 pi/2.
  const double sweep = PositiveSweep(sense != 0 ? end - start : start - end);
  return MakeFlatCurve(Arc2d{ellipse.center, ellipse.majorAxis, ellipse.majorRadius, ellipse.minorRadius, start,
                             sweep, sense},
                       kCurveKindArc);
}

// The loop's new curves, or nothing when it cannot be rebuilt.
std::optional<std::vector<OwnedCurve>> RebuildLoop(const std::vector<BoundingElement*>& elements,
                                                   const TypedCurve2dList& old) {
  std::vector<OwnedCurve> pieces;
  const std::size_t count = elements.size();
  // A single element bounds the loop by itself, so there are no corners to find, and neither the
  // old loop nor the walk flag is read.
  if (count == 1) {
    TypedCurve2d copy{};
    if (CopyTypedCurve2d(&elements[0]->curve.get(), &copy) != 0) return std::nullopt;
    pieces.emplace_back(copy.curve, copy.kind);
    return pieces;
  }
  // Elements and old pieces are paired by index below, so their numbers must agree. A loop left
  // without elements ends here too.
  if (count == 0 || old.count != static_cast<int>(count)) return std::nullopt;
  // corners[i] joins piece i to piece i + 1.
  std::vector<Point2d> corners;
  // All corners are found before a piece is cut, because piece 0 starts at the last corner. The
  // end of old piece i is the place the new corner i is sought near.
  for (std::size_t i = 0; i < count; ++i) {
    Point2d oldStart{};
    Point2d oldEnd{};
    if (GetTypedCurve2dEndPoints(&old.curves[i], &oldStart, &oldEnd) != 0) return std::nullopt;
    const std::size_t next = (i + 1) % count;
    const std::optional<Point2d> corner =
        Corner(*elements[i], old.curves[i], *elements[next], old.curves[next], oldEnd);
    if (!corner) return std::nullopt;
    corners.push_back(*corner);
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Piece i runs from the corner before it to its own: of four pieces, piece 0 goes from
    // corners[3] to corners[0]. Adding count first keeps the unsigned index from wrapping below
    // zero.
    std::optional<OwnedCurve> piece = Piece(*elements[i], old.curves[i], corners[(i + count - 1) % count], corners[i]);
    if (!piece || piece->get().curve == nullptr) return std::nullopt;
    pieces.push_back(std::move(*piece));
  }
  return pieces;
}

// Returns S_OK once the boundary has its new loops, S_FALSE with a reason when it is left as it
// was, and a failure code for arguments or calls that do not work. The boundary is changed only by
// SetGeometry near the end, so an earlier return leaves it untouched.
HRESULT Rebuild(const AssocRelationArguments& arguments, std::string* why) {
  if (arguments.outputs.empty() || arguments.ulongArrays.empty() || arguments.byteArrays.empty()) {
    *why = "the relation does not hold a boundary's arguments";
    return E_INVALIDARG;
  }
  const std::vector<ULONG>& loopNumbers = arguments.ulongArrays[0];
  const std::vector<BYTE>& flags = arguments.byteArrays[0];
  // Inputs, loop numbers and flags are parallel arrays read with one index, so unequal lengths are
  // refused before the first access.
  if (loopNumbers.size() != arguments.inputs.size() || flags.size() != arguments.inputs.size()) {
    *why = "each element needs its loop number and flag";
    return E_INVALIDARG;
  }
  const auto boundary = QueryPtr<IZBoundary2d>(arguments.outputs[0].object);
  const auto fill = QueryPtr<IZBoundaryFillPoint>(arguments.outputs[0].object);
  if (!boundary || !fill) return E_NOINTERFACE;
  // The old loops must stay held through the whole rebuild: they give the former corners, the side
  // of a box and the sense of an arc.
  HeldLoops old;
  if (const HRESULT result = boundary->GetBoundaryLoops(old.Out()); FAILED(result)) return result;

  std::vector<BoundingElement> elements;
  for (std::size_t i = 0; i < arguments.inputs.size(); ++i) {
    const ElementBase* element = ElementOf(arguments.inputs[i].object);
    std::vector<OwnedCurve> curves = element != nullptr ? element->Curves() : std::vector<OwnedCurve>{};
    // Only the element's first curve can bound a loop. With two old loops, the numbers 0 and 1
    // pass and 2 stops the rebuild.
    if (curves.empty() || curves[0].get().curve == nullptr || loopNumbers[i] >= static_cast<ULONG>(old.count())) {
      *why = "element " + std::to_string(i + 1) + " has no curve of a loop";
      return S_FALSE;
    }
    elements.push_back({std::move(curves[0]), flags[i] != 0, arguments.inputs[i].object});
  }
  std::vector<std::vector<OwnedCurve>> rebuilt;
  for (int j = 0; j < old.count(); ++j) {
    std::vector<BoundingElement*> members;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      // Members keep the order of the inputs, which has to be the order of the pieces in the old
      // loop.
      if (loopNumbers[i] == static_cast<ULONG>(j)) members.push_back(&elements[i]);
    }
    std::optional<std::vector<OwnedCurve>> loop = RebuildLoop(members, old.loop(j));
    if (!loop) {
      *why = "loop " + std::to_string(j + 1) + " no longer closes over its elements";
      return S_FALSE;
    }
    rebuilt.push_back(std::move(*loop));
  }
  // The geometry record points into the rebuilt curves; the boundary copies them.
  std::vector<std::vector<TypedCurve2d>> curves;
  std::vector<TypedCurve2dList> loops;
  for (const std::vector<OwnedCurve>& loop : rebuilt) {
    std::vector<TypedCurve2d>& list = curves.emplace_back();
    for (const OwnedCurve& piece : loop) list.push_back(piece.get());
  }
  // The addresses are taken only now that each list is full, since adding a curve could move its
  // storage. The vectors here and the rebuilt curves must outlive the SetGeometry call.
  for (std::vector<TypedCurve2d>& list : curves) loops.push_back({list.data(), static_cast<std::int32_t>(list.size()), {0, 0}});
  Point2d point{};
  if (const HRESULT result = fill->GetFillPoint(&point.x, &point.y); FAILED(result)) return result;
  const Boundary2dGeometry geometry{loops.data(), static_cast<LONG>(loops.size()), point.x, point.y};
  if (FAILED(boundary->SetGeometry(&geometry))) {
    *why = "the rebuilt loops do not close";
    return S_FALSE;
  }
  return S_OK;
}

}  // namespace

// Keeping the old loops counts as success for the engine, so S_FALSE becomes S_OK; real failures
// are passed on.
HRESULT RecomputeBoundary2d(const AssocRelationArguments& arguments) {
  std::string why;
  const HRESULT result = Rebuild(arguments, &why);
  if (!why.empty()) platform::Trace("assoc", "boundary kept as it was: " + why);
  return result == S_FALSE ? S_OK : result;
}

nlohmann::json SaveBoundaryBounds(IUnknown* boundary) {
  nlohmann::json bounds = nlohmann::json::array();
  ComPtr<IEnumUnknown> relations;
  if (FAILED(EnumAssocRelations(boundary, relations.Out()))) return bounds;
  // The release sits in the loop's step, so it also runs after each continue. Until then the
  // reference in each keeps the relation alive, as the pointer taken below holds none.
  for (IUnknown* each = nullptr; relations->Next(1, &each, nullptr) == S_OK; each->Release()) {
    const auto* relation = dynamic_cast<const AssocRelation*>(static_cast<IZAssocRelation*>(
        QueryPtr<IZAssocRelation>(each).Get()));
    // The boundary may be part of other relations; only those run by this routine describe its
    // loops.
    if (relation == nullptr || relation->routine() != kBoundaryRecomputeRoutine) continue;
    const AssocRelationArguments& arguments = relation->arguments();
    if (arguments.ulongArrays.empty() || arguments.byteArrays.empty()) continue;
    for (std::size_t i = 0; i < arguments.inputs.size(); ++i) {
      const ElementBase* element = ElementOf(arguments.inputs[i].object);
      if (element == nullptr || i >= arguments.ulongArrays[0].size() || i >= arguments.byteArrays[0].size()) continue;
      // Elements are written by id, which RelateLoadedBoundaries looks up in the document again.
      bounds.push_back({{"element", element->id()},
                        {"interface", GuidToString(arguments.inputs[i].iid)},
                        {"loop", arguments.ulongArrays[0][i]},
                        {"flag", arguments.byteArrays[0][i]}});
    }
  }
  return bounds;
}

bool ReadBoundaryBounds(const nlohmann::json& geometry, std::vector<SavedBound>* bounds, std::string* error) {
  bounds->clear();
  const auto saved = geometry.find("bounds");
  if (saved == geometry.end()) return true;
  // The range is tested at 64 bits before the value is narrowed: a flag of 256 is refused here,
  // where a byte would turn it into 0.
  const auto number = [](const nlohmann::json& entry, const char* key, std::int64_t low, std::int64_t high) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_number_integer() && found->get<std::int64_t>() >= low &&
           found->get<std::int64_t>() <= high;
  };
  // Something other than a list is replaced by a list of one null, which fails the entry check, so
  // both kinds of damage give the same error.
  for (const nlohmann::json& entry : saved->is_array() ? *saved : nlohmann::json::array({nullptr})) {
    const auto iid = entry.is_object() && entry.contains("interface") && entry["interface"].is_string()
                         ? ParseGuid(entry["interface"].get<std::string>())
                         : std::nullopt;
    if (!iid || !number(entry, "element", 1, INT32_MAX) || !number(entry, "loop", 0, INT32_MAX) ||
        !number(entry, "flag", 0, 255)) {
      *error = "'bounds' must be a list of elements, each with its interface, loop and flag";
      // The entries read before the damaged one are still in bounds, so a caller must not use them
      // after false.
      return false;
    }
    bounds->push_back({entry["element"].get<int>(), *iid, entry["loop"].get<ULONG>(), entry["flag"].get<BYTE>()});
  }
  return true;
}

void RelateLoadedBoundaries(Document& document, std::span<ElementBase* const> loaded) {
  for (ElementBase* element : loaded) {
    // The exact type is compared, which makes the static_cast below valid.
    if (typeid(*element) != typeid(BoundaryElement)) continue;
    IUnknown* boundary = element->Identity();
    const std::vector<SavedBound> bounds = static_cast<BoundaryElement*>(element)->TakeSavedBounds();
    if (bounds.empty()) continue;
    std::vector<AssocInputRecord> inputs;
    std::vector<ULONG> loops;
    std::vector<BYTE> flags;
    for (const SavedBound& bound : bounds) {
      IUnknown* bounding = document.FindElement(bound.id);
      // Stopping early leaves inputs shorter than bounds, which the size check below catches. If
      // the third of four elements is gone, two inputs face four bounds and no relation is made,
      // rather than a partial one.
      if (bounding == nullptr) break;
      inputs.push_back({bounding, bound.iid, 0});
      loops.push_back(bound.loop);
      flags.push_back(bound.flag);
    }
    const int count = static_cast<int>(inputs.size());
    // The tests run in order: the boundary is added as an associative object before the relation
    // that names it is created.
    if (inputs.size() != bounds.size() || FAILED(AddAssocObject(boundary)) ||
        FAILED(CreateAssocRelation(nullptr, 0, boundary, &IZBoundary2d::iid, kBoundaryRecomputeRoutine,
                                   "%>r%#<r%#ul%#c%n", boundary, &IZBoundary2d::iid, count, inputs.data(), count,
                                   loops.data(), count, flags.data(), 0))) {
      platform::Trace("assoc", "boundary " + std::to_string(element->id()) + " loaded without its elements");
    }
  }
}

// SaveBoundaryBounds picks relations by this same name and RelateLoadedBoundaries creates them
// with it, so all must use the one constant.
void RegisterBoundaryRecompute() { RegisterRecomputeRoutine(kBoundaryRecomputeRoutine, &RecomputeBoundary2d); }

}  // namespace host
