// The solver on the constraint solver library: lines, circles, arcs and points
// become its entities in one work plane, each relationship kind one or more
// of its constraints. A file of its own so that the library stays behind
// the one interface.
#include <algorithm>
#include <cmath>
#include <cstring>  // the library's header uses memset without including it

#include <slvs.h>

#include <map>
#include <numbers>
#include <optional>

#include "host/elements/arc_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/line_element.h"
#include "host/elements/point_element.h"
#include "host/relations/slvs_sketch_solver.h"
#include "host/vecmath/tolerance.h"
#include "host/zassoc/objects.h"

namespace host {
namespace {

constexpr Slvs_hGroup kFixedGroup = 1;
constexpr Slvs_hGroup kSolvedGroup = 2;
// Far below the distance tolerance: what the solver leaves as it was.
constexpr double kMovedBy = 1e-12;
constexpr double kTurn = 2.0 * std::numbers::pi;

// How one element is seen by the library.
struct Entities {
  ElementBase* element = nullptr;
  Slvs_hEntity curve = 0;   // the line, circle or arc; 0 for a point element
  // Line ends; a circle's centre; an arc's centre and the ends it runs
  // counterclockwise between; a point.
  Slvs_hEntity points[3] = {0, 0, 0};
  Slvs_hParam radius = 0;   // a circle's radius parameter
  bool arc = false;
  bool reversed = false;    // a clockwise arc: the library's start is its end
  Slvs_hParam firstParam = 0;
};

// Whether the library can hold the arc: one that closes on itself cannot.
bool IsOpenArc(const ArcElement& arc) { return arc.arc().sweepAngle < kTurn - GetDistanceTolerance(); }

// Counterclockwise from `from` to `to` about `center`, in (0, 2 pi].
double CounterclockwiseSweep(Point2d center, Point2d from, Point2d to) {
  double sweep = std::atan2(to.y - center.y, to.x - center.x) - std::atan2(from.y - center.y, from.x - center.x);
  while (sweep <= 0.0) sweep += kTurn;
  while (sweep > kTurn) sweep -= kTurn;
  return sweep;
}

class Problem {
 public:
  Problem() {
    const Slvs_hParam origin[3] = {Param(0, kFixedGroup), Param(0, kFixedGroup), Param(0, kFixedGroup)};
    entities_.push_back(Slvs_MakePoint3d(NextEntity(), kFixedGroup, origin[0], origin[1], origin[2]));
    const Slvs_hEntity originPoint = entities_.back().h;
    double qw = 0, qx = 0, qy = 0, qz = 0;
    Slvs_MakeQuaternion(1, 0, 0, 0, 1, 0, &qw, &qx, &qy, &qz);
    const Slvs_hParam q[4] = {Param(qw, kFixedGroup), Param(qx, kFixedGroup), Param(qy, kFixedGroup),
                              Param(qz, kFixedGroup)};
    entities_.push_back(Slvs_MakeNormal3d(NextEntity(), kFixedGroup, q[0], q[1], q[2], q[3]));
    normal_ = entities_.back().h;
    entities_.push_back(Slvs_MakeWorkplane(NextEntity(), kFixedGroup, originPoint, normal_));
    plane_ = entities_.back().h;
  }

