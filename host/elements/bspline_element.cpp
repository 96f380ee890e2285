// Geometry, key points, node editing and file form of the B-spline element.
#include "host/elements/bspline_element.h"

#include <cmath>
#include <limits>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_bezier.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/elements/geometry_json.h"
#include "platform/com/task_memory.h"

namespace host {
namespace {

// Holds one B-spline record and edits it by its poles and by its nodes, the distinct knot values
// of the domain. A curve read from saved form or given by a caller is built and checked apart,
// then handed to Adopt, so a rejected one leaves the element as it was. Deleting a node splits the
// curve into Bezier pieces, joins or drops pieces there and builds a clamped curve from the
// result. Poles are numbered from 0, nodes from 1. Curves and GetCurve give out copies, while
// VisitCurves lends the element's own arrays during the call.
constexpr std::uint8_t kOpenForm = 1;
// The record keeps its order in a byte; the curve library refuses orders it cannot evaluate.
constexpr int kLargestOrder = 255;

bool IsFinite(Point2d point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// The distinct knot values of the domain, its ends included: where the nodes are.
std::vector<double> NodeParameters(const BspCurve2d& curve) {
  double start = 0.0;
  double end = 0.0;
  GetBspCurve2dParameterRange(&curve, &start, &end);
  std::vector<double> values{start};
  for (int i = curve.order; i < curve.poleCount; ++i) {
    // A knot must exceed the last value kept, so repeats count once. Order 4 with knots 0 0 0 0 1
    // 1 2 2 2 2 has 6 poles: knots 4 and 5 are looked at and the result is 0, 1, 2.
    if (curve.knots[i] > values.back() && curve.knots[i] < end) values.push_back(curve.knots[i]);
  }
  values.push_back(end);
  return values;
}

// One piece of the piecewise Bezier form and the parameter length it spans.
struct BezierPiece {
  std::vector<Point2d> poles;
  double span;
};

bool SplitIntoPieces(const BspCurve2d& curve, std::vector<BezierPiece>* pieces) {
  BspCurve2d bezier{};
  if (AllocBspCurve2dData(&bezier, GetBezierPoleCount(&curve), curve.order) != 0) return false;
  const bool converted = ConvertBspCurve2dToBezier(&curve, &bezier) == 0;
  if (converted) {
    const int degree = curve.order - 1;
    const std::vector<double> nodes = NodeParameters(bezier);
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
      // Neighbouring pieces share a pole, so each starts degree poles after the one before: for a
      // cubic, poles 0 to 3, then 3 to 6. The poles are copied because the Bezier record is freed
      // below.
      const Point2d* first = bezier.poles + degree * static_cast<int>(i);
      pieces->push_back({std::vector<Point2d>(first, first + degree + 1), nodes[i + 1] - nodes[i]});
    }
  }
  FreeBspCurve2dData(&bezier);
  return converted;
}

// One piece in place of two that meet at a node. The end poles stay, and the
// poles next to them keep the derivative the curve had there, so the joins
// with the neighbouring pieces stay as smooth as they were.
BezierPiece JoinPieces(const BezierPiece& before, const BezierPiece& after) {
  const std::size_t degree = before.poles.size() - 1;
  const double span = before.span + after.span;
  const Point2d start = before.poles.front();
  const Point2d end = after.poles.back();
  BezierPiece joined{std::vector<Point2d>(degree + 1), span};
  joined.poles.front() = start;
  joined.poles.back() = end;
  if (degree >= 2) {
    // A Bezier piece leaves its start with derivative degree * (pole 1 - pole 0) / span. Over a
    // longer span the same derivative needs a proportionally longer first leg: spans 1 and 3 make
    // a leg of length 2 into one of 8. The arriving end is scaled likewise by its own span.
    const Point2d leaving = start + (span / before.span) * (before.poles[1] - start);
    const Point2d arriving = end - (span / after.span) * (end - after.poles[degree - 1]);
    if (degree == 2) {
      // One middle pole cannot keep both derivatives: it takes the mean.
      joined.poles[1] = InterpolatePoint2d(leaving, arriving, 0.5);
    } else {
      // For a cubic the weights are 0 and 1, so the two poles are exactly leaving and arriving;
      // higher degrees space the others evenly between them. Degree 2 is kept out of this branch
      // because the divisor would be zero.
      for (std::size_t i = 1; i < degree; ++i) {
        joined.poles[i] = InterpolatePoint2d(leaving, arriving, static_cast<double>(i - 1) / static_cast<double>(degree - 2));
      }
    }
  }
  return joined;
}

// The clamped curve of the pieces, each interior node at full multiplicity.
bool JoinIntoCurve(const std::vector<BezierPiece>& pieces, int order, double start, BspCurve2d* out) {
  const int degree = order - 1;
  const int count = static_cast<int>(pieces.size());
  // The knots written below come to order at both ends and degree at each interior node, which
  // equals poles plus order. Two cubic pieces give 7 poles and 4 + 3 + 4 = 11 knots.
  if (AllocBspCurve2dData(out, degree * count + 1, order) != 0) return false;
  int pole = 0;
  int knot = 0;
  double at = start;
  for (int i = 0; i < order; ++i) out->knots[knot++] = at;
  for (int i = 0; i < count; ++i) {
    const BezierPiece& piece = pieces[static_cast<std::size_t>(i)];
    // Pieces after the first skip their first pole, which is the last pole of the piece before.
    for (int j = i == 0 ? 0 : 1; j <= degree; ++j) out->poles[pole++] = piece.poles[static_cast<std::size_t>(j)];
    at += piece.span;
    const int repeat = i + 1 < count ? degree : order;
    for (int j = 0; j < repeat; ++j) out->knots[knot++] = at;
  }
  return true;
}

// The Greville abscissa of a pole: the parameter where it pulls the curve most.
double PoleParameter(const BspCurve2d& curve, int index) {
  double sum = 0.0;
  // The mean of the order - 1 knots that follow the pole's own. With order 4 and knots 0 0 0 0 1 1
  // 1 1, pole 1 averages 0, 0 and 1 to 1/3.
  for (int j = 1; j < curve.order; ++j) sum += curve.knots[index + j];
  return sum / (curve.order - 1);
}

}  // namespace

bool IsUsableBspCurve(const BspCurve2d* curve) {
  // This check comes first because the loops below index the arrays by the record's own counts.
  if (!IsValidBspCurve2d(curve)) return false;
  for (int i = 0; i < curve->poleCount; ++i) {
    if (!IsFinite(curve->poles[i])) return false;
  }
  for (int i = 0; i < curve->knotCount; ++i) {
    if (!std::isfinite(curve->knots[i])) return false;
  }
  return true;
}

nlohmann::json BsplineToJson(const BspCurve2d& curve) {
  nlohmann::json poles = nlohmann::json::array();
  for (int i = 0; i < curve.poleCount; ++i) poles.push_back(PointToJson(curve.poles[i]));
  nlohmann::json knots = nlohmann::json::array();
  for (int i = 0; i < curve.knotCount; ++i) knots.push_back(curve.knots[i]);
  // Entry by entry: a braced list would copy the lists and build each pair as a list first.
  nlohmann::json saved(nlohmann::json::value_t::object);
  saved["order"] = curve.order;
  saved["form"] = curve.form;
  saved["poles"] = std::move(poles);
  saved["knots"] = std::move(knots);
  return saved;
}

namespace {

// The saved form read from JSON or from flat fields alike.
template <class Geometry>
bool ReadBspline(const Geometry& geometry, BspCurve2d* out, std::string* error) {
  nlohmann::json room[3];  // for what flat form keeps as a point
  // Reads a whole number within low and high. The range is tested on 64 bits, before the value is
  // narrowed to int.
  const auto number = [&](const char* key, int low, int high, int* value) {
    const nlohmann::json* found = FieldJson(geometry, key, room[0]);
    if (found == nullptr || !found->is_number_integer() || found->get<std::int64_t>() < low ||
        found->get<std::int64_t>() > high) {
      *error = std::string("'") + key + "' must be a whole number from " + std::to_string(low) + " to " +
               std::to_string(high);
      return false;
    }
    *value = static_cast<int>(found->get<std::int64_t>());
    return true;
  };
  int order = 0;
  int form = 0;
  if (!number("order", 2, kLargestOrder, &order) || !number("form", 0, 255, &form)) return false;
  // Both pointers are used down to the end of the loops, so poles and knots get a slot each. Slot
  // 0 can be shared by the numbers, as each is taken out before the next is looked up.
  const nlohmann::json* poles = FieldJson(geometry, "poles", room[1]);
  const nlohmann::json* knots = FieldJson(geometry, "knots", room[2]);
  // A file saying how many poles it has must not make us allocate more than it holds.
  if (poles == nullptr || !poles->is_array() || poles->size() < static_cast<std::size_t>(order) ||
      poles->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - kLargestOrder) ||
      knots == nullptr || !knots->is_array() || knots->size() != poles->size() + static_cast<std::size_t>(order)) {
    *error = "'poles' must hold at least 'order' points and 'knots' as many numbers as poles and order together";
    return false;
  }
  BspCurve2d loaded{};
  if (AllocBspCurve2dData(&loaded, static_cast<int>(poles->size()), order) != 0) {
    *error = "no memory for the curve";
    return false;
  }
  loaded.form = static_cast<std::uint8_t>(form);
  bool good = true;
  for (int i = 0; good && i < loaded.poleCount; ++i) {
    const nlohmann::json& pole = (*poles)[static_cast<std::size_t>(i)];
    // The types are tested before get is called, which throws on a wrong one. The first bad entry
    // ends both loops through good.
    good = pole.is_array() && pole.size() == 2 && pole[0].is_number() && pole[1].is_number();
    if (good) loaded.poles[i] = {pole[0].get<double>(), pole[1].get<double>()};
  }
  for (int i = 0; good && i < loaded.knotCount; ++i) {
    const nlohmann::json& knot = (*knots)[static_cast<std::size_t>(i)];
    good = knot.is_number();
    if (good) loaded.knots[i] = knot.get<double>();
  }
  if (!good || !IsUsableBspCurve(&loaded)) {
    *error = "'poles' must be points [x, y] and 'knots' numbers, all finite, the knots never decreasing over a domain";
    good = false;
  }
  // On success out takes over the allocated arrays, so they are freed here only on failure.
  if (good) {
    *out = loaded;
  } else {
    FreeBspCurve2dData(&loaded);
  }
  return good;
}

}  // namespace

