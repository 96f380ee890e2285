// The search, in the order a drafter's eye ranks things: a key point beats a
// crossing, which beats a tangent or perpendicular point from the line's
// fixed end; failing those, the nearest curve or alignment the point can
// slide along, and where two of them meet near the cursor, both.
#include "host/inference/inference_search.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

struct Snap {
  FoundRelation relation;
  Point2d point;
  double distance;
};

// A set of points the cursor may slide along: an element's curves, or a straight guide.
struct Locus {
  FoundRelation relation;
  Point2d foot;     // the locus point nearest the cursor
  double distance;  // from the cursor to the foot
  const ElementBase* curves = nullptr;  // set for an element; else the guide below
  Line2d guide{};
};

FoundRelation Relation(InferenceClass inference, IUnknown* target = nullptr, LONG keyPoint = -1) {
  FoundRelation relation;
  relation.inference = inference;
  relation.target = target;
  relation.targetKeyPoint = keyPoint;
  return relation;
}

void KeepNearer(std::optional<Snap>* best, Snap candidate) {
  if (!*best || candidate.distance < (*best)->distance) *best = candidate;
}

bool RoleOffered(const SearchSwitches& switches, KeyPointRole role) {
  switch (role) {
    case KeyPointRole::kEnd:
      return switches.endPoints;
    case KeyPointRole::kMid:
      return switches.midPoints;
    case KeyPointRole::kCenter:
      return switches.centers;
  }
  return false;
}

bool LiesOn(const ElementBase& element, Point2d point) {
  auto nearest = NearestPointOn(element, point);
  return nearest && nearest->distance <= GetDistanceTolerance();
}

std::optional<Snap> NearestKeyPoint(const SearchRequest& request) {
  std::optional<Snap> best;
  for (const NearbyElement& nearby : request.nearby) {
    for (const ClassifiedKeyPoint& keyPoint : nearby.keyPoints) {
      const double distance = GetDistancePoint2d(keyPoint.point, request.cursor);
      if (distance > request.radius || !RoleOffered(request.switches, keyPoint.role)) continue;
      KeepNearer(&best, {Relation(InferenceClass::kKeyPoint, nearby.identity, keyPoint.index), keyPoint.point, distance});
    }
  }
  return best;
}

// Each nearby element's point nearest the cursor, in the order of request.nearby.
using NearestPoints = std::vector<std::optional<NearestPoint>>;

NearestPoints NearestToCursor(const SearchRequest& request) {
  NearestPoints nearest;
  nearest.reserve(request.nearby.size());
  // Only points within the radius are asked about: a curve plainly beyond it costs no search.
  for (const NearbyElement& nearby : request.nearby) {
    nearest.push_back(NearestPointOn(*nearby.element, request.cursor, request.radius));
  }
  return nearest;
}

std::optional<Snap> NearestCrossing(const SearchRequest& request, const NearestPoints& nearest) {
  std::vector<const NearbyElement*> under;
  for (std::size_t i = 0; i < request.nearby.size(); ++i) {
    if (nearest[i] && nearest[i]->distance <= request.radius) under.push_back(&request.nearby[i]);
  }
  std::optional<Snap> best;
  std::vector<CurveIntersection2d> meetings;
  for (std::size_t i = 0; i < under.size(); ++i) {
    const std::vector<OwnedCurve> first = under[i]->element->Curves();
    for (std::size_t j = i + 1; j < under.size(); ++j) {
      const std::vector<OwnedCurve> second = under[j]->element->Curves();
      for (const OwnedCurve& a : first) {
        for (const OwnedCurve& b : second) {
          int overlap = 0;
          meetings.clear();
          if (FindCurveIntersections2d(&a.get(), &b.get(), &meetings, &overlap) != 0) continue;
          for (const CurveIntersection2d& meeting : meetings) {
            const double distance = GetDistancePoint2d(meeting.point, request.cursor);
            if (distance > request.radius) continue;
            FoundRelation relation = Relation(InferenceClass::kCrossing, under[i]->identity);
            relation.secondTarget = under[j]->identity;
            KeepNearer(&best, {relation, meeting.point, distance});
          }
        }
      }
    }
  }
  return best;
}