  // Null when the library has no entity for the element's kind.
  const Entities* Add(IUnknown* object, bool fixed) {
    if (auto found = byElement_.find(object); found != byElement_.end()) return &found->second;
    ElementBase* element = ElementOf(object);
    Entities seen;
    seen.element = element;
    seen.firstParam = nextParam_;
    const Slvs_hGroup group = fixed ? kFixedGroup : kSolvedGroup;
    if (auto* line = dynamic_cast<LineElement*>(element)) {
      seen.points[0] = Point(line->start(), group);
      seen.points[1] = Point(line->end(), group);
      entities_.push_back(Slvs_MakeLineSegment(NextEntity(), group, plane_, seen.points[0], seen.points[1]));
      seen.curve = entities_.back().h;
    } else if (auto* circle = dynamic_cast<CircleElement*>(element)) {
      double x = 0, y = 0, r = 0;
      circle->GetCenter(&x, &y);
      circle->GetRadius(&r);
      seen.points[0] = Point({x, y}, group);
      seen.radius = Param(r, group);
      entities_.push_back(Slvs_MakeDistance(NextEntity(), group, plane_, seen.radius));
      const Slvs_hEntity distance = entities_.back().h;
      entities_.push_back(Slvs_MakeCircle(NextEntity(), group, plane_, seen.points[0], normal_, distance));
      seen.curve = entities_.back().h;
    } else if (auto* arc = dynamic_cast<ArcElement*>(element); arc != nullptr && IsOpenArc(*arc)) {
      double sx = 0, sy = 0, ex = 0, ey = 0;
      arc->GetStartPoint(&sx, &sy);
      arc->GetEndPoint(&ex, &ey);
      seen.arc = true;
      seen.reversed = arc->arc().sense == 0;
      seen.points[0] = Point(arc->arc().center, group);
      seen.points[1] = Point(seen.reversed ? Point2d{ex, ey} : Point2d{sx, sy}, group);
      seen.points[2] = Point(seen.reversed ? Point2d{sx, sy} : Point2d{ex, ey}, group);
      entities_.push_back(
          Slvs_MakeArcOfCircle(NextEntity(), group, plane_, normal_, seen.points[0], seen.points[1], seen.points[2]));
      seen.curve = entities_.back().h;
    } else if (auto* point = dynamic_cast<PointElement*>(element)) {
      seen.points[0] = Point(point->position(), group);
    } else {
      return nullptr;
    }
    return &byElement_.emplace(object, seen).first->second;
  }

  // A point the solver moves, for the constraints that need one of their own.
  Slvs_hEntity HelperPoint(Point2d at) { return Point(at, kSolvedGroup); }
  Slvs_hEntity HelperSegment(Slvs_hEntity a, Slvs_hEntity b) {
    entities_.push_back(Slvs_MakeLineSegment(NextEntity(), kSolvedGroup, plane_, a, b));
    return entities_.back().h;
  }
  Point2d PointAt(Slvs_hEntity point) const {
    const Slvs_Entity& e = entities_[point - 1];
    return {params_[e.param[0] - 1].val, params_[e.param[1] - 1].val};
  }
  // A circle's or arc's radius as the parameters have it now.
  double RadiusOf(const Entities& round) const {
    if (round.arc) return GetDistancePoint2d(PointAt(round.points[0]), PointAt(round.points[1]));
    return std::abs(params_[round.radius - 1].val);
  }

  void Constrain(std::size_t owner, int type, double value, Slvs_hEntity ptA, Slvs_hEntity ptB, Slvs_hEntity a,
                 Slvs_hEntity b = 0) {
    const Slvs_hConstraint handle = static_cast<Slvs_hConstraint>(constraints_.size() + 1);
    constraints_.push_back(Slvs_MakeConstraint(handle, kSolvedGroup, type, plane_, value, ptA, ptB, a, b));
    owners_.push_back(owner);
  }

  // The library's answer; the parameters hold the result when it is okay.
  int Solve(const Entities* dragged, std::vector<std::size_t>* failedOwners) {
    std::vector<Slvs_hConstraint> failed(constraints_.size() + 1);
    Slvs_System system{};
    system.param = params_.data();
    system.params = static_cast<int>(params_.size());
    system.entity = entities_.data();
    system.entities = static_cast<int>(entities_.size());
    system.constraint = constraints_.data();
    system.constraints = static_cast<int>(constraints_.size());
    if (dragged != nullptr) {
      for (int i = 0; i < 4 && dragged->firstParam + i < nextParam_; ++i) system.dragged[i] = dragged->firstParam + i;
    }
    system.failed = failed.data();
    system.faileds = static_cast<int>(failed.size());
    system.calculateFaileds = 1;
    Slvs_Solve(&system, kSolvedGroup);
    for (int i = 0; i < system.faileds; ++i) failedOwners->push_back(owners_[system.failed[i] - 1]);
    return system.result;
  }

