// Every creation routine when the host fails it: the element cannot be made,
// its owner or style is refused, or the association engine does not take it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/create/create_boundary.h"
#include "framework/create/create_elements.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/basekit/fatal_error.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/arc_element.h"
#include "host/elements/boundary_element.h"
#include "host/elements/bspline_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/ellipse_element.h"
#include "host/elements/line_element.h"
#include "host/elements/point_element.h"
#include "host/elements/rectangle_element.h"
#include "host/zassoc/engine.h"
#include "platform/trace.h"

namespace {

using host::ComPtr;

// The arguments a creation routine takes besides its geometry.
using Creator = std::function<HRESULT(IUnknown* owner, IUnknown* style, IUnknown** out, int notify)>;

// Puts the creation routines through one table, so that a failure is tried on every kind of
// element in the same way. A row pairs the class id and report line a routine is expected to give
// with a lambda that binds the fixture's geometry. That geometry is built once in SetUp and
// outlives the applications, which Reset replaces before each case so that counts, relations and
// reports start from nothing. One test fails the making of the element and expects a report and an
// empty document; the other fails a later step and expects the error code, no report and a filed
// element.
struct Routine {
  const char* name;
  CLSID clsid;
  int line;  // reported when the element cannot be made
  Creator create;
};

class CreateFailuresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    host::ClearFatalErrorReports();
    ASSERT_EQ(CreateLine2dFromPoints(&line_, Point2d{0, 0}, Point2d{30, 40}), 0);
    ASSERT_EQ(CreateArc2dThroughPoints(&arc_, Point2d{10, 0}, Point2d{-10, 0}, Point2d{0, 10}), 0);
    ASSERT_EQ(CreateCircle2dThroughPoints(&circle_, Point2d{5, 0}, Point2d{-5, 0}, Point2d{0, 5}), 0);
    ASSERT_EQ(CreateEllipse2d(&ellipse_, Point2d{0, 0}, 20, 10, 0.5), 0);
    ASSERT_EQ(CreateRectangle2d(&box_, Point2d{1, 1}, 4, 2, 0.25), 0);
    const Point2d through[] = {{0, 0}, {1, 2}, {3, 1}, {4, 4}};
    ASSERT_EQ(CreateBspCurve2dFromPoints(&spline_, through, 4, 4), 0);
    // One loop: the circle's whole curve, bounded by an element of its own.
    loopCurve_ = TypedCurve2d{&circle_, kCurveKindEllipse};
    // The loop record keeps addresses of fixture members, not copies. That is why loopElement_ can
    // be filled on the next line, after its address is taken, and why these members must live as
    // long as loop_ is used.
    loop_ = BoundaryLoop{TypedCurve2dList{&loopCurve_, 1, {0, 0}}, &loopElement_, &loopFlag_};
    // Detach gives up the smart pointer's reference, so the fixture owns it until TearDown
    // releases it.
    loopElement_ = host::CircleElement::Create().Detach()->Unknown();
  }
  void TearDown() override {
    loopElement_->Release();
    FreeBspCurve2dData(&spline_);
    host::ClearInjectedFailures();
    application_->Shutdown();
  }

  // The lambdas capture this and read the members when called, so a table stays usable across
  // Reset but not beyond the fixture.
  std::vector<Routine> Routines() {
    // The number in a row is compared with the line in the fatal error report, so it has to follow
    // the value the routine reports.
    return {
        {"line", host::LineElement::kClassId, 245,
         [this](IUnknown* o, IUnknown* s, IUnknown** e, int n) { return HCreateLine2d(o, &line_, s, e, n); }},
        {"arc", host::ArcElement::kClassId, 289,
         [this](IUnknown* o, IUnknown* s, IUnknown** e, int n) { return HCreateArc2d(o, &arc_, s, e, n); }},
        {"circle", host::CircleElement::kClassId, 333,
         [this](IUnknown* o, IUnknown* s, IUnknown** e, int n) { return HCreateCircle2d(o, &circle_, s, e, n); }},
        {"bspline", host::BsplineElement::kClassId, 377,
         [this](IUnknown* o, IUnknown* s, IUnknown** e, int n) { return HCreateBspCurve2d(o, &spline_, s, e, n); }},
        {"ellipse", host::EllipseElement::kClassId, 508,
         [this](IUnknown* o, IUnknown* s, IUnknown** e, int n) { return HCreateEllipse2d(o, &ellipse_, s, e, n); }},
        {"point", host::PointElement::kClassId, 552,
         [this](IUnknown* o, IUnknown* s, IUnknown** e, int n) { return HCreatePoint2d(o, &point_, s, e, n); }},
        {"rectangle", host::RectangleElement::kClassId, 596,
         [this](IUnknown* o, IUnknown* s, IUnknown** e, int n) { return HCreateRectangle2d(o, &box_, s, e, n); }},
        {"boundary", host::BoundaryElement::kClassId, 1637,
         [this](IUnknown* o, IUnknown* s, IUnknown** e, int n) {
           // The array of loop pointers lives for this one call, and the count of 1 beside it must
           // match its length.
           const BoundaryLoop* loops[] = {&loop_};
           return HCreateBoundary2d(o, BoundaryLoops{loops, 1}, &point_, s, e, n);
         }},
    };
  }
  LONG FiledCount() {
    LONG count = -1;
    application_->document().GetCount(&count);
    return count;
  }
  // A fresh application for each case: nothing filed, no relation, nothing reported.
  void Reset() {
    // The running application is shut down before the next one starts.
    application_->Shutdown();
    application_ = host::Application::Start();
    host::ClearFatalErrorReports();
    // Reset wipes injected failures too, so a FailCall has to come after it or it is lost.
    host::ClearInjectedFailures();
  }

  ComPtr<host::Application> application_;
  Line2d line_{};
  Arc2d arc_{};
  Ellipse2d circle_{};
  Ellipse2d ellipse_{};
  Point2d point_{0, 0};
  Box2d box_{};
  BspCurve2d spline_{};
  TypedCurve2d loopCurve_{};
  // Holds one reference as a raw pointer, because the loop record takes its address as a list of
  // one element.
  IUnknown* loopElement_ = nullptr;
  ULONG loopFlag_ = 1;
  BoundaryLoop loop_{};
};