// Points of circles and arcs where a line from the pivot touches them.
std::optional<Snap> NearestTangentPoint(const SearchRequest& request) {
  std::optional<Snap> best;
  const Point2d pivot = *request.pivot;
  for (const NearbyElement& nearby : request.nearby) {
    auto circle = CircleOf(*nearby.element);
    if (!circle) continue;
    const Vector2d out = pivot - circle->center;
    const double apart = GetLengthVector2d(out);
    if (apart <= circle->radius + GetDistanceTolerance()) continue;  // from inside or on it no line touches
    const double toward = std::atan2(out.y, out.x);
    const double spread = std::acos(circle->radius / apart);
    for (double side : {-1.0, 1.0}) {
      const double angle = toward + side * spread;
      const Point2d touch = circle->center + circle->radius * Vector2d{std::cos(angle), std::sin(angle)};
      const double distance = GetDistancePoint2d(touch, request.cursor);
      if (distance > request.radius || !LiesOn(*nearby.element, touch)) continue;
      KeepNearer(&best, {Relation(InferenceClass::kTangent, nearby.identity), touch, distance});
    }
  }
  return best;
}

// Feet of perpendiculars from the pivot onto lines, circles and arcs.
std::optional<Snap> NearestPerpendicularFoot(const SearchRequest& request) {
  std::optional<Snap> best;
  const Point2d pivot = *request.pivot;
  for (const NearbyElement& nearby : request.nearby) {
    std::vector<Point2d> feet;
    if (auto line = LineOf(*nearby.element)) {
      double param = 0.0;
      ProjectPointOnLine2d(&*line, pivot, &param);
      Point2d foot{};
      EvaluateLine2d(&*line, param, &foot);
      feet.push_back(foot);
    } else if (auto circle = CircleOf(*nearby.element)) {
      const Vector2d out = pivot - circle->center;
      const double apart = GetLengthVector2d(out);
      if (apart > GetDistanceTolerance()) {
        const Vector2d unit = (1.0 / apart) * out;
        feet.push_back(circle->center + circle->radius * unit);
        feet.push_back(circle->center - circle->radius * unit);
      }
    }
    for (Point2d foot : feet) {
      const double distance = GetDistancePoint2d(foot, request.cursor);
      if (distance > request.radius || IsEqualPoint2d(foot, pivot) || !LiesOn(*nearby.element, foot)) continue;
      KeepNearer(&best, {Relation(InferenceClass::kPerpendicular, nearby.identity), foot, distance});
    }
  }
  return best;
}

Locus Guide(FoundRelation relation, Point2d through, Vector2d direction, Point2d cursor) {
  Locus locus{relation, through, 0.0, nullptr, {}};
  CreateLine2dFromPointDirection(&locus.guide, through, CreateUnitVector2d(direction), -1.0, 1.0);
  double param = 0.0;
  ProjectPointOnLine2d(&locus.guide, cursor, &param);
  EvaluateLine2d(&locus.guide, param, &locus.foot);
  locus.distance = GetDistancePoint2d(locus.foot, cursor);
  return locus;
}

