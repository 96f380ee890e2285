// Creating boundaries, relating them to the elements that bound them, and
// moving their fill point.
#include "framework/create/create_boundary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/create/create_elements.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/basekit/failure_injection.h"
#include "host/basekit/fatal_error.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/boundary_element.h"
#include "host/elements/bspline_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_curve_geometry2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_rectangle2d.h"
#include "host/persist/persist.h"
#include "host/zassoc/engine.h"
#include "host/zassoc/recompute.h"
#include "host/zassoc/routines.h"

namespace {

using host::ComPtr;

// A loop of elements created in the document, with the curves the boundary
// copies from them.
struct ElementLoop {
  // The three vectors run in parallel: entry i of each describes the same element. Add is the one
  // place that appends, and it appends to all three.
  std::vector<TypedCurve2d> curves;
  std::vector<IUnknown*> elements;
  std::vector<ULONG> flags;
  BoundaryLoop loop{};

  // Gives back the references that Add took over without an AddRef. A copy of this struct would
  // release the same elements a second time, so it is kept as a fixture member and filled in
  // place.
  ~ElementLoop() {
    for (IUnknown* element : elements) element->Release();
  }
  // The element's reference passes to the loop, while the curve is only pointed at and must stay
  // alive as long as the loop is used.
  void Add(IUnknown* element, void* curve, int kind, ULONG flag) {
    elements.push_back(element);
    curves.push_back(TypedCurve2d{curve, kind});
    flags.push_back(flag);
  }
  // Call this after the last Add. The loop stores raw pointers into the vectors, and a later
  // push_back could move their storage. The one count in the curve list serves the elements and
  // flags as well. The result points at a member, so it is good only while this object stays in
  // place.
  const BoundaryLoop* Seal() {
    loop = BoundaryLoop{TypedCurve2dList{curves.data(), static_cast<std::int32_t>(curves.size()), {0, 0}},
                        elements.data(), flags.data()};
    return &loop;
  }
};

class CreateBoundaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    host::ClearFatalErrorReports();
    // Stands in for the boundary's recompute routine and keeps the arguments it is called with,
    // which lets a test read the relation exactly as the engine passes it on. It captures the
    // fixture, so TearDown has to take it out again.
    host::RegisterRecomputeRoutine("ZBoundary2dRecompute", [this](const host::AssocRelationArguments& arguments) {
      related_ = arguments;
      return S_OK;
    });
    // A triangle, and a half disc: a diameter closed by an arc above it.
    const Point2d corners[] = {{0, 0}, {10, 0}, {0, 10}};
    for (int i = 0; i < 3; ++i) {
      // The modulo closes the triangle: side 2 runs from (0, 10) back to corner 0.
      ASSERT_EQ(CreateLine2dFromPoints(&triangle_[i], corners[i], corners[(i + 1) % 3]), 0);
      IUnknown* element = nullptr;
      ASSERT_EQ(HCreateLine2d(nullptr, &triangle_[i], nullptr, &element, 1), S_OK);
      // The flags are 0x100, 0x101 and 0x102. The bit above the low byte is there to show that a
      // relation keeps only the low byte: 0, 1 and 2.
      triangleLoop_.Add(element, &triangle_[i], kCurveKindLine, 0x100u + static_cast<ULONG>(i));
    }
    ASSERT_EQ(CreateLine2dFromPoints(&diameter_, Point2d{20, 0}, Point2d{40, 0}), 0);
    // The three points lie on the circle of radius 10 about (30, 0). The arc meets the diameter at
    // both of its ends, (40, 0) and (20, 0), so the loop is closed.
    ASSERT_EQ(CreateArc2dThroughPoints(&arc_, Point2d{40, 0}, Point2d{20, 0}, Point2d{30, 10}), 0);
    IUnknown* line = nullptr;
    IUnknown* arc = nullptr;
    ASSERT_EQ(HCreateLine2d(nullptr, &diameter_, nullptr, &line, 1), S_OK);
    ASSERT_EQ(HCreateArc2d(nullptr, &arc_, nullptr, &arc, 1), S_OK);
    // All higher bits are set, yet only the low byte, 7, may reach the relation.
    halfDiscLoop_.Add(line, &diameter_, kCurveKindLine, 0xFFFFFF07u);
    halfDiscLoop_.Add(arc, &arc_, kCurveKindArc, 0x02u);
    // Sealed only now, when both loops have all their elements.
    loops_[0] = triangleLoop_.Seal();
    loops_[1] = halfDiscLoop_.Seal();
  }
  void TearDown() override {
    // An empty routine replaces the lambda, which would otherwise keep pointing at a fixture about
    // to be destroyed.
    host::RegisterRecomputeRoutine("ZBoundary2dRecompute", {});
    host::ClearInjectedFailures();
    application_->Shutdown();
  }
  // Looks at the boundary through the saved form of the document, so it works even when a test got
  // no pointer back. It returns the first boundary found, or a JSON null when none is filed.
  nlohmann::json SavedBoundary() {
    const nlohmann::json saved = host::SaveDocument(application_->document());
    for (const nlohmann::json& element : saved["elements"]) {
      if (element["kind"] == "boundary") return element;
    }
    return nullptr;
  }

  // Declared first and so destroyed last: the loops below release their elements while the
  // application object still exists.
  ComPtr<host::Application> application_;
  Line2d triangle_[3]{};
  Line2d diameter_{};
  Arc2d arc_{};
  ElementLoop triangleLoop_;
  ElementLoop halfDiscLoop_;
  const BoundaryLoop* loops_[2]{};
  // Inside the triangle, since 2 + 2 is less than the 10 at which the slanted side runs.
  const Point2d inside_{2, 2};
  // Empty until the recompute routine has run, which separates a relation that never ran from one
  // that ran with empty arguments.
  std::optional<host::AssocRelationArguments> related_;
};

