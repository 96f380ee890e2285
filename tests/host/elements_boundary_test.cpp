// The boundary element: loops copied in and handed out, the fill point and
// its check, handles, transforms and the saved form.
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/boundary_element.h"

namespace {

using host::BoundaryElement;
using host::ComPtr;

// A loop of the test's own, freed with it.
struct TestLoop {
  TypedCurve2dList list{};
  explicit TestLoop(std::vector<TypedCurve2d> curves) {
    // The count may be 0, which the test of an empty loop needs. The call returns 0 on success.
    EXPECT_EQ(AllocTypedCurve2dListData(&list, static_cast<int>(curves.size())), 0);
    // This copies the kind and the pointer, not the curve behind it, so the list takes over the
    // curves and frees them in the destructor.
    for (std::size_t i = 0; i < curves.size(); ++i) list.curves[i] = curves[i];
  }
  ~TestLoop() { FreeTypedCurve2dList(&list); }
};

// Release hands the flat curve to the caller, who then has to free it. Here that is done by
// putting it in a TestLoop.
TypedCurve2d Line(Point2d start, Point2d end) {
  Line2d line{};
  EXPECT_EQ(CreateLine2dFromPoints(&line, start, end), 0);
  return host::MakeFlatCurve(line, kCurveKindLine).Release();
}

TypedCurve2d Circle(Point2d center, double radius) {
  Ellipse2d circle{};
  // The sizes passed are full widths, so a radius of 2 goes in as 4 by 4.
  EXPECT_EQ(CreateEllipse2d(&circle, center, 2 * radius, 2 * radius, 0.0), 0);
  return host::MakeFlatCurve(circle, kCurveKindEllipse).Release();
}

// A 10 x 10 square from the origin with a hole of radius 2 at its middle.
class BoundaryElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(BoundaryElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZBoundary2d::iid,
                                reinterpret_cast<void**>(boundary_.Out())),
              S_OK);
    // The array borrows the lists of the two test loops, which stay the owners. That works because
    // SetGeometry makes its own copy.
    const TypedCurve2dList loops[] = {square_.list, hole_.list};
    // The fill point (1, 1) lies inside the square and outside the hole, so the region starts out
    // valid.
    const Boundary2dGeometry geometry{loops, 2, 1.0, 1.0};
    ASSERT_EQ(boundary_->SetGeometry(&geometry), S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  BoundaryElement& Element() { return *static_cast<BoundaryElement*>(host::ElementOf(boundary_.Get())); }

  ComPtr<host::Application> application_;
  ComPtr<IZBoundary2d> boundary_;
  // Each line begins where the one before it ends, and the last returns to (0, 0), as a closed
  // loop requires. Both loops are built with the fixture, before SetUp uses them.
  TestLoop square_{{Line({0, 0}, {10, 0}), Line({10, 0}, {10, 10}), Line({10, 10}, {0, 10}), Line({0, 10}, {0, 0})}};
  TestLoop hole_{{Circle({5, 5}, 2)}};
};

TEST_F(BoundaryElementTest, LoopsAreCopiedInAndHandedOut) {
  // The test's own first line is changed after the element took the geometry. Had the element kept
  // the pointer, the origin below would read 99.
  static_cast<Line2d*>(square_.list.curves[0].curve)->origin = {99, 99};
  TypedCurve2dList* loops = nullptr;
  ASSERT_EQ(boundary_->GetBoundaryLoops(&loops), S_OK);
  ASSERT_EQ(loops->count, 2);
  // The result is a list of lists: one entry per loop, each holding that loop's curves.
  EXPECT_EQ(loops->curves[0].kind, kCurveKindList);
  const auto* square = static_cast<const TypedCurve2dList*>(loops->curves[0].curve);
  ASSERT_EQ(square->count, 4);
  EXPECT_DOUBLE_EQ(static_cast<const Line2d*>(square->curves[0].curve)->origin.x, 0.0) << "the element kept a copy";
  // What the list holds goes first and the list itself second. The other way round, the first call
  // would walk freed memory.
  FreeTypedCurve2dData(kCurveKindList, loops);
  FreeGeom2dMemory(loops);
  double lowX, lowY, highX, highY;
  ASSERT_EQ(host::QueryPtr<IZElement2d>(boundary_.Get())->GetRange2d(&lowX, &lowY, &highX, &highY), S_OK);
  EXPECT_DOUBLE_EQ(highX, 10.0);
}

