// Creating and filing elements, and the document routines they stand on.
#include "framework/create/create_elements.h"

#include <gtest/gtest.h>

#include "framework/document/assoc_helpers.h"
#include "framework/document/document_helpers.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/basekit/failure_injection.h"
#include "host/basekit/fatal_error.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/line_element.h"
#include "host/persist/persist.h"

namespace {

using host::ComPtr;

// Runs the creation routines, and the document helpers they rest on, against a started host
// application and checks what the document then holds. SetUp starts the application and builds one
// shared line record; each test passes geometry to a routine and reads the outcome back through
// the saved JSON, the filed count, the element handed back or the fatal error reports. Reports and
// injected failures are kept outside the fixture, so they are cleared around the tests. An element
// handed back carries a reference that the test must release.
class CreateElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    host::ClearFatalErrorReports();
    ASSERT_EQ(CreateLine2dFromPoints(&line_, Point2d{0, 0}, Point2d{30, 40}), 0);
  }
  void TearDown() override {
    // Cleared before Shutdown, so that an injected failure reaches neither the shutdown nor the
    // next test.
    host::ClearInjectedFailures();
    application_->Shutdown();
  }
  LONG FiledCount() {
    // Starts at -1, which no test expects, so a GetCount that leaves it untouched fails the
    // comparison.
    LONG count = -1;
    application_->document().GetCount(&count);
    return count;
  }

  ComPtr<host::Application> application_;
  Line2d line_{};
};

TEST_F(CreateElementsTest, ALineIsFiledWithItsGeometryEvenWhenNothingIsHandedBack) {
  ASSERT_EQ(HCreateLine2d(nullptr, &line_, nullptr, nullptr, 0), S_OK);
  ASSERT_EQ(FiledCount(), 1);
  const nlohmann::json saved = host::SaveDocument(application_->document());
  EXPECT_EQ(saved["elements"][0]["kind"], "line");
  EXPECT_EQ(saved["elements"][0]["geometry"]["end"], nlohmann::json::array({30.0, 40.0}));
}

TEST_F(CreateElementsTest, EveryKindIsFiledAsItsKindWithItsCentre) {
  Arc2d arc{};
  // The three points lie 10 from the origin, so they fix one circle and the arc is well defined.
  ASSERT_EQ(CreateArc2dThroughPoints(&arc, Point2d{10, 0}, Point2d{-10, 0}, Point2d{0, 10}), 0);
  Ellipse2d circle{};
  // The three points lie 5 from the origin, which is why the saved centre is expected at (0, 0).
  ASSERT_EQ(CreateCircle2dThroughPoints(&circle, Point2d{5, 0}, Point2d{-5, 0}, Point2d{0, 5}), 0);
  Ellipse2d ellipse{};
  ASSERT_EQ(CreateEllipse2d(&ellipse, Point2d{0, 0}, 20, 10, 0.5), 0);
  const Point2d point{3, 4};
  Box2d box{};
  ASSERT_EQ(CreateRectangle2d(&box, Point2d{1, 1}, 4, 2, 0.25), 0);
  const Point2d through[] = {{0, 0}, {1, 2}, {3, 1}, {4, 4}};
  BspCurve2d spline{};
  ASSERT_EQ(CreateBspCurve2dFromPoints(&spline, through, 4, 4), 0);
  struct Case {
    const char* kind;
    HRESULT result;
  };
  // A braced list is evaluated left to right, so the routines file their elements in table order
  // and row i can be compared with saved element i.
  const Case cases[] = {
      {"arc", HCreateArc2d(nullptr, &arc, nullptr, nullptr, 1)},
      {"circle", HCreateCircle2d(nullptr, &circle, nullptr, nullptr, 1)},
      {"ellipse", HCreateEllipse2d(nullptr, &ellipse, nullptr, nullptr, 1)},
      {"point", HCreatePoint2d(nullptr, &point, nullptr, nullptr, 1)},
      {"rectangle", HCreateRectangle2d(nullptr, &box, nullptr, nullptr, 1)},
      {"bspline", HCreateBspCurve2d(nullptr, &spline, nullptr, nullptr, 1)},
  };
  // The caller's spline data goes before the document is saved, so the filed element has to stand
  // without it.
  FreeBspCurve2dData(&spline);
  const nlohmann::json saved = host::SaveDocument(application_->document());
  // An assertion, because the loop and the fixed indexes below read that many saved elements.
  ASSERT_EQ(saved["elements"].size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].result, S_OK) << cases[i].kind;
    EXPECT_EQ(saved["elements"][i]["kind"], cases[i].kind);
  }
  // Index 1 is the circle's row and index 3 below is the point's; reordering the table means
  // changing both.
  EXPECT_EQ(saved["elements"][1]["geometry"]["center"], nlohmann::json::array({0.0, 0.0}));
  EXPECT_EQ(saved["elements"][3]["geometry"]["position"], nlohmann::json::array({3.0, 4.0}));
}