// Straight guides within the radius of the point: alignments with remembered
// key points and directions of the line from its pivot.
void CollectGuides(const SearchRequest& request, Point2d at, double radius, std::vector<Locus>* loci) {
  const SearchSwitches& on = request.switches;
  for (const AlignmentPoint& aligned : request.alignment) {
    if (IsEqualPoint2d(aligned.point, at)) continue;
    FoundRelation level = Relation(InferenceClass::kLevel, aligned.identity, aligned.keyPoint);
    level.alignedFrom = aligned.point;
    if (on.On(InferenceClass::kLevel) && std::abs(at.y - aligned.point.y) <= radius) {
      loci->push_back(Guide(level, aligned.point, {1.0, 0.0}, at));
    }
    FoundRelation plumb = Relation(InferenceClass::kPlumb, aligned.identity, aligned.keyPoint);
    plumb.alignedFrom = aligned.point;
    if (on.On(InferenceClass::kPlumb) && std::abs(at.x - aligned.point.x) <= radius) {
      loci->push_back(Guide(plumb, aligned.point, {0.0, 1.0}, at));
    }
  }
  if (!request.pivot) return;
  const Point2d pivot = *request.pivot;
  // Near the pivot every direction is close: no direction is offered there.
  if (GetDistancePoint2d(pivot, at) <= request.radius) return;
  auto offer = [&](InferenceClass inference, IUnknown* target, Vector2d direction) {
    Locus locus = Guide(Relation(inference, target), pivot, direction, at);
    if (locus.distance <= radius) loci->push_back(locus);
  };
  if (on.On(InferenceClass::kHorizontalLine)) offer(InferenceClass::kHorizontalLine, nullptr, {1.0, 0.0});
  if (on.On(InferenceClass::kVerticalLine)) offer(InferenceClass::kVerticalLine, nullptr, {0.0, 1.0});
  if (on.On(InferenceClass::kParallel)) {
    for (const NearbyElement& line : request.parallelTo) {
      if (auto record = LineOf(*line.element)) {
        offer(InferenceClass::kParallel, line.identity, {record->direction.x, record->direction.y});
      }
    }
  }
}

std::vector<Locus> CollectLoci(const SearchRequest& request, const NearestPoints& nearest) {
  std::vector<Locus> loci;
  if (request.switches.On(InferenceClass::kPointOnElement)) {
    for (std::size_t i = 0; i < request.nearby.size(); ++i) {
      const NearbyElement& nearby = request.nearby[i];
      if (!nearest[i] || nearest[i]->distance > request.radius) continue;
      loci.push_back({Relation(InferenceClass::kPointOnElement, nearby.identity), nearest[i]->point,
                      nearest[i]->distance, nearby.element, {}});
    }
  }
  CollectGuides(request, request.cursor, request.radius, &loci);
  // Of equally near guides, the one from the nearer key point is the one meant.
  auto source = [&request](const Locus& locus) {
    return locus.relation.alignedFrom ? GetDistancePoint2d(*locus.relation.alignedFrom, request.cursor) : 0.0;
  };
  std::stable_sort(loci.begin(), loci.end(), [&source](const Locus& a, const Locus& b) {
    if (std::abs(a.distance - b.distance) > GetDistanceTolerance()) return a.distance < b.distance;
    return source(a) < source(b);
  });
  return loci;
}

// Where the two loci meet nearest the cursor, within the radius.
std::optional<Point2d> Meeting(const Locus& a, const Locus& b, const SearchRequest& request) {
  if (a.curves != nullptr && b.curves != nullptr) return std::nullopt;  // two curves meet at a crossing
  std::optional<Point2d> best;
  auto consider = [&](Point2d point) {
    if (GetDistancePoint2d(point, request.cursor) > request.radius) return;
    if (!best || GetDistancePoint2d(point, request.cursor) < GetDistancePoint2d(*best, request.cursor)) best = point;
  };
  if (a.curves == nullptr && b.curves == nullptr) {
    Point2d point{};
    double pa = 0.0, pb = 0.0;
    if (IntersectLines2d(&a.guide, &b.guide, &point, &pa, &pb) == 0) consider(point);
    return best;
  }
  const Locus& curve = a.curves != nullptr ? a : b;
  const Locus& guide = a.curves != nullptr ? b : a;
  // The guide as a segment long enough to reach every point within the radius.
  Line2d reach{};
  CreateLine2dFromPointDirection(&reach, guide.foot, guide.guide.direction, -4.0 * request.radius,
                                 4.0 * request.radius);
  const TypedCurve2d line{&reach, kCurveKindLine};
  std::vector<CurveIntersection2d> meetings;
  for (const OwnedCurve& owned : curve.curves->Curves()) {
    int overlap = 0;
    meetings.clear();
    if (FindCurveIntersections2d(&owned.get(), &line, &meetings, &overlap) != 0) continue;
    for (const CurveIntersection2d& meeting : meetings) consider(meeting.point);
  }
  return best;
}