  // Writes the solved geometry back; only called after a solve that is okay.
  // Only what moved is marked, so a recompute settles instead of chasing itself.
  void Apply() const {
    for (const auto& [object, seen] : byElement_) {
      bool moved = false;
      const auto update = [&moved](Point2d was, Point2d now) {
        moved = moved || GetDistancePoint2d(was, now) > kMovedBy;
        return now;
      };
      if (auto* line = dynamic_cast<LineElement*>(seen.element)) {
        const Point2d start = update(line->start(), PointAt(seen.points[0]));
        const Point2d end = update(line->end(), PointAt(seen.points[1]));
        line->SetStartPoint(start.x, start.y);
        line->SetEndPoint(end.x, end.y);
      } else if (auto* circle = dynamic_cast<CircleElement*>(seen.element)) {
        double x = 0, y = 0, r = 0;
        circle->GetCenter(&x, &y);
        circle->GetRadius(&r);
        const Point2d center = update({x, y}, PointAt(seen.points[0]));
        const double radius = std::abs(params_[seen.radius - 1].val);
        moved = moved || std::abs(radius - r) > kMovedBy;
        circle->SetCenter(center.x, center.y);
        circle->SetRadius(radius);
      } else if (auto* arc = dynamic_cast<ArcElement*>(seen.element)) {
        Arc2d record = arc->arc();
        double sx = 0, sy = 0, ex = 0, ey = 0;
        arc->GetStartPoint(&sx, &sy);
        arc->GetEndPoint(&ex, &ey);
        const Point2d center = update(record.center, PointAt(seen.points[0]));
        const Point2d from = PointAt(seen.points[1]);
        const Point2d to = PointAt(seen.points[2]);
        const Point2d start = update({sx, sy}, seen.reversed ? to : from);
        update({ex, ey}, seen.reversed ? from : to);
        record.center = center;
        record.majorRadius = record.minorRadius = GetDistancePoint2d(center, from);
        record.startAngle = std::atan2(start.y - center.y, start.x - center.x);
        // Clockwise from the end is counterclockwise from the library's start.
        record.sweepAngle = CounterclockwiseSweep(center, from, to);
        arc->SetCurve(&record);
      } else if (auto* point = dynamic_cast<PointElement*>(seen.element)) {
        const Point2d at = update(point->position(), PointAt(seen.points[0]));
        point->SetXY(at.x, at.y);
      }
      if (moved) MarkAssocObjectModified(object, nullptr);
    }
  }

 private:
  Slvs_hParam Param(double value, Slvs_hGroup group) {
    params_.push_back(Slvs_MakeParam(nextParam_, group, value));
    return nextParam_++;
  }
  Slvs_hEntity NextEntity() { return static_cast<Slvs_hEntity>(entities_.size() + 1); }
  Slvs_hEntity Point(Point2d at, Slvs_hGroup group) {
    const Slvs_hParam u = Param(at.x, group);
    const Slvs_hParam v = Param(at.y, group);
    entities_.push_back(Slvs_MakePoint2d(NextEntity(), group, plane_, u, v));
    return entities_.back().h;
  }