TEST_F(BoundaryElementTest, BrokenGeometryIsRefusedAndChangesNothing) {
  // The two lines stop at (10, 10) and never return to (0, 0).
  TestLoop open({Line({0, 0}, {10, 0}), Line({10, 0}, {10, 10})});
  TestLoop empty({});
  const Boundary2dGeometry cases[] = {
      {&open.list, 1, 1.0, 1.0},
      {&empty.list, 1, 1.0, 1.0},
      {&square_.list, 0, 1.0, 1.0},
      {&square_.list, 1, NAN, 1.0},
  };
  for (const Boundary2dGeometry& geometry : cases) EXPECT_EQ(boundary_->SetGeometry(&geometry), E_INVALIDARG);
  TypedCurve2dList* loops = nullptr;
  ASSERT_EQ(boundary_->GetBoundaryLoops(&loops), S_OK);
  // The refused geometries have one loop or none, so a count of 2 shows that the first geometry is
  // still in place.
  EXPECT_EQ(loops->count, 2);
  FreeTypedCurve2dData(kCurveKindList, loops);
  FreeGeom2dMemory(loops);
}

TEST_F(BoundaryElementTest, TheFillPointMustFillTheRegion) {
  auto fill = host::QueryPtr<IZBoundaryFillPoint>(boundary_.Get());
  struct Case {
    const char* meaning;
    Point2d point;
    HRESULT recompute;
  };
  const Case cases[] = {
      {"between the outline and the hole", {1, 1}, S_OK},
      {"in the hole", {5, 5}, E_FAIL},
      {"outside", {20, 5}, E_FAIL},
      {"on the outline", {10, 5}, E_FAIL},
  };
  for (const Case& each : cases) {
    // Setting the point stores whatever is finite, even a point in the hole. Whether it fills the
    // region is answered by Recompute, which also fails for a point right on the outline.
    ASSERT_EQ(fill->SetFillPoint(each.point.x, each.point.y), S_OK) << each.meaning;
    EXPECT_EQ(fill->Recompute(), each.recompute) << each.meaning;
  }
  double x = 0;
  double y = 0;
  ASSERT_EQ(fill->GetFillPoint(&x, &y), S_OK);
  // The last case's point (10, 5) is still stored, so a failed Recompute does not put the earlier
  // one back.
  EXPECT_DOUBLE_EQ(x, 10.0);
  EXPECT_EQ(fill->SetFillPoint(INFINITY, 0), E_INVALIDARG);
}