TEST_F(CreateFailuresTest, AnElementTheHostCannotMakeIsReportedWithItsClassAndLine) {
  // The table is built once, before the first Reset; its rows hold constants and this, nothing
  // that belongs to an application.
  for (const Routine& routine : Routines()) {
    Reset();
    host::FailCall("ZCoCreateInstance " + GuidToString(routine.clsid), E_OUTOFMEMORY);
    // Started after Reset, so the trace holds the events from here on and none from the restart.
    platform::TraceRecorder trace;
    // A non-null marker, never dereferenced, that shows the routine clears the result on failure.
    IUnknown* element = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(routine.create(nullptr, nullptr, &element, 1), E_OUTOFMEMORY) << routine.name;
    EXPECT_EQ(element, nullptr) << routine.name;
    EXPECT_EQ(FiledCount(), 0) << routine.name;
    // An assertion, since the next line reads the first report. If it fails, the remaining
    // routines are not tried.
    ASSERT_EQ(host::FatalErrorReports().size(), 1u) << routine.name;
    const FatalErrorReport& report = host::FatalErrorReports()[0];
    EXPECT_EQ(report.clsid, routine.clsid) << routine.name;
    EXPECT_EQ(report.severity, 1) << routine.name;
    EXPECT_EQ(report.result, E_OUTOFMEMORY) << routine.name;
    EXPECT_EQ(report.unit, "CREATE") << routine.name;
    EXPECT_EQ(report.line, routine.line) << routine.name;
    // The routines report and return; telling the user is their callers' part.
    for (const platform::TraceEvent& event : trace.events()) EXPECT_NE(event.kind, "messagebox") << routine.name;
  }
}

// After the element is filed, a refusal is returned and the document keeps the element.
TEST_F(CreateFailuresTest, ARefusalAfterFilingIsReturnedAndTheElementStaysFiled) {
  // Both helpers are made once and held by this test, so they stay usable through the Resets in
  // the loop.
  auto owner = host::Views::Create();   // any object can own
  auto noStyle = host::Views::Create();  // answers no IZStyleUsers
  struct Refusal {
    const char* what;
    const char* call;  // told to fail; none for the style that is no style
    HRESULT result;
    bool withOwner;
    bool withBadStyle;
    int notify;
    bool handedBack;  // the element is handed back before the step that fails
  };
  // The rows show the order of steps after filing: owner and style are set before the element is
  // handed back, and the association engine is asked after it. A refused owner or style therefore
  // leaves the caller a null pointer, while a refusal by the engine leaves a usable element beside
  // the error code.
  const Refusal refusals[] = {
      {"owner", "IZOwnedObject::SetOwner", E_ACCESSDENIED, true, false, 0, false},
      {"style", nullptr, E_NOINTERFACE, false, true, 0, false},
      {"association engine", "AddAssocObject", E_FAIL, false, false, 1, true},
  };
  for (const Routine& routine : Routines()) {
    for (const Refusal& refusal : refusals) {
      Reset();
      // Comes after Reset, which clears injected failures. The style row has no call to fail,
      // since its object answers E_NOINTERFACE by itself.
      if (refusal.call != nullptr) host::FailCall(refusal.call, refusal.result);
      IUnknown* element = nullptr;
      // Each row passes just the argument its refusal needs and null for the other, so one step
      // fails at a time.
      EXPECT_EQ(routine.create(refusal.withOwner ? owner->Unknown() : nullptr,
                               refusal.withBadStyle ? noStyle->Unknown() : nullptr, &element, refusal.notify),
                refusal.result)
          << routine.name << ", " << refusal.what;
      EXPECT_EQ(element != nullptr, refusal.handedBack) << routine.name << ", " << refusal.what;
      // A failing result can still come with a reference, which the caller has to release.
      if (element != nullptr) element->Release();
      EXPECT_EQ(FiledCount(), 1) << routine.name << ", " << refusal.what;
      // Reports belong to elements that cannot be made; a refusal after filing travels in the
      // result alone.
      EXPECT_TRUE(host::FatalErrorReports().empty()) << routine.name << ", " << refusal.what;
      // Holds for the engine row too, where notify is 1: the refused element leaves no relation
      // behind.
      EXPECT_EQ(host::AssocCounts().relations, 0u) << routine.name << ", " << refusal.what;
    }
  }
}

}  // namespace