TEST_F(CreateBoundaryTest, TwoLoopsAreRelatedElementByElementWithTheirLoopNumbersAndFlagBytes) {
  IUnknown* boundary = nullptr;
  ASSERT_EQ(HCreateBoundary2d(nullptr, BoundaryLoops{loops_, 2}, &inside_, nullptr, &boundary, 1), S_OK);
  ASSERT_NE(boundary, nullptr);
  EXPECT_EQ(host::AssocCounts().relations, 1u);
  ASSERT_EQ(RecomputeAssociations(), S_OK);  // a new relation runs at the next recompute
  ASSERT_TRUE(related_.has_value());

  ASSERT_EQ(related_->outputs.size(), 1u);
  EXPECT_EQ(related_->outputs[0].object, boundary);
  EXPECT_EQ(related_->outputs[0].iid, IZBoundary2d::iid);
  EXPECT_EQ(related_->semanticId, IZBoundary2d::iid);
  // The value owner arrives as another interface, so it is asked for IUnknown first. Only that
  // pointer identifies a COM object.
  EXPECT_EQ(host::QueryPtr<IUnknown>(related_->valueOwner).Get(), boundary);
  const IUnknown* expectedObjects[] = {triangleLoop_.elements[0], triangleLoop_.elements[1],
                                       triangleLoop_.elements[2], halfDiscLoop_.elements[0],
                                       halfDiscLoop_.elements[1]};
  const IID expectedIids[] = {IZLineGeometry2d::iid, IZLineGeometry2d::iid, IZLineGeometry2d::iid,
                              IZLineGeometry2d::iid, IZArcGeometry2d::iid};
  // Inputs follow the loops in order, the three triangle sides and then the half disc's diameter
  // and arc. Each is paired with the geometry interface it is read through, so only the arc
  // differs from the lines.
  ASSERT_EQ(related_->inputs.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(related_->inputs[i].object, expectedObjects[i]) << i;
    EXPECT_EQ(related_->inputs[i].iid, expectedIids[i]) << i;
    EXPECT_EQ(related_->inputs[i].reserved, 0) << i;
  }
  ASSERT_EQ(related_->ulongArrays.size(), 1u);
  // One loop number per input: three sides of loop 0, then two elements of loop 1.
  EXPECT_EQ(related_->ulongArrays[0], (std::vector<ULONG>{0, 0, 0, 1, 1}));
  ASSERT_EQ(related_->byteArrays.size(), 1u);
  // The low bytes of 0x100, 0x101, 0x102, 0xFFFFFF07 and 0x02, in input order.
  EXPECT_EQ(related_->byteArrays[0], (std::vector<BYTE>{0, 1, 2, 7, 2}));

  const nlohmann::json saved = SavedBoundary();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["geometry"]["loops"].size(), 2u);
  EXPECT_EQ(saved["geometry"]["fill"], nlohmann::json::array({2.0, 2.0}));
  boundary->Release();
}