  // Handles are indexes from 1, so that a handle finds its record directly.
  std::vector<Slvs_Param> params_;
  std::vector<Slvs_Entity> entities_;
  std::vector<Slvs_Constraint> constraints_;
  std::vector<std::size_t> owners_;  // the relationship of each constraint
  std::map<IUnknown*, Entities> byElement_;
  Slvs_hParam nextParam_ = 1;
  Slvs_hEntity normal_ = 0;
  Slvs_hEntity plane_ = 0;
};

bool IsLine(const Entities& e) { return e.curve != 0 && e.radius == 0 && !e.arc; }
bool IsCircle(const Entities& e) { return e.radius != 0; }
// A circle or an arc: what has a centre and a radius.
bool IsRound(const Entities& e) { return IsCircle(e) || e.arc; }

// The library's point for an element's key point; a line's middle has none.
std::optional<Slvs_hEntity> KeyPointEntity(const Entities& e, LONG keyPoint) {
  if (keyPoint == 0 && e.points[0] != 0) return e.points[0];
  if (keyPoint == 1 && IsLine(e)) return e.points[1];
  // An arc's start (1) and end (2), whichever way the library runs it.
  if ((keyPoint == 1 || keyPoint == 2) && e.arc) return e.points[(keyPoint == 1) != e.reversed ? 1 : 2];
  return std::nullopt;
}

class Translator {
 public:
  Translator(Problem& problem, std::size_t owner) : problem_(problem), owner_(owner) {}

  // False when the library cannot express the relationship on these operands.
  bool Translate(const Relationship& relationship, const std::vector<const Entities*>& e) {
    const std::vector<HeldOperand>& ops = relationship.operands();
    switch (relationship.kind().kind) {
      case RelationshipKind::kKeyPointConnection:
        return Coincide(*e[0], ops[0].keyPoint, *e[1], ops[1].keyPoint);
      case RelationshipKind::kPointOnElement:
        return PointOn(*e[0], ops[0].keyPoint, *e[1]);
      case RelationshipKind::kCrossing:
        return PointOn(*e[0], ops[0].keyPoint, *e[1]) && PointOn(*e[0], ops[0].keyPoint, *e[2]);
      case RelationshipKind::kHorizontal:
        return Add(SLVS_C_HORIZONTAL, 0, 0, 0, e[0]->curve);
      case RelationshipKind::kVertical:
        return Add(SLVS_C_VERTICAL, 0, 0, 0, e[0]->curve);
      case RelationshipKind::kHorizontalKeyPoints:
      case RelationshipKind::kVerticalKeyPoints: {
        const auto a = KeyPointEntity(*e[0], ops[0].keyPoint);
        const auto b = KeyPointEntity(*e[1], ops[1].keyPoint);
        const int type = relationship.kind().kind == RelationshipKind::kHorizontalKeyPoints ? SLVS_C_HORIZONTAL
                                                                                          : SLVS_C_VERTICAL;
        return a && b && Add(type, 0, *a, *b, 0);
      }
      case RelationshipKind::kTangent:
        return Tangent(*e[0], *e[1]);
      case RelationshipKind::kParallel:
        return Add(SLVS_C_PARALLEL, 0, 0, 0, e[0]->curve, e[1]->curve);
      case RelationshipKind::kPerpendicular:
        if (IsLine(*e[0]) && IsLine(*e[1])) return Add(SLVS_C_PERPENDICULAR, 0, 0, 0, e[0]->curve, e[1]->curve);
        if (IsLine(*e[0]) && IsRound(*e[1])) return Add(SLVS_C_PT_ON_LINE, 0, e[1]->points[0], 0, e[0]->curve);
        if (IsRound(*e[0]) && IsLine(*e[1])) return Add(SLVS_C_PT_ON_LINE, 0, e[0]->points[0], 0, e[1]->curve);
        return false;
      case RelationshipKind::kEqual:
        if (IsLine(*e[0]) && IsLine(*e[1])) return Add(SLVS_C_EQUAL_LENGTH_LINES, 0, 0, 0, e[0]->curve, e[1]->curve);
        if (IsRound(*e[0]) && IsRound(*e[1])) return Add(SLVS_C_EQUAL_RADIUS, 0, 0, 0, e[0]->curve, e[1]->curve);
        return false;
      case RelationshipKind::kCollinear:
        return Add(SLVS_C_PT_ON_LINE, 0, e[1]->points[0], 0, e[0]->curve) &&
               Add(SLVS_C_PT_ON_LINE, 0, e[1]->points[1], 0, e[0]->curve);
      case RelationshipKind::kConcentric:
        return Add(SLVS_C_POINTS_COINCIDENT, 0, e[0]->points[0], e[1]->points[0], 0);
      case RelationshipKind::kSymmetric:
        return Symmetric(e[0]->curve, *e[1], ops[1].keyPoint, *e[2], ops[2].keyPoint);
      case RelationshipKind::kFix: {
        if (ops[0].keyPoint < 0) return true;  // the whole element is among the fixed ones
        const auto point = KeyPointEntity(*e[0], ops[0].keyPoint);
        return point && Add(SLVS_C_WHERE_DRAGGED, 0, *point, 0, 0);
      }
      case RelationshipKind::kLength:
        return Add(SLVS_C_PT_PT_DISTANCE, relationship.values()[0], e[0]->points[0], e[0]->points[1], 0);
      case RelationshipKind::kRadius:
        return Add(SLVS_C_DIAMETER, 2.0 * relationship.values()[0], 0, 0, e[0]->curve);
      case RelationshipKind::kDistance: {
        const auto a = KeyPointEntity(*e[0], ops[0].keyPoint);
        const auto b = KeyPointEntity(*e[1], ops[1].keyPoint);
        return a && b && Add(SLVS_C_PT_PT_DISTANCE, relationship.values()[0], *a, *b, 0);
      }
      default:
        return false;  // the engine's alone: documents keep none of these
    }
  }