TEST_F(CreateElementsTest, TheCreatedElementIsHandedBackCountedAndOwned) {
  auto owner = host::Views::Create();  // any object can own
  IUnknown* element = nullptr;
  ASSERT_EQ(HCreateLine2d(owner->Unknown(), &line_, nullptr, &element, 0), S_OK);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(IsObjectFiled(element), 1);
  auto owned = host::QueryPtr<IZOwnedObject>(element);
  IUnknown* found = nullptr;
  // GetOwner hands out a reference of its own, released below apart from the element's.
  ASSERT_EQ(owned->GetOwner(&found), S_OK);
  EXPECT_EQ(found, owner->Unknown());
  found->Release();
  element->Release();
}

TEST_F(CreateElementsTest, AFailedCreationIsReportedAndFilesNothing) {
  // The key joins the call's name and the class id, so creation fails for the line element's class
  // and not for others.
  host::FailCall("ZCoCreateInstance " + GuidToString(host::LineElement::kClassId), E_OUTOFMEMORY);
  // A non-null marker that is never dereferenced: it shows that the routine itself sets the result
  // to null when it fails.
  IUnknown* element = reinterpret_cast<IUnknown*>(0x1);
  EXPECT_EQ(HCreateLine2d(nullptr, &line_, nullptr, &element, 1), E_OUTOFMEMORY);
  EXPECT_EQ(element, nullptr);
  EXPECT_EQ(FiledCount(), 0);
  ASSERT_EQ(host::FatalErrorReports().size(), 1u);
  const FatalErrorReport& report = host::FatalErrorReports()[0];
  EXPECT_EQ(report.clsid, host::LineElement::kClassId);
  EXPECT_EQ(report.result, E_OUTOFMEMORY);
  EXPECT_EQ(report.unit, "CREATE");
  // The "line" row in create_failures_test.cpp expects the same value, so the two change together.
  EXPECT_EQ(report.line, 245);
}

TEST_F(CreateElementsTest, RemovingFromTheEngineTakesTheElementOutOfTheDocument) {
  IUnknown* element = nullptr;
  ASSERT_EQ(HCreateLine2d(nullptr, &line_, nullptr, &element, 1), S_OK);
  ASSERT_EQ(FiledCount(), 1);
  // The test still holds its own reference, so the pointer stays valid for the IsObjectFiled check
  // after the document has let go.
  EXPECT_EQ(RemoveAssocObjectAndRecompute(element), S_OK);
  EXPECT_EQ(FiledCount(), 0);
  EXPECT_EQ(IsObjectFiled(element), 0);
  element->Release();
}

TEST_F(CreateElementsTest, AnObjectIsFiledOnce) {
  auto line = host::LineElement::Create();
  // No object at all is an error, while filing the same object a second time below answers S_OK
  // and leaves the count at 1.
  EXPECT_EQ(AddObjectToDocument(nullptr, nullptr, nullptr, nullptr, nullptr), E_FAIL);
  ASSERT_EQ(AddObjectToDocument(nullptr, line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(AddObjectToDocument(nullptr, line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(FiledCount(), 1);
}

TEST_F(CreateElementsTest, TheNearestPointLiesOnTheElement) {
  auto line = host::LineElement::Create();
  line->SetCurve(&line_);
  const Point2d far{50, 0};
  Point2d nearest{-1, -1};
  // The line's direction is (0.6, 0.8). Projecting (50, 0) on it gives 50 * 0.6 = 30, and 30 along
  // the line is (18, 24), inside its length of 50.
  ASSERT_EQ(GetNearestPointOnElement(line->Unknown(), &far, &nearest), S_OK);
  EXPECT_NEAR(nearest.x, 18.0, 1e-12);  // the foot of (50, 0) on the line through (30, 40)
  EXPECT_NEAR(nearest.y, 24.0, 1e-12);
}

TEST_F(CreateElementsTest, CurveArraysAreFreedWithWhatTheyOwn) {
  EXPECT_EQ(FreeCurveArray(0, nullptr), S_OK);
  // The array comes from the geometry allocator because FreeCurveArray releases the array as well
  // as the curves in it.
  auto* array = static_cast<TypedCurve2d*>(AllocGeom2dMemory(2 * sizeof(TypedCurve2d)));
  BspCurve2d* spline = AllocBspCurve2d();
  ASSERT_EQ(AllocBspCurve2dData(spline, 4, 4), 0);
  array[0] = TypedCurve2d{spline, kCurveKindBspline};
  // An entry without a curve has to be accepted beside a filled one.
  array[1] = TypedCurve2d{nullptr, 0};
  EXPECT_EQ(FreeCurveArray(2, array), S_OK);  // the sanitizer build reports anything left
}

}  // namespace