TEST_F(CreateBoundaryTest, WithoutRelateTheBoundaryIsFiledAndHandedBackWithoutARelation) {
  auto owner = host::Views::Create();
  IUnknown* boundary = nullptr;
  // The last argument is 0, so no relation is made. The boundary is still filed, and the view
  // passed first becomes its owner.
  ASSERT_EQ(HCreateBoundary2d(owner->Unknown(), BoundaryLoops{loops_, 2}, &inside_, nullptr, &boundary, 0), S_OK);
  ASSERT_NE(boundary, nullptr);
  EXPECT_EQ(host::AssocCounts().relations, 0u);
  EXPECT_TRUE(SavedBoundary().is_object());
  IUnknown* found = nullptr;
  ASSERT_EQ(host::QueryPtr<IZOwnedObject>(boundary)->GetOwner(&found), S_OK);
  EXPECT_EQ(found, owner->Unknown());
  // GetOwner handed out a reference of its own, separate from the one on the boundary.
  found->Release();
  boundary->Release();
}

TEST_F(CreateBoundaryTest, ABoundaryTheEngineRefusesGetsNoRelation) {
  host::FailCall("AddAssocObject", E_OUTOFMEMORY);
  // With no output pointer there is no reference to release, even though the boundary itself was
  // made. The engine's error comes back unchanged.
  EXPECT_EQ(HCreateBoundary2d(nullptr, BoundaryLoops{loops_, 2}, &inside_, nullptr, nullptr, 1), E_OUTOFMEMORY);
  EXPECT_EQ(host::AssocCounts().relations, 0u);
  EXPECT_TRUE(SavedBoundary().is_object());  // filed before the engine was asked
}

TEST_F(CreateBoundaryTest, AFailedCreationIsReportedAndFilesNothing) {
  host::FailCall("ZCoCreateInstance " + GuidToString(host::BoundaryElement::kClassId), E_OUTOFMEMORY);
  // Starts as a non-null value that is never dereferenced, so the null check below proves that the
  // routine clears its output on failure.
  IUnknown* boundary = reinterpret_cast<IUnknown*>(0x1);
  EXPECT_EQ(HCreateBoundary2d(nullptr, BoundaryLoops{loops_, 2}, &inside_, nullptr, &boundary, 1), E_OUTOFMEMORY);
  EXPECT_EQ(boundary, nullptr);
  EXPECT_TRUE(SavedBoundary().is_null());
  ASSERT_EQ(host::FatalErrorReports().size(), 1u);
  const FatalErrorReport& report = host::FatalErrorReports()[0];
  EXPECT_EQ(report.clsid, host::BoundaryElement::kClassId);
  EXPECT_EQ(report.result, E_OUTOFMEMORY);
  EXPECT_EQ(report.unit, "CREATE");
  EXPECT_EQ(report.line, 1637);
}

TEST_F(CreateBoundaryTest, EachKindIsReadThroughItsGeometryAndOthersThroughNone) {
  auto spline = host::BsplineElement::Create();
  IID iid{};
  EXPECT_EQ(GetBoundaryInputInterface(&iid, spline->Unknown()), S_OK);
  EXPECT_EQ(iid, IZBSplineGeometry2d::iid);
  auto circle = host::CircleElement::Create();
  EXPECT_EQ(GetBoundaryInputInterface(&iid, circle->Unknown()), S_OK);
  EXPECT_EQ(iid, IZCircleGeometry2d::iid);
  // A boundary answers none of the geometry interfaces. The output still changes, so callers have
  // to go by the result and not by the id left behind.
  auto boundary = host::BoundaryElement::Create();
  EXPECT_EQ(GetBoundaryInputInterface(&iid, boundary->Unknown()), E_NOINTERFACE);
  EXPECT_EQ(iid, IZBSplineGeometry2d::iid);  // the last one tried
}