bool SameRelation(const FoundRelation& a, const FoundRelation& b) {
  return a.inference == b.inference && a.target == b.target;
}

SearchResult FromLoci(const SearchRequest& request, const NearestPoints& nearest) {
  const std::vector<Locus> loci = CollectLoci(request, nearest);
  if (loci.empty()) return {request.cursor, {}};
  const Locus& first = loci.front();
  std::optional<Point2d> bestMeeting;
  const Locus* partner = nullptr;
  for (std::size_t i = 1; i < loci.size(); ++i) {
    if (SameRelation(first.relation, loci[i].relation)) continue;
    auto meeting = Meeting(first, loci[i], request);
    if (!meeting) continue;
    if (!bestMeeting ||
        GetDistancePoint2d(*meeting, request.cursor) < GetDistancePoint2d(*bestMeeting, request.cursor)) {
      bestMeeting = meeting;
      partner = &loci[i];
    }
  }
  if (partner != nullptr) return {*bestMeeting, {first.relation, partner->relation}};
  return {first.foot, {first.relation}};
}

// A second relationship that the snapped point satisfies as it is.
std::optional<FoundRelation> AlsoHolding(const SearchRequest& request, const Snap& snap) {
  if (snap.relation.inference == InferenceClass::kTangent || snap.relation.inference == InferenceClass::kPerpendicular) {
    if (request.switches.On(InferenceClass::kPointOnElement)) {
      return Relation(InferenceClass::kPointOnElement, snap.relation.target);
    }
    return std::nullopt;
  }
  std::vector<Locus> guides;
  CollectGuides(request, snap.point, GetDistanceTolerance(), &guides);
  // An alignment from a point of the element snapped to (its own or one
  // joined to it there) would quietly tie that element's shape: make it
  // level or plumb.
  std::vector<Point2d> snappedPoints;
  for (const NearbyElement& nearby : request.nearby) {
    if (nearby.identity != snap.relation.target) continue;
    for (const ClassifiedKeyPoint& keyPoint : nearby.keyPoints) snappedPoints.push_back(keyPoint.point);
  }
  std::erase_if(guides, [&](const Locus& guide) {
    return guide.relation.alignedFrom && std::any_of(snappedPoints.begin(), snappedPoints.end(), [&](Point2d point) {
             return IsEqualPoint2d(point, *guide.relation.alignedFrom);
           });
  });
  if (!guides.empty()) return guides.front().relation;
  return std::nullopt;
}

}  // namespace

SearchResult SearchAtCursor(const SearchRequest& request) {
  const SearchSwitches& on = request.switches;
  std::optional<Snap> snap;
  if (on.On(InferenceClass::kKeyPoint)) snap = NearestKeyPoint(request);
  // The crossings and the loci both start from the curves' nearest points.
  const NearestPoints nearest = snap ? NearestPoints{} : NearestToCursor(request);
  if (!snap && on.On(InferenceClass::kCrossing)) snap = NearestCrossing(request, nearest);
  if (request.pivot) {
    if (!snap && on.On(InferenceClass::kTangent)) snap = NearestTangentPoint(request);
    if (!snap && on.On(InferenceClass::kPerpendicular)) snap = NearestPerpendicularFoot(request);
  }
  if (!snap) return FromLoci(request, nearest);
  SearchResult result{snap->point, {snap->relation}};
  if (auto second = AlsoHolding(request, *snap)) result.found.push_back(*second);
  return result;
}

}  // namespace host
