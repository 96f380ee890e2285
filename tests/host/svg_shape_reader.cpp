// The SVG shapes read back independently of the writer: arcs by the
// end-point to centre conversion that SVG renderers use, Bezier
// segments by their Bernstein form.
#include "tests/host/svg_shape_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

namespace svg_test {
namespace {

// Turns the text of one SVG element into points along its outline and measures how far one list of
// points lies from the line through another. SampleShape chooses by tag: paths are walked command
// by command from a current point, lines are sampled as Beziers of two points, circles and
// ellipses by angle. Each segment sampler leaves out its start, which the list already holds. An
// attribute that is missing reads as an empty string, which is how SampleShape sees that an
// ellipse has no transform.
std::string Attribute(const std::string& element, const std::string& name) {
  // The leading space makes the whole name match: a search for d does not stop at the end of
  // id="...".
  const std::string key = " " + name + "=\"";
  const std::size_t at = element.find(key);
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size();
  return element.substr(from, element.find('"', from) - from);
}

// The attribute must be there: std::stod throws std::invalid_argument on an empty string.
double Number(const std::string& element, const std::string& name) { return std::stod(Attribute(element, name)); }

Point2d Lerp(Point2d a, Point2d b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The angle from u to v, from -pi to pi, by cross and dot product, so neither needs unit length:
// (1,0) to (0,1) gives atan2(1, 0), a quarter turn.
double SignedAngle(double ux, double uy, double vx, double vy) {
  return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// An SVG arc from `from` to `to`, sampled by its centre form.
void SampleArc(Point2d from, double rx, double ry, double degrees, bool large, bool sweep, Point2d to,
               int perSegment, std::vector<Point2d>* points) {
  const double phi = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(phi), s = std::sin(phi);
  // Half the chord, turned into the ellipse's own axes, with the chord's midpoint as origin; the
  // ends then lie at (x1, y1) and (-x1, -y1).
  const double hx = (from.x - to.x) / 2.0, hy = (from.y - to.y) / 2.0;
  const double x1 = c * hx + s * hy, y1 = -s * hx + c * hy;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  // The radii are too small to reach both ends and grow just enough. With both radii 5 and ends 20
  // apart, lambda is 100/25 = 4, and the radii become 10.
  if (lambda > 1.0) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // Two centres fit the ends and radii; the flags choose one by the sign. The max keeps rounding
  // from putting a tiny negative number under the root when the chord is a full diameter.
  const double root = (large != sweep ? 1.0 : -1.0) * std::sqrt(std::max(0.0, numerator / denominator));
  const double cx1 = root * rx * y1 / ry, cy1 = -root * ry * x1 / rx;
  const double cx = c * cx1 - s * cy1 + (from.x + to.x) / 2.0;
  const double cy = s * cx1 + c * cy1 + (from.y + to.y) / 2.0;
  // Dividing by the radii puts both ends on a unit circle, so start and delta are angles of the
  // parametric form used in the loop, not angles seen from the centre.
  const double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
  const double vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
  const double start = SignedAngle(1.0, 0.0, ux, uy);
  double delta = SignedAngle(ux, uy, vx, vy);
  // SignedAngle gives the shorter way round; the sweep flag fixes the direction. A delta of -pi/2
  // with sweep set becomes 3*pi/2.
  if (!sweep && delta > 0.0) delta -= 2.0 * std::numbers::pi;
  if (sweep && delta < 0.0) delta += 2.0 * std::numbers::pi;
  for (int i = 1; i <= perSegment; ++i) {
    const double t = start + delta * i / perSegment;
    points->push_back({cx + rx * c * std::cos(t) - ry * s * std::sin(t), cy + rx * s * std::cos(t) + ry * c * std::sin(t)});
  }
}

// Bezier segment of the given control points by de Casteljau.
void SampleBezier(std::vector<Point2d> control, int perSegment, std::vector<Point2d>* points) {
  for (int i = 1; i <= perSegment; ++i) {
    // Each step needs a fresh copy, because the rounds below overwrite the points: four points of
    // a cubic become three, two and then the one on the curve.
    std::vector<Point2d> level = control;
    for (std::size_t size = level.size(); size > 1; --size) {
      for (std::size_t j = 0; j + 1 < size; ++j) level[j] = Lerp(level[j], level[j + 1], double(i) / perSegment);
    }
    points->push_back(level[0]);
  }
}

std::vector<Point2d> SamplePath(const std::string& d, int perSegment) {
  std::istringstream in(d);
  std::vector<Point2d> points;
  Point2d at{}, start{};
  // Reads numbers parted by white space. Commands need it too: "M10 5" would be taken as a command
  // named M10 and end in the empty answer below.
  const auto read = [&in] {
    Point2d p{};
    in >> p.x >> p.y;
    return p;
  };
  std::string command;
  while (in >> command) {
    if (command == "M") {
      // The start is kept because Z draws back to it, not to the point before.
      start = at = read();
      points.push_back(at);
    } else if (command == "L") {
      const Point2d to = read();
      SampleBezier({at, to}, perSegment, &points);
      at = to;
    } else if (command == "Z") {
      SampleBezier({at, start}, perSegment, &points);
      at = start;
    } else if (command == "Q") {
      // Declarators in one declaration are initialised from left to right, so the control point is
      // read before the end point.
      const Point2d a = read(), to = read();
      SampleBezier({at, a, to}, perSegment, &points);
      at = to;
    } else if (command == "C") {
      const Point2d a = read(), b = read(), to = read();
      SampleBezier({at, a, b, to}, perSegment, &points);
      at = to;
    } else if (command == "A") {
      double rx = 0, ry = 0, degrees = 0;
      // The flags are read as integers and so must stand apart, as in "0 1"; "01" would be read as
      // one number.
      int large = 0, sweep = 0;
      in >> rx >> ry >> degrees >> large >> sweep;
      const Point2d to = read();
      SampleArc(at, rx, ry, degrees, large != 0, sweep != 0, to, perSegment, &points);
      at = to;
    } else {
      // The points gathered so far are dropped too, so a caller sees an empty list and not half a
      // shape.
      return {};  // a command the picture never writes
    }
  }
  return points;
}

}  // namespace

std::string TagOf(const std::string& element) {
  const std::size_t open = element.find('<');
  if (open == std::string::npos) return "";
  const std::size_t end = element.find_first_of(" />", open + 1);
  return element.substr(open + 1, end - open - 1);
}

std::vector<Point2d> SampleShape(const std::string& element, int perSegment) {
  const std::string tag = TagOf(element);
  if (tag == "path") return SamplePath(Attribute(element, "d"), perSegment);
  if (tag == "line") {
    std::vector<Point2d> points{{Number(element, "x1"), Number(element, "y1")}};
    SampleBezier({points[0], {Number(element, "x2"), Number(element, "y2")}}, perSegment, &points);
    return points;
  }
  if (tag != "circle" && tag != "ellipse") return {};
  const double cx = Number(element, "cx"), cy = Number(element, "cy");
  const double rx = tag == "circle" ? Number(element, "r") : Number(element, "rx");
  const double ry = tag == "circle" ? rx : Number(element, "ry");
  double degrees = 0.0;
  if (const std::string transform = Attribute(element, "transform"); !transform.empty()) {
    // Takes the first number after the bracket as the angle and ignores what follows; the turn is
    // then applied about the ellipse's own centre.
    std::istringstream(transform.substr(transform.find('(') + 1)) >> degrees;
  }
  const double phi = degrees * std::numbers::pi / 180.0;
  std::vector<Point2d> points;
  // Both 0 and perSegment are included, so the last point closes the outline.
  for (int i = 0; i <= perSegment; ++i) {
    const double t = 2.0 * std::numbers::pi * i / perSegment;
    const double x = rx * std::cos(t), y = ry * std::sin(t);
    points.push_back({cx + x * std::cos(phi) - y * std::sin(phi), cy + x * std::sin(phi) + y * std::cos(phi)});
  }
  return points;
}

// Measures one way, from the points of `from` to the line through `to`, so a caller who wants to
// find parts missing on either side must call it both ways. An empty `from` gives 0; fewer than
// two points in `to` give infinity for a `from` that has points.
double FarthestFrom(const std::vector<Point2d>& from, const std::vector<Point2d>& to) {
  double farthest = 0.0;
  for (const Point2d& p : from) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < to.size(); ++i) {
      const double dx = to[i + 1].x - to[i].x, dy = to[i + 1].y - to[i].y;
      const double length2 = dx * dx + dy * dy;
      // The nearest point is the projection, held between the segment's ends. For p (3,4) and a
      // segment from (0,0) to (10,0), t is 30/100 = 0.3 and the distance 4. Repeated points make a
      // segment of no length, where t is 0 to avoid dividing by zero.
      const double t =
          length2 > 0.0 ? std::clamp(((p.x - to[i].x) * dx + (p.y - to[i].y) * dy) / length2, 0.0, 1.0) : 0.0;
      nearest = std::min(nearest, std::hypot(p.x - (to[i].x + t * dx), p.y - (to[i].y + t * dy)));
    }
    farthest = std::max(farthest, nearest);
  }
  return farthest;
}

}  // namespace svg_test