TEST_F(CreateBoundaryTest, ARelationIsRefusedForBadArguments) {
  IUnknown* boundary = nullptr;
  ASSERT_EQ(HCreateBoundary2d(nullptr, BoundaryLoops{loops_, 2}, &inside_, nullptr, &boundary, 0), S_OK);
  IUnknown* const withNull[] = {triangleLoop_.elements[0], nullptr};
  IUnknown* const two[] = {triangleLoop_.elements[0], triangleLoop_.elements[1]};
  const int sizeTwo[] = {2};
  const int sizeThree[] = {3};
  const ULONG flags[] = {0, 0};
  struct Case {
    const char* meaning;
    IUnknown* boundary;
    // The spans only view the local arrays above, which must stay alive while the cases run.
    std::span<IUnknown* const> elements;
    std::span<const int> loopSizes;
    HRESULT expected;
  };
  // One argument is wrong in each case, and each has its own error code. The size list {3} claims
  // three elements where two are given. In the third case a line takes the boundary's place, and
  // it lacks the interface for the relation's value.
  const Case cases[] = {
      {"a null element", boundary, withNull, sizeTwo, E_FAIL},
      {"loop sizes that miss elements", boundary, two, sizeThree, E_INVALIDARG},
      {"an output without a relation value", triangleLoop_.elements[2], two, sizeTwo, E_NOINTERFACE},
      {"no boundary", nullptr, two, sizeTwo, E_POINTER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreateBoundaryRelation(c.boundary, c.elements, c.loopSizes, flags), c.expected) << c.meaning;
  }
  // Checked once after all the cases: a refusal at whatever stage must not leave a relation
  // behind.
  EXPECT_EQ(host::AssocCounts().relations, 0u);
  boundary->Release();
}

// An object that answers the interfaces it is given and remembers what it
// was asked for.
class QueryRecorder final : public IUnknown {
 public:
  explicit QueryRecorder(std::vector<IID> answers) : answers_(std::move(answers)) {}
  HRESULT QueryInterface(REFIID riid, void** object) override {
    // Recorded before the answer is decided, so refused interfaces appear in the list too and the
    // full search order can be compared.
    queried.push_back(riid);
    *object = nullptr;
    if (std::find(answers_.begin(), answers_.end(), riid) == answers_.end()) return E_NOINTERFACE;
    *object = this;
    // Follows the COM rule that a successful query adds a reference. The pointer handed out is
    // this same object whatever was asked for, so a caller may count references on it but not call
    // methods of the requested interface.
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references; }
  // Does not delete at zero: the recorder lives on the stack, and its count has to be readable
  // after the call under test.
  ULONG Release() override { return --references; }

  std::vector<IID> queried;
  ULONG references = 1;

 private:
  std::vector<IID> answers_;
};

TEST(BoundaryInputInterfaceTest, TheFirstAnsweredInterfaceOfTheListIsKept) {
  // The order in which the interfaces must be tried. It matters for elements that answer several:
  // an arc that is also a circle has to be read as an arc.
  const std::vector<IID> order = {IZLineGeometry2d::iid,    IZArcGeometry2d::iid,       IZCurveGeometry2dX::iid,
                                  IZCircleGeometry2d::iid,  IZEllipseGeometry2d::iid,   IZRectangleGeometry2d::iid,
                                  IZCurveGeometry2dY::iid,  IZBSplineGeometry2d::iid};
  struct Case {
    const char* meaning;
    std::vector<IID> answers;
    HRESULT expected;
    IID kept;
    // How many interfaces are asked for before the search stops, which is the position of the kept
    // one counted from 1. The rectangle is sixth in the list, so 6. With no answer all 8 are
    // tried.
    std::size_t queries;
  };
  const Case cases[] = {
      {"an arc that is also a circle", {IZCircleGeometry2d::iid, IZArcGeometry2d::iid}, S_OK, IZArcGeometry2d::iid, 2},
      {"curve X before the circle", {IZCircleGeometry2d::iid, IZCurveGeometry2dX::iid}, S_OK, IZCurveGeometry2dX::iid, 3},
      {"a rectangle that is also curve Y", {IZCurveGeometry2dY::iid, IZRectangleGeometry2d::iid}, S_OK,
       IZRectangleGeometry2d::iid, 6},
      {"only curve Y", {IZCurveGeometry2dY::iid}, S_OK, IZCurveGeometry2dY::iid, 7},
      {"a B-spline, read through its geometry last", {IZBSplineGeometry2d::iid}, S_OK, IZBSplineGeometry2d::iid, 8},
      {"none of them", {}, E_NOINTERFACE, IZBSplineGeometry2d::iid, 8},
  };
  for (const Case& c : cases) {
    QueryRecorder element(c.answers);
    IID kept{};
    EXPECT_EQ(GetBoundaryInputInterface(&kept, &element), c.expected) << c.meaning;
    EXPECT_EQ(kept, c.kept) << c.meaning;
    // Comparing with the first entries of the order checks both the sequence and that nothing more
    // is asked once an interface has answered.
    EXPECT_EQ(element.queried, std::vector<IID>(order.begin(), order.begin() + static_cast<long>(c.queries)))
        << c.meaning;
    EXPECT_EQ(element.references, 1u) << c.meaning;  // what was obtained is given back
  }
  QueryRecorder element({});
  EXPECT_EQ(GetBoundaryInputInterface(nullptr, &element), E_POINTER);
}