 private:
  bool Add(int type, double value, Slvs_hEntity ptA, Slvs_hEntity ptB, Slvs_hEntity a, Slvs_hEntity b = 0) {
    problem_.Constrain(owner_, type, value, ptA, ptB, a, b);
    return true;
  }

  bool Coincide(const Entities& a, LONG keyA, const Entities& b, LONG keyB) {
    const auto pa = KeyPointEntity(a, keyA);
    const auto pb = KeyPointEntity(b, keyB);
    if (pa && pb) return Add(SLVS_C_POINTS_COINCIDENT, 0, *pa, *pb, 0);
    // A line's middle (key point 2) meets a point.
    if (pa && IsLine(b) && keyB == 2) return Add(SLVS_C_AT_MIDPOINT, 0, *pa, 0, b.curve);
    if (pb && IsLine(a) && keyA == 2) return Add(SLVS_C_AT_MIDPOINT, 0, *pb, 0, a.curve);
    return false;
  }

  bool PointOn(const Entities& a, LONG keyA, const Entities& on) {
    const auto point = KeyPointEntity(a, keyA);
    if (!point) return false;
    if (IsLine(on)) return Add(SLVS_C_PT_ON_LINE, 0, *point, 0, on.curve);
    if (IsRound(on)) return Add(SLVS_C_PT_ON_CIRCLE, 0, *point, 0, on.curve);
    return Add(SLVS_C_POINTS_COINCIDENT, 0, *point, on.points[0], 0);
  }

  // A point on the circle joined to its centre (a helper point, or an arc's
  // own end) gives a radius the library can compare with the line's
  // distance from that centre.
  bool Tangent(const Entities& a, const Entities& b) {
    if (IsLine(a) && IsLine(b)) {
      return Add(SLVS_C_PT_ON_LINE, 0, b.points[0], 0, a.curve) && Add(SLVS_C_PT_ON_LINE, 0, b.points[1], 0, a.curve);
    }
    if ((IsLine(a) && IsRound(b)) || (IsRound(a) && IsLine(b))) {
      const Entities& line = IsLine(a) ? a : b;
      const Entities& round = IsLine(a) ? b : a;
      const Slvs_hEntity rim = round.arc ? round.points[1] : RimPoint(round, problem_.PointAt(round.points[0]));
      const Slvs_hEntity radius = problem_.HelperSegment(round.points[0], rim);
      return Add(SLVS_C_EQ_LEN_PT_LINE_D, 0, round.points[0], 0, radius, line.curve);
    }
    if (IsRound(a) && IsRound(b)) {
      // They touch where the line of centres crosses both.
      const Slvs_hEntity centres = problem_.HelperSegment(a.points[0], b.points[0]);
      const Slvs_hEntity touch = RimPoint(a, problem_.PointAt(b.points[0]));
      return Add(SLVS_C_PT_ON_CIRCLE, 0, touch, 0, b.curve) && Add(SLVS_C_PT_ON_LINE, 0, touch, 0, centres);
    }
    return false;
  }