bool BsplineFromJson(const nlohmann::json& geometry, BspCurve2d* out, std::string* error) {
  return ReadBspline(geometry, out, error);
}

BsplineElement::~BsplineElement() { FreeBspCurve2dData(&curve_); }

// Any form other than kOpenForm counts as closed without a look at the poles. With kOpenForm the
// geometry decides, and a test that fails counts as open.
bool BsplineElement::IsClosed() const {
  int closed = 0;
  return curve_.form != kOpenForm || (IsClosedBspCurve2d(&curve_, &closed) == 0 && closed == 1);
}

// The source is emptied afterwards, so the arrays have one owner. It must not be curve_ itself,
// whose arrays are freed before the copy.
void BsplineElement::Adopt(BspCurve2d* curve) {
  FreeBspCurve2dData(&curve_);
  curve_ = *curve;
  *curve = {};
}

// Returns an empty list when there is no curve, and also when memory for the copy runs out.
std::vector<OwnedCurve> BsplineElement::Curves() const {
  std::vector<OwnedCurve> curves;
  if (!HasCurve()) return curves;
  BspCurve2d* copy = AllocBspCurve2d();
  if (copy == nullptr) return curves;
  if (CopyBspCurve2dData(&curve_, copy) != 0) {
    FreeBspCurve2d(copy);
    return curves;
  }
  curves.emplace_back(copy, kCurveKindBspline);
  return curves;
}