TEST_F(CreateBoundaryTest, AFillPointOutsideTheRegionIsRefusedAndTheOldOneKept) {
  IUnknown* boundary = nullptr;
  ASSERT_EQ(HCreateBoundary2d(nullptr, BoundaryLoops{loops_, 2}, &inside_, nullptr, &boundary, 0), S_OK);
  auto fill = host::QueryPtr<IZBoundaryFillPoint>(boundary);
  // (30, 2) lies 2 above the middle of the diameter, well within the radius of 10. (15, 15) is
  // beyond the triangle's slanted side and left of the half disc, so neither loop contains it.
  const Point2d insideHalfDisc{30, 2};
  const Point2d outside{15, 15};
  Point2d now{};
  ASSERT_EQ(SetBoundary2dFillPoint(boundary, &insideHalfDisc), S_OK);
  fill->GetFillPoint(&now.x, &now.y);
  EXPECT_EQ(now.x, 30.0);
  EXPECT_EQ(SetBoundary2dFillPoint(boundary, &outside), E_FAIL);
  // Read back after the refusal: the point must be (30, 2), the last accepted one, and not the (2,
  // 2) given at creation.
  fill->GetFillPoint(&now.x, &now.y);
  EXPECT_EQ(now.x, 30.0);
  EXPECT_EQ(now.y, 2.0);
  boundary->Release();
}

// A fill point store whose recompute and second set answer what it is told.
class ScriptedFillPoint final : public host::ComObject<IZBoundaryFillPoint> {
 public:
  ScriptedFillPoint(HRESULT recompute, HRESULT secondSet) : recompute_(recompute), secondSet_(secondSet) {}
  HRESULT SetFillPoint(double x, double y) override {
    // The first call stores the new point and always succeeds. The second is the attempt to put
    // the old one back. When that is told to fail it returns before touching the point, so the new
    // one stays.
    if (++sets_ == 2 && FAILED(secondSet_)) return secondSet_;
    point = {x, y};
    return S_OK;
  }
  HRESULT GetFillPoint(double* x, double* y) override {
    *x = point.x;
    *y = point.y;
    return S_OK;
  }
  HRESULT Recompute() override { return recompute_; }

  // The old point. Its 1 against the moved point's 5 shows which of the two the store ends up
  // with.
  Point2d point{1, 1};

 private:
  HRESULT recompute_;
  HRESULT secondSet_;
  int sets_ = 0;
};

TEST(BoundaryFillPointTest, TheOldPointComesBackUnlessTheCheckIsNotImplemented) {
  struct Case {
    const char* meaning;
    HRESULT recompute;
    HRESULT secondSet;
    HRESULT expected;
    double x;
  };
  // In the refused case (5, 5) is stored, the recompute fails, (1, 1) is set again and the
  // recompute's error is returned. If that second set fails, its own error replaces the first and
  // x stays 5. E_NOTIMPL is passed on as well, but the new point is kept.
  const Case cases[] = {
      {"accepted", S_OK, S_OK, S_OK, 5},
      {"not checked", E_NOTIMPL, S_OK, E_NOTIMPL, 5},
      {"refused", E_FAIL, S_OK, E_FAIL, 1},
      {"refused and not restored", E_FAIL, E_ACCESSDENIED, E_ACCESSDENIED, 5},
  };
  const Point2d moved{5, 5};
  for (const Case& c : cases) {
    // A new store for each case, because the count of sets must start at zero.
    ScriptedFillPoint store(c.recompute, c.secondSet);
    EXPECT_EQ(SetBoundary2dFillPoint(store.Unknown(), &moved), c.expected) << c.meaning;
    EXPECT_EQ(store.point.x, c.x) << c.meaning;
  }
  EXPECT_EQ(SetBoundary2dFillPoint(nullptr, &moved), E_POINTER);
}

}  // namespace
