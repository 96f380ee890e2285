// The checks walk the content's curves: ends are matched within the distance
// tolerance, and two curves may meet only at shared ends.
#include "host/partdoc/profile_check.h"

#include <numeric>
#include <vector>

#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/element_base.h"
#include "host/elements/element_class_ids.h"
#include "host/partdoc/iz_profile_element.h"
#include "host/vecmath/tolerance.h"
#include "host/zengine/document.h"

namespace host {
namespace {

// Judges whether a profile's drawn content suits a feature kind and answers with the first failing
// check's status. CheckProfileContent flattens the filed elements into curves with their end
// points and counts hole circles apart. The checks then run in a fixed order: hole circle, open
// ends, crossings, number of loops. The kind decides which of them apply, except for crossings,
// which are tested for all kinds.
struct ProfileCurve {
  OwnedCurve curve;
  bool closed = false;
  Point2d ends[2]{};
};

// Kinds may fall under several of these tests: kind 2 needs closed chains and is revolved, while
// kind 3 needs a hole circle but may have open chains.
bool NeedsClosedChains(LONG kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 5; }
bool IsRevolved(LONG kind) { return kind == 2 || kind == 5; }
bool NeedsHoleCircle(LONG kind) { return kind == 3 || kind == 7; }

// Meeting does not carry over: a may meet b and b meet c while a and c lie farther apart than the
// tolerance.
bool Meet(Point2d a, Point2d b) { return GetDistancePoint2d(a, b) <= GetDistanceTolerance(); }

// Both curves must have an end at the point. Where one curve's end touches the middle of another,
// the answer is false and HasCrossing reports a crossing.
bool IsSharedEnd(const ProfileCurve& a, const ProfileCurve& b, Point2d point) {
  for (Point2d endA : a.ends) {
    for (Point2d endB : b.ends) {
      if (Meet(endA, point) && Meet(endB, point)) return true;
    }
  }
  return false;
}

bool Joined(const ProfileCurve& a, const ProfileCurve& b) {
  // A closed curve joins nothing, so CountLoops keeps it as a loop of its own.
  if (a.closed || b.closed) return false;
  for (Point2d endA : a.ends) {
    for (Point2d endB : b.ends) {
      if (Meet(endA, endB)) return true;
    }
  }
  return false;
}

// Chains of curves joined end to end, and closed curves, each one loop.
int CountLoops(const std::vector<ProfileCurve>& curves) {
  std::vector<std::size_t> root(curves.size());
  std::iota(root.begin(), root.end(), 0);
  // Follows the links to the index that stands for the whole chain, shortening the path on the
  // way.
  const auto find = [&root](std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  // For a triangle of curves 0, 1 and 2, joining 0 to 1 and then 0 to 2 leaves root as {1, 2, 2}.
  // Index 2 alone is its own root, so there is one loop; a separate circle would make two.
  for (std::size_t a = 0; a < curves.size(); ++a) {
    for (std::size_t b = a + 1; b < curves.size(); ++b) {
      if (Joined(curves[a], curves[b])) root[find(a)] = find(b);
    }
  }
  int loops = 0;
  for (std::size_t i = 0; i < curves.size(); ++i) loops += find(i) == i ? 1 : 0;
  return loops;
}

bool HasOpenEnd(const std::vector<ProfileCurve>& curves) {
  for (std::size_t a = 0; a < curves.size(); ++a) {
    if (curves[a].closed) continue;
    for (Point2d end : curves[a].ends) {
      bool met = false;
      for (std::size_t b = 0; b < curves.size() && !met; ++b) {
        // The curve itself is left out because its end would match itself and no end would ever
        // count as open.
        met = b != a && !curves[b].closed && (Meet(end, curves[b].ends[0]) || Meet(end, curves[b].ends[1]));
      }
      if (!met) return true;
    }
  }
  return false;
}

bool HasCrossing(const std::vector<ProfileCurve>& curves) {
  for (std::size_t a = 0; a < curves.size(); ++a) {
    for (std::size_t b = a + 1; b < curves.size(); ++b) {
      std::vector<CurveIntersection2d> meetings;
      int overlap = 0;
      if (FindCurveIntersections2d(&curves[a].curve.get(), &curves[b].curve.get(), &meetings, &overlap) != 0) {
        continue;
      }
      // Curves that run along each other fail even when their ends are shared.
      if (overlap != 0) return true;
      for (const CurveIntersection2d& meeting : meetings) {
        if (!IsSharedEnd(curves[a], curves[b], meeting.point)) return true;
      }
    }
  }
  return false;
}

}  // namespace

LONG CheckProfileContent(const Document& content, LONG kind) {
  std::vector<ProfileCurve> curves;
  int holeCircles = 0;
  for (const ComPtr<IUnknown>& filed : content.filed()) {
    ElementBase* element = ElementOf(filed.Get());
    if (element == nullptr) continue;
    // A hole circle is counted and its curves are left out, so they take no part in the end,
    // crossing or loop checks.
    if (element->ClassId() == CLSID_HoleCircleElement) {
      ++holeCircles;
      continue;
    }
    // A point marks a place; it has no ends that must meet.
    if (element->ClassId() == CLSID_PointElement) continue;
    for (OwnedCurve& curve : element->Curves()) {
      ProfileCurve entry{std::move(curve)};
      int closed = 0;
      IsClosedTypedCurve2d(&entry.curve.get(), &closed);
      entry.closed = closed != 0;
      GetTypedCurve2dEndPoints(&entry.curve.get(), &entry.ends[0], &entry.ends[1]);
      curves.push_back(std::move(entry));
    }
  }
  if (NeedsHoleCircle(kind) && holeCircles == 0) return kProfileNoHoleCircle;
  if (NeedsClosedChains(kind) && HasOpenEnd(curves)) return kProfileOpenEnd;
  if (HasCrossing(curves)) return kProfileCrossing;
  // Content without curves has zero loops, no open end and no crossing, so it passes here too.
  if (IsRevolved(kind) && CountLoops(curves) > 1) return kProfileSeveralLoops;
  return kProfileUsable;
}

}  // namespace host