// Located and drawn in great numbers: the visit copies no curve to the heap.
void BsplineElement::VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const {
  if (!HasCurve()) return;
  // The record shares the element's poles and knots: visitors only read them.
  BspCurve2d record = curve_;
  // The record is a local, so a visitor must not keep its address after returning.
  visit(TypedCurve2d{&record, kCurveKindBspline});
}

std::vector<KeyPoint> BsplineElement::KeyPoints() const {
  std::vector<KeyPoint> points;
  if (!HasCurve()) return points;
  // The dereference holds because the curve and the index range are already checked here.
  for (int i = 0; i < curve_.poleCount; ++i) points.push_back(*KeyPointAt(i));
  return points;
}

std::optional<KeyPoint> BsplineElement::KeyPointAt(int index) const {
  if (!HasCurve() || index < 0 || index >= curve_.poleCount) return std::nullopt;
  return KeyPoint{curve_.poles[index], kKeyPointOrdinary, PoleParameter(curve_, index)};
}

HRESULT BsplineElement::MoveKeyPoint(int index, Point2d to) {
  if (!HasCurve() || index < 0 || index >= curve_.poleCount) return E_INVALIDARG;
  const int last = curve_.poleCount - 1;
  // Decided before any pole moves: a kOpenForm curve is closed by its geometry, and moving one end
  // first would make it look open and leave the other end behind.
  const bool seam = IsClosed() && (index == 0 || index == last);
  curve_.poles[index] = to;
  if (seam) {
    curve_.poles[0] = to;
    curve_.poles[last] = to;
  }
  return S_OK;
}