TEST_F(BoundaryElementTest, HandleZeroIsTheFillPointAndHandleOneMovesTheBoundary) {
  auto handles = host::QueryPtr<IZDynamicPoint>(boundary_.Get());
  LONG count = 0;
  ASSERT_EQ(handles->GetCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  const Point3d inHole{5, 5, 0};
  // Unlike SetFillPoint, the handle checks the region before it stores the point, so a drag into
  // the hole is refused.
  EXPECT_EQ(handles->SetPoint(0, &inHole), ZE_KEYPOINT_REFUSED);
  const Point3d inside{9, 9, 0};
  ASSERT_EQ(handles->SetPoint(0, &inside), S_OK);
  EXPECT_DOUBLE_EQ(Element().fillPoint().x, 9.0);
  const Point3d moved{100, 0, 0};
  // Putting handle 1 at x = 100 shifts everything by 100 along x, so the fill point goes from 9 to
  // 109. It still fills the region because the loops moved by the same amount.
  ASSERT_EQ(handles->SetPoint(1, &moved), S_OK);
  EXPECT_DOUBLE_EQ(Element().fillPoint().x, 109.0) << "the fill point moves with the loops";
  EXPECT_EQ(host::QueryPtr<IZBoundaryFillPoint>(boundary_.Get())->Recompute(), S_OK);
}

TEST_F(BoundaryElementTest, AMirrorKeepsTheRegionFilled) {
  // The mirror line is the y axis, so x changes sign: the fill point goes to -1 and the square
  // spans -10 to 0. The loops now run the other way round, which must not turn inside into
  // outside.
  const Matrix2d mirror = CreateMirrorMatrix2d(UnitVector2d{0, 1}, Point2d{0, 0});
  ASSERT_EQ(host::QueryPtr<IZTransformable>(boundary_.Get())->Transform(&mirror), S_OK);
  EXPECT_DOUBLE_EQ(Element().fillPoint().x, -1.0);
  EXPECT_EQ(host::QueryPtr<IZBoundaryFillPoint>(boundary_.Get())->Recompute(), S_OK);
  double lowX, lowY, highX, highY;
  host::QueryPtr<IZElement2d>(boundary_.Get())->GetRange2d(&lowX, &lowY, &highX, &highY);
  EXPECT_DOUBLE_EQ(lowX, -10.0);
}

// A saved list of one bounding element.
nlohmann::json Bound(int element, const char* interface, int flag) {
  // The call to array() keeps the outer level a list, while the braced key and value pairs inside
  // it become one object.
  return nlohmann::json::array({{{"element", element}, {"interface", interface}, {"loop", 0}, {"flag", flag}}});
}
// Used where the interface is not what is wrong: the cases below spoil the element number, the
// interface or the flag one at a time.
constexpr const char* kLineInterface = "{61551CDB-8923-4FD9-A7FF-EA75D564E408}";

TEST_F(BoundaryElementTest, TheSavedFormReadsBackAndDamageIsRefused) {
  const nlohmann::json saved = Element().SaveGeometry();
  EXPECT_EQ(saved["loops"][0][1]["kind"], "line");
  EXPECT_EQ(saved["loops"][1][0]["kind"], "ellipse");
  auto copy = BoundaryElement::Create();
  std::string error;
  ASSERT_TRUE(copy->LoadGeometry(saved, &error)) << error;
  EXPECT_EQ(copy->SaveGeometry(), saved);
  // Works on a copy, so each case has a single fault and the saved form stays good for the
  // comparisons.
  const auto damaged = [&](nlohmann::json::json_pointer where, nlohmann::json value) {
    nlohmann::json file = saved;
    file[where] = std::move(value);
    return file;
  };
  // Moving the end of the second line to (3, 3) tears the outline open, since the third line still
  // starts at (10, 10). The other cases give a missing, unknown or out-of-range value.
  const nlohmann::json cases[] = {
      damaged("/loops"_json_pointer, nlohmann::json::array()),
      damaged("/loops/0/1/kind"_json_pointer, "spiral"),
      damaged("/loops/0/1/end"_json_pointer, nlohmann::json::array({3, 3})),
      damaged("/loops/1/0/majorRadius"_json_pointer, 0.0),
      damaged("/fill"_json_pointer, "here"),
      damaged("/bounds"_json_pointer, "all"),
      damaged("/bounds"_json_pointer, Bound(0, kLineInterface, 1)),
      damaged("/bounds"_json_pointer, Bound(2, "line", 1)),
      damaged("/bounds"_json_pointer, Bound(2, kLineInterface, 256)),
  };
  for (const nlohmann::json& file : cases) {
    std::string reason;
    EXPECT_FALSE(copy->LoadGeometry(file, &reason)) << file.dump();
    EXPECT_FALSE(reason.empty()) << file.dump();
    // The copy was loaded with good geometry before the loop, so this shows that a refused load
    // leaves no half-read state behind.
    EXPECT_EQ(copy->SaveGeometry(), saved);
  }
}

}  // namespace