  // A helper point on the circle, started on the side towards `toward`.
  Slvs_hEntity RimPoint(const Entities& circle, Point2d toward) {
    const Point2d center = problem_.PointAt(circle.points[0]);
    const double x = center.x, y = center.y, r = problem_.RadiusOf(circle);
    const double dx = toward.x - x;
    const double dy = toward.y - y;
    const double length = std::hypot(dx, dy);
    const Point2d start = length > 0 ? Point2d{x + r * dx / length, y + r * dy / length} : Point2d{x + r, y};
    const Slvs_hEntity rim = problem_.HelperPoint(start);
    Add(SLVS_C_PT_ON_CIRCLE, 0, rim, 0, circle.curve);
    return rim;
  }

  bool Symmetric(Slvs_hEntity axis, const Entities& a, LONG keyA, const Entities& b, LONG keyB) {
    if (keyA >= 0 || keyB >= 0) {
      const auto pa = KeyPointEntity(a, keyA);
      const auto pb = KeyPointEntity(b, keyB);
      return pa && pb && Add(SLVS_C_SYMMETRIC_LINE, 0, *pa, *pb, axis);
    }
    if (IsLine(a) && IsLine(b)) {
      return Add(SLVS_C_SYMMETRIC_LINE, 0, a.points[0], b.points[0], axis) &&
             Add(SLVS_C_SYMMETRIC_LINE, 0, a.points[1], b.points[1], axis);
    }
    if (IsCircle(a) && IsCircle(b)) {
      return Add(SLVS_C_SYMMETRIC_LINE, 0, a.points[0], b.points[0], axis) &&
             Add(SLVS_C_EQUAL_RADIUS, 0, 0, 0, a.curve, b.curve);
    }
    return a.curve == 0 && b.curve == 0 && Add(SLVS_C_SYMMETRIC_LINE, 0, a.points[0], b.points[0], axis);
  }

  Problem& problem_;
  std::size_t owner_;
};

}  // namespace

LibrarySolve SolveWithLibrary(std::span<Relationship* const> relationships, IUnknown* dragged) {
  LibrarySolve solve;
  SolveOutcome& outcome = solve.outcome;
  Problem problem;
  for (std::size_t owner = 0; owner < relationships.size(); ++owner) {
    const Relationship& relationship = *relationships[owner];
    std::vector<const Entities*> entities;
    for (const HeldOperand& operand : relationship.operands()) {
      IUnknown* element = operand.element.Get();
      const Entities* seen = problem.Add(element, IsWhollyFixed(relationships, element));
      if (seen == nullptr) {
        solve.expressible = false;
        return solve;
      }
      entities.push_back(seen);
    }
    if (!Translator(problem, owner).Translate(relationship, entities)) {
      solve.expressible = false;
      return solve;
    }
  }
  const Entities* draggedEntities = dragged != nullptr ? problem.Add(dragged, IsWhollyFixed(relationships, dragged)) : nullptr;
  std::vector<std::size_t> failed;
  const int result = problem.Solve(draggedEntities, &failed);
  if (result != SLVS_RESULT_OKAY) {
    outcome.reason = result == SLVS_RESULT_INCONSISTENT ? "the relationships contradict each other"
                                                        : "the relationships cannot be met together";
    for (std::size_t owner : failed) {
      if (std::find(outcome.conflicting.begin(), outcome.conflicting.end(), relationships[owner]) ==
          outcome.conflicting.end()) {
        outcome.conflicting.push_back(relationships[owner]);
      }
    }
    return solve;
  }
  problem.Apply();
  outcome.solved = true;
  return solve;
}

}  // namespace host