void BsplineElement::ApplyTransform(const Matrix2d& matrix) {
  // An affine map of the poles maps the whole curve, so knots and form stay. Without a curve
  // poleCount is 0 and nothing happens.
  for (int i = 0; i < curve_.poleCount; ++i) curve_.poles[i] = TransformPoint2d(matrix, curve_.poles[i]);
}

nlohmann::json BsplineElement::SaveGeometry() const { return BsplineToJson(curve_); }

bool BsplineElement::LoadGeometry(const nlohmann::json& geometry, std::string* error) {
  BspCurve2d loaded{};
  // Reading into a local keeps the present curve when the saved form is refused.
  if (!ReadBspline(geometry, &loaded, error)) return false;
  Adopt(&loaded);
  return true;
}

bool BsplineElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  BspCurve2d loaded{};
  if (!ReadBspline(geometry, &loaded, error)) return false;
  Adopt(&loaded);
  return true;
}

// The caller receives a copy of its own and must release it. On failure the pointer is null,
// unless the argument itself was null.
HRESULT BsplineElement::GetCurve(BspCurve2d** curve) {
  if (curve == nullptr) return E_POINTER;
  *curve = nullptr;
  if (!HasCurve()) return E_FAIL;
  BspCurve2d* copy = AllocBspCurve2d();
  if (copy == nullptr) return E_OUTOFMEMORY;
  if (CopyBspCurve2dData(&curve_, copy) != 0) {
    FreeBspCurve2d(copy);
    return E_OUTOFMEMORY;
  }
  *curve = copy;
  return S_OK;
}

HRESULT BsplineElement::SetCurve(const BspCurve2d* curve) {
  if (curve == nullptr) return E_POINTER;
  if (!IsUsableBspCurve(curve)) return E_INVALIDARG;
  BspCurve2d copy{};
  // The copy is made before the old curve is freed, so running out of memory changes nothing.
  if (CopyBspCurve2dData(curve, &copy) != 0) return E_OUTOFMEMORY;
  Adopt(&copy);
  return S_OK;
}

HRESULT BsplineElement::GetLength(double* length) {
  if (length == nullptr) return E_POINTER;
  if (!HasCurve()) return E_FAIL;
  return GetLengthBspCurve2d(&curve_, length) == 0 ? S_OK : E_FAIL;
}

HRESULT BsplineElement::GetBspCurveOrder(LONG* order) {
  if (order == nullptr) return E_POINTER;
  if (!HasCurve()) return E_FAIL;
  *order = curve_.order;
  return S_OK;
}

