// Walking a body's topology down to its loops' vertices, then cutting each
// flat loop into triangles by ear clipping. The walk follows "next"
// references, which a damaged file can tie into a ring: each chain is
// bounded by the number of records the file holds.
#include "host/solidkernel/planar_facets.h"

#include <cmath>
#include <string>

#include "host/solidkernel/entity.h"

namespace {

// Turns a body record into triangles. FacetPlanarBody checks the entity, then BodyFaceter reads
// the body's transform and walks lumps, shells and faces down to the coedges of each face's loop.
// LoopCorners gathers the placed corner points and Triangulate cuts them up, appending to the
// caller's vector. Each step answers with an outcome, and the first refusal ends the whole walk;
// triangles of faces finished before it stay in the vector.
FacetPoint Minus(const FacetPoint& a, const FacetPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
FacetPoint Cross(const FacetPoint& a, const FacetPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const FacetPoint& a, const FacetPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A body's placement: rotation rows, translation and scale, as saved.
struct Placement {
  double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  FacetPoint translation;
  double scale = 1.0;

  // The point is a row vector times the rotation, so p.x weighs the first row. With rows (0,1,0),
  // (-1,0,0), (0,0,1), scale 2 and translation (5,0,0), the point (1,0,0) turns to (0,1,0), grows
  // to (0,2,0) and lands at (5,2,0). Translation is added after scaling and is not scaled itself.
  FacetPoint Apply(const FacetPoint& p) const {
    return {(p.x * rotation[0] + p.y * rotation[3] + p.z * rotation[6]) * scale + translation.x,
            (p.x * rotation[1] + p.y * rotation[4] + p.z * rotation[7]) * scale + translation.y,
            (p.x * rotation[2] + p.y * rotation[5] + p.z * rotation[8]) * scale + translation.z};
  }
};

class BodyFaceter {
 public:
  BodyFaceter(const ENTITY& body, std::vector<Facet>& facets)
      : body_(body), limit_(body.store().entities().size()), facets_(facets) {}

  outcome Run() {
    size_t field = 0;
    if (!body_.data_start(true, field)) return Refuse(body_, "is not a body record");
    // Counted from field, the body holds its first lump at 0 and its transform at 2. The transform
    // must be read before the walk, since LoopCorners applies placement_ to each corner as it
    // collects it; without one, placement_ stays the identity.
    const ENTITY* transform = Ref(body_, field + 2);
    if (transform != nullptr) {
      if (outcome placed = ReadPlacement(*transform); !placed.ok()) return placed;
    }
    size_t steps = 0;
    for (const ENTITY* lump = Ref(body_, field); lump != nullptr; lump = Next(*lump)) {
      if (++steps > limit_) return Refuse(*lump, "is part of a ring of lumps");
      if (lump->type_name() != "lump") return Refuse(*lump, "stands where a lump belongs");
      if (outcome shells = FacetShells(*lump); !shells.ok()) return shells;
    }
    return {};
  }

 private:
  outcome FacetShells(const ENTITY& lump) {
    size_t steps = 0;
    // Ref gives null for a missing field as well as for one that is no reference, so a lump
    // without shells simply adds no triangles and is not refused. The same holds for a shell
    // without faces.
    for (const ENTITY* shell = Ref(lump, Data(lump) + 1); shell != nullptr; shell = Next(*shell)) {
      if (++steps > limit_) return Refuse(*shell, "is part of a ring of shells");
      if (shell->type_name() != "shell") return Refuse(*shell, "stands where a shell belongs");
      size_t faces = 0;
      for (const ENTITY* face = Ref(*shell, Data(*shell) + 2); face != nullptr; face = Next(*face)) {
        if (++faces > limit_) return Refuse(*face, "is part of a ring of faces");
        if (outcome faceted = FacetFace(*face); !faceted.ok()) return faceted;
      }
    }
    return {};
  }

  outcome FacetFace(const ENTITY& face) {
    if (face.type_name() != "face") return Refuse(face, "stands where a face belongs");
    const size_t data = Data(face);
    const ENTITY* surface = Ref(face, data + 4);
    if (surface == nullptr || surface->type_name() != "plane") return Refuse(face, "is not flat");
    const ENTITY* loop = Ref(face, data + 1);
    if (loop == nullptr || loop->type_name() != "loop") return Refuse(face, "has no boundary");
    // Loops of a face are chained like the other records, so a successor here means a second
    // boundary.
    if (Next(*loop) != nullptr) return Refuse(face, "has a hole");
    std::vector<FacetPoint> corners;
    if (outcome walked = LoopCorners(*loop, corners); !walked.ok()) return walked;
    return Triangulate(face, corners);
  }

  // Takes one corner per coedge, the point it starts from; its end is not read, as the next
  // coedge's start stands for it.
  outcome LoopCorners(const ENTITY& loop, std::vector<FacetPoint>& corners) {
    const ENTITY* first = Ref(loop, Data(loop) + 1);
    size_t steps = 0;
    // The walk ends at a null successor or on coming back to first. A chain that loops back to
    // some later coedge never meets first again, and only the step count stops it.
    for (const ENTITY* coedge = first; coedge != nullptr;) {
      if (++steps > limit_) return Refuse(loop, "has a coedge ring that never closes");
      if (coedge->type_name() != "coedge") return Refuse(*coedge, "stands where a coedge belongs");
      const size_t data = Data(*coedge);
      const ENTITY* edge = Ref(*coedge, data + 3);
      if (edge == nullptr || edge->type_name() != "edge") return Refuse(*coedge, "has no edge");
      // Any other word, or a missing one, counts as running along the edge.
      const bool reversed = Word(*coedge, data + 4) == "reversed";
      FacetPoint corner;
      if (outcome start = EdgeStart(*edge, reversed, corner); !start.ok()) return start;
      // Corners are placed here, so the normal that Triangulate derives from them already fits the
      // placed body and needs no transform of its own.
      corners.push_back(placement_.Apply(corner));
      coedge = Next(*coedge);
      if (coedge == first) break;
    }
    if (corners.size() < 3) return Refuse(loop, "has fewer than three corners");
    return {};
  }

  // The vertex a coedge starts from: its edge's start, or end when reversed.
  outcome EdgeStart(const ENTITY& edge, bool reversed, FacetPoint& corner) const {
    const size_t data = Data(edge);
    // A number right after the start vertex shows that each vertex is followed by a parameter.
    // That moves the end vertex from place 1 to 2 and the curve from 3 to 5.
    const bool withParameters = Is(edge, data + 1, SatTokenKind::kNumber);
    const ENTITY* curve = Ref(edge, data + (withParameters ? 5 : 3));
    // An edge without a curve passes as straight; only a curve of another type is refused.
    if (curve != nullptr && curve->type_name() != "straight") return Refuse(edge, "is curved");
    const ENTITY* vertex = Ref(edge, reversed ? data + (withParameters ? 2 : 1) : data);
    if (vertex == nullptr || vertex->type_name() != "vertex") return Refuse(edge, "has no vertex at an end");
    const ENTITY* point = Ref(*vertex, Data(*vertex) + 1);
    if (point == nullptr || point->type_name() != "point") return Refuse(*vertex, "has no point");
    const size_t at = Data(*point);
    if (!Is(*point, at, SatTokenKind::kNumber) || !Is(*point, at + 1, SatTokenKind::kNumber) ||
        !Is(*point, at + 2, SatTokenKind::kNumber)) {
      return Refuse(*point, "does not hold three coordinates");
    }
    const auto fields = point->fields();
    corner = {fields[at].value, fields[at + 1].value, fields[at + 2].value};
    return {};
  }

  // Takes the corners by value because it erases them as it cuts; a loop of n corners gives n - 2
  // triangles.
  outcome Triangulate(const ENTITY& face, std::vector<FacetPoint> corners) {
    // Newell's normal: the loop's orientation and plane in one sum, robust for
    // concave outlines.
    FacetPoint normal;
    // For the square (0,0,0), (1,0,0), (1,1,0), (0,1,0) only the third side adds to z, (1 - 0) *
    // (1 + 1) = 2: twice the area, pointing to +z because the loop runs counter-clockwise seen
    // from there.
    for (size_t i = 0; i < corners.size(); ++i) {
      const FacetPoint& a = corners[i];
      const FacetPoint& b = corners[(i + 1) % corners.size()];
      normal.x += (a.y - b.y) * (a.z + b.z);
      normal.y += (a.z - b.z) * (a.x + b.x);
      normal.z += (a.x - b.x) * (a.y + b.y);
    }
    const double length = std::sqrt(Dot(normal, normal));
    // Written as a negated comparison so that NaN is refused too, before the division below.
    if (!(length > 0.0) || !std::isfinite(length)) return Refuse(face, "has a boundary that encloses no area");
    normal = {normal.x / length, normal.y / length, normal.z / length};
    size_t guard = corners.size() * corners.size();
    while (corners.size() > 3) {
      if (guard-- == 0) return Refuse(face, "has a boundary that crosses itself");
      const size_t ear = FindEar(corners, normal);
      if (ear == corners.size()) return Refuse(face, "has a boundary that crosses itself");
      const size_t count = corners.size();
      // In that square the first ear is corner 0, giving (0,1,0), (0,0,0), (1,0,0). Erasing it
      // joins its neighbours, and the three corners left form the last triangle.
      Emit(normal, corners[(ear + count - 1) % count], corners[ear], corners[(ear + 1) % count]);
      corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    Emit(normal, corners[0], corners[1], corners[2]);
    return {};
  }

  // A corner whose triangle with its neighbours turns the loop's way and holds
  // no other corner; corners.size() when there is none.
  static size_t FindEar(const std::vector<FacetPoint>& corners, const FacetPoint& normal) {
    const size_t count = corners.size();
    for (size_t i = 0; i < count; ++i) {
      const FacetPoint& a = corners[(i + count - 1) % count];
      const FacetPoint& b = corners[i];
      const FacetPoint& c = corners[(i + 1) % count];
      // The cross product of the two sides at b points along the normal where the loop turns its
      // own way. A reflex corner gives a negative value and a corner on a straight line gives
      // zero; neither can be an ear.
      if (Dot(Cross(Minus(b, a), Minus(c, b)), normal) <= 0.0) continue;
      bool empty = true;
      for (size_t j = 0; j < count && empty; ++j) {
        if (j == i || j == (i + 1) % count || j == (i + count - 1) % count) continue;
        empty = !Inside(corners[j], a, b, c, normal);
      }
      if (empty) return i;
    }
    return count;
  }

  static bool Inside(const FacetPoint& p, const FacetPoint& a, const FacetPoint& b, const FacetPoint& c,
                     const FacetPoint& normal) {
    // The point is inside when it lies on the inner side of all three sides. Zero counts as
    // inside, so a corner touching the triangle's border also keeps it from being cut off.
    return Dot(Cross(Minus(b, a), Minus(p, a)), normal) >= 0.0 && Dot(Cross(Minus(c, b), Minus(p, b)), normal) >= 0.0 &&
           Dot(Cross(Minus(a, c), Minus(p, c)), normal) >= 0.0;
  }

  void Emit(const FacetPoint& normal, const FacetPoint& a, const FacetPoint& b, const FacetPoint& c) {
    facets_.push_back({normal, {a, b, c}});
  }

  outcome ReadPlacement(const ENTITY& transform) {
    size_t at = 0;
    if (!transform.data_start(false, at)) return Refuse(transform, "is not a transform record");
    const auto fields = transform.fields();
    // Nine rotation values, three of translation and one scale. All thirteen are checked before
    // any is stored, so a refusal leaves placement_ as it was.
    for (size_t i = 0; i < 13; ++i) {
      if (!Is(transform, at + i, SatTokenKind::kNumber)) return Refuse(transform, "does not hold a placement");
    }
    for (size_t i = 0; i < 9; ++i) placement_.rotation[i] = fields[at + i].value;
    placement_.translation = {fields[at + 9].value, fields[at + 10].value, fields[at + 11].value};
    placement_.scale = fields[at + 12].value;
    return {};
  }

  // Where a record's own data begins; a record that does not begin as one of
  // its version makes every field look absent.
  static size_t Data(const ENTITY& entity) {
    size_t field = 0;
    return entity.data_start(true, field) ? field : entity.fields().size();
  }
  static bool Is(const ENTITY& entity, size_t field, SatTokenKind kind) {
    // The bound is tested first, so callers may add offsets to Data even for a short record: Ref
    // then gives null and Word an empty text.
    return field < entity.fields().size() && entity.fields()[field].kind == kind;
  }
  static const ENTITY* Ref(const ENTITY& entity, size_t field) {
    return Is(entity, field, SatTokenKind::kReference) ? entity.referenced(entity.fields()[field]) : nullptr;
  }
  static std::string_view Word(const ENTITY& entity, size_t field) {
    return Is(entity, field, SatTokenKind::kWord) ? entity.field_text(entity.fields()[field]) : std::string_view();
  }
  // Every chained topology record holds its successor first.
  static const ENTITY* Next(const ENTITY& entity) { return Ref(entity, Data(entity)); }

  static outcome Refuse(const ENTITY& entity, const std::string& reason) {
    return outcome(KernelError::kCannotFacet, "record " + std::to_string(entity.index()) + " (" +
                                                  std::string(entity.type_chain()) + ") " + reason +
                                                  "; only bodies with flat faces bounded by straight edges, "
                                                  "without holes, can be cut into triangles");
  }

  const ENTITY& body_;
  size_t limit_;
  std::vector<Facet>& facets_;
  // Set at most once, by ReadPlacement, before the first corner is collected.
  Placement placement_;
};

}  // namespace

outcome FacetPlanarBody(const ENTITY* body, std::vector<Facet>& facets) {
  if (body == nullptr) return outcome(KernelError::kNullEntity, "no body to cut into triangles");
  if (body->type_name() != "body") {
    return outcome(KernelError::kCannotFacet, "a " + std::string(body->type_chain()) + " is not a body");
  }
  return BodyFaceter(*body, facets).Run();
}
