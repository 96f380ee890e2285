// Cutting flat bodies into triangles: a closed body's triangles cover its
// faces exactly, turn outwards, and a damaged topology is refused, not
// walked for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/planar_facets.h"
#include "tests/host/partdoc_fixture.h"
#include "tests/host/solidkernel_samples.h"

namespace {

using partdoc_test::Fixture;

// Checks the triangles made from flat bodies by measuring them instead of comparing corner lists,
// so the way a face is cut may change freely. Each test restores a cube or prism fixture,
// sometimes with its text altered first, and passes the first entity to FacetPlanarBody. Measure
// then sums area and signed volume with the small vector helpers and checks each triangle's turn
// against its normal. The stores are discarded at the end of each case.
FacetPoint Minus(const FacetPoint& a, const FacetPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
FacetPoint Cross(const FacetPoint& a, const FacetPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const FacetPoint& a, const FacetPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Measures {
  double area = 0.0;
  double volume = 0.0;  // by the divergence theorem: positive when the triangles turn outwards
};

// The cross product of two edges is twice as long as the triangle's area, hence the half. A sixth
// of a·(b×c) is the signed volume of the tetrahedron between the triangle and the origin; over a
// closed surface these add up to the body's volume wherever the origin lies.
Measures Measure(const std::vector<Facet>& facets) {
  Measures measures;
  for (const Facet& facet : facets) {
    const auto& [a, b, c] = facet.corners;
    const FacetPoint area = Cross(Minus(b, a), Minus(c, a));
    measures.area += std::sqrt(Dot(area, area)) / 2.0;
    measures.volume += Dot(a, Cross(b, c)) / 6.0;
    // Strictly greater, so a triangle without area fails here as well as one that turns the wrong
    // way.
    EXPECT_GT(Dot(area, facet.normal), 0.0) << "a triangle turns against its normal";
  }
  return measures;
}

TEST(PlanarFacets, ClosedFlatBodiesAreCoveredExactly) {
  struct Case {
    const char* name;
    const char* fixture;
    size_t triangles;
    double area;
    double volume;
  };
  // The prism's cross-section is an equilateral triangle in a circle of radius 4.
  const double prismBase = 3.0 * std::sqrt(3.0) / 4.0 * 16.0;
  // The cube has side 10: six faces of two triangles, area 600, volume 1000. The prism has two
  // ends of one triangle and three sides of two, so 8. With a base of about 20.78, side length 4√3
  // and height 8, its area is about 207.85 and its volume about 166.28.
  const Case cases[] = {
      {"cube", "cube.sat", 12, 600.0, 1000.0},
      {"prism", "prism.sat", 8, 2 * prismBase + 3 * (4.0 * std::sqrt(3.0)) * 8.0, prismBase * 8.0},
  };
  for (const Case& each : cases) {
    ENTITY_LIST list = solidkernel_samples::Restore(Fixture(each.fixture));
    std::vector<Facet> facets;
    const outcome faceted = FacetPlanarBody(list[0], facets);
    ASSERT_TRUE(faceted.ok()) << each.name << ": " << faceted.message();
    EXPECT_EQ(facets.size(), each.triangles) << each.name;
    const Measures measures = Measure(facets);
    // The writer rounds its coordinates to a few decimals.
    EXPECT_NEAR(measures.area, each.area, 1e-3) << each.name;
    EXPECT_NEAR(measures.volume, each.volume, 1e-3) << each.name;
    DiscardEntityStoresOf(list);
  }
}

TEST(PlanarFacets, TheBodyTransformPlacesTheTriangles) {
  // The fixture's cube is placed by its body transform; here moved by 100
  // more along x and doubled.
  std::string text = Fixture("cube.sat");
  const std::string placed = "1 0 0 0 1 0 0 0 1 5 5 5 1 no_rotate";
  // Stops here if the fixture's wording ever changes; replacing at npos would throw instead.
  ASSERT_NE(text.find(placed), std::string::npos);
  text.replace(text.find(placed), placed.size(), "1 0 0 0 1 0 0 0 1 105 5 5 2 no_rotate");
  ENTITY_LIST list = solidkernel_samples::Restore(text);
  std::vector<Facet> facets;
  ASSERT_TRUE(FacetPlanarBody(list[0], facets).ok());
  double lowest = 1e300;
  for (const Facet& facet : facets) {
    for (const FacetPoint& corner : facet.corners) lowest = std::min(lowest, corner.x);
  }
  // Doubling comes before moving: the cube's lowest x of -5 becomes -10, and adding 105 gives 95.
  // Moving first would give 200.
  EXPECT_DOUBLE_EQ(lowest, 95.0);
  // Side 10 doubled to 20 gives 20 × 20 × 20 = 8000.
  EXPECT_NEAR(Measure(facets).volume, 8000.0, 1e-9);
  DiscardEntityStoresOf(list);
}

TEST(PlanarFacets, DamagedTopologyIsRefusedWithTheRecordAtFault) {
  struct Case {
    const char* name;
    std::string from;
    std::string to;
    const char* reason;
  };
  // The first change turns the face's reference to its successor, $7, into $4, the face itself, so
  // a walk from face to face would never reach an end. The second takes away the loop reference
  // $5. The third points the lump's shell reference at record 2 instead of 3.
  const Case cases[] = {
      {"a face that is its own successor", "face $-1 -1 $-1 $7 $5 $3 $-1 $6", "face $-1 -1 $-1 $4 $5 $3 $-1 $6",
       "ring of faces"},
      {"a face without a loop", "face $-1 -1 $-1 $7 $5 $3 $-1 $6", "face $-1 -1 $-1 $7 $-1 $3 $-1 $6",
       "has no boundary"},
      {"a lump where the shell belongs", "lump $-1 -1 $-1 $-1 $3 $0", "lump $-1 -1 $-1 $-1 $2 $0",
       "where a shell belongs"},
  };
  for (const Case& each : cases) {
    std::string text = Fixture("cube.sat");
    ASSERT_NE(text.find(each.from), std::string::npos) << each.name;
    text.replace(text.find(each.from), each.from.size(), each.to);
    // These texts restore without error because each altered reference still names an existing
    // record or none. What a record refers to is judged when the body is cut.
    ENTITY_LIST list = solidkernel_samples::Restore(text);
    std::vector<Facet> facets;
    const outcome faceted = FacetPlanarBody(list[0], facets);
    EXPECT_EQ(faceted.error(), KernelError::kCannotFacet) << each.name;
    EXPECT_NE(faceted.message().find(each.reason), std::string::npos) << each.name << ": " << faceted.message();
    DiscardEntityStoresOf(list);
  }
  std::vector<Facet> none;
  EXPECT_EQ(FacetPlanarBody(nullptr, none).error(), KernelError::kNullEntity);
}

}  // namespace