// Gives the 1-based number of the node nearest to the point, however far away it is; 0 stays when
// the point is not finite or there is no curve.
HRESULT BsplineElement::GetBspCurveNodeAtPoint(double x, double y, LONG* node) {
  if (node == nullptr) return E_POINTER;
  *node = 0;
  const Point2d point{x, y};
  if (!IsFinite(point)) return E_INVALIDARG;
  if (!HasCurve()) return E_FAIL;
  const std::vector<double> nodes = NodeParameters(curve_);
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Point2d at{};
    if (EvaluateBspCurve2d(&curve_, nodes[i], &at) != 0) return E_FAIL;
    const double distance = GetDistancePoint2d(at, point);
    // Strictly nearer, so the first of equal nodes wins: at the seam of a closed curve that is
    // node 1, not the last.
    if (distance < nearest) {
      nearest = distance;
      *node = static_cast<LONG>(i + 1);
    }
  }
  return S_OK;
}

HRESULT BsplineElement::InsertBspCurveNode(LONG times, double x, double y) {
  const Point2d point{x, y};
  if (!IsFinite(point)) return E_INVALIDARG;
  if (!HasCurve()) return E_FAIL;
  // A node can be inserted with multiplicity up to the degree: 1 to 3 for order 4.
  if (times < 1 || times >= curve_.order) return E_INVALIDARG;
  double t = 0.0;
  Point2d foot{};
  if (ProjectPointOnBspCurve2d(&curve_, point, &t) != 0 || EvaluateBspCurve2d(&curve_, t, &foot) != 0) return E_FAIL;
  // S_FALSE, with the curve unchanged, when the foot of the point falls on a node, either by
  // parameter or by position.
  for (double node : NodeParameters(curve_)) {
    Point2d at{};
    EvaluateBspCurve2d(&curve_, node, &at);
    if (node == t || IsEqualPoint2d(at, foot)) return S_FALSE;
  }
  return InsertKnotBspCurve2d(&curve_, t, static_cast<int>(times)) == 0 ? S_OK : E_FAIL;
}

// Removes a node by merging the two pieces beside it, or by dropping the end piece of an open
// curve. The rebuilt curve has every interior node at full multiplicity, so its pole count and key
// point numbers may change even away from the deleted node.
HRESULT BsplineElement::DeleteBspCurveNode(LONG node) {
  if (!HasCurve()) return E_FAIL;
  std::vector<BezierPiece> pieces;
  if (!SplitIntoPieces(curve_, &pieces)) return E_FAIL;
  // Three pieces have nodes 1 to 4. A single piece is refused, as nothing would be left to join or
  // keep.
  const LONG last = static_cast<LONG>(pieces.size()) + 1;
  if (node < 1 || node > last || pieces.size() < 2) return E_INVALIDARG;
  double start = 0.0;
  GetBspCurve2dParameterRange(&curve_, &start, nullptr);
  const bool closed = IsClosed();
  if (closed && (node == 1 || node == last)) {
    // The seam goes: the last and the first piece become one, and the curve
    // now starts and ends at the node after the seam.
    const BezierPiece joined = JoinPieces(pieces.back(), pieces.front());
    // The start moves on by the dropped first span, so the other nodes keep their parameters. With
    // nodes 0, 1, 2, 3 the new curve has nodes 1, 2 and 4: the joined piece spans 1 + 1 and the
    // total stays 3. The span must be read before the piece is erased.
    start += pieces.front().span;
    pieces.pop_back();
    pieces.erase(pieces.begin());
    pieces.push_back(joined);
  } else if (node == 1) {
    start += pieces.front().span;
    pieces.erase(pieces.begin());
  } else if (node == last) {
    pieces.pop_back();
  } else {
    // Node n lies between pieces n - 2 and n - 1, counted from 0: node 2 joins pieces 0 and 1.
    const auto before = pieces.begin() + (node - 2);
    *before = JoinPieces(*before, *(before + 1));
    pieces.erase(before + 1);
  }
  BspCurve2d rebuilt{};
  if (!JoinIntoCurve(pieces, curve_.order, start, &rebuilt)) return E_OUTOFMEMORY;
  // JoinIntoCurve leaves the form unset, and IsClosed depends on it.
  rebuilt.form = curve_.form;
  Adopt(&rebuilt);
  return S_OK;
}

}  // namespace host
