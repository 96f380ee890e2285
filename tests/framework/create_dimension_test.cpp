// The dimension creation routines: each one's dimension reads the
// geometry's measure, the flags land on it, and every failure path leaves
// the factory's overrides as they were.
#include "framework/create/create_dimension.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "host/helper/extension_object.h"
#include "tests/framework/create_fixture.h"

namespace {

using host::ComPtr;

constexpr double kPi = std::numbers::pi;

// Adds no behaviour: the tests only care which object the factory holds, not what an override
// does.
class Override final : public host::ComObject<IZDimensionOverride> {};

// Answers IID_IDispatch with itself, as an automation object does.
struct ITestAutomation : IUnknown {
  // An interface known only to these tests. It gives the class below something to implement
  // besides the IDispatch query.
  static constexpr IID iid = MakeGuid("{0D5C7B21-8E34-4A6F-9C12-E4B7A90F3D58}");

 protected:
  // Protected, so the object cannot be deleted through an interface pointer and its life stays
  // with the reference count.
  ~ITestAutomation() = default;
};

class Automation final : public host::ComObject<ITestAutomation> {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    // A null output pointer is left to the base class to deal with. What is returned for IDispatch
    // is the object's plain IUnknown, enough to be held and compared by the factory but not to be
    // invoked.
    if (object != nullptr && riid == IID_IDispatch) {
      *object = Unknown();
      AddRef();
      return S_OK;
    }
    return ComObject::QueryInterface(riid, object);
  }
};

using OneElementRoutine = HRESULT (*)(IUnknown*, IUnknown*, int, int, IUnknown*, IUnknown*, IUnknown**);

class CreateDimensionTest : public CreateRoutineTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the factory is looked up as an extension of its
    // document. Holding the factory here lets a test set overrides before a routine runs and read
    // what the routine leaves.
    CreateRoutineTest::SetUp();
    ComPtr<IUnknown> extension;
    ASSERT_EQ(GetExtensionObject(kDimensionFactoryExtensionId, document(), extension.Out()), S_OK);
    factory_ = host::QueryPtr<IZDimensionFactory>(extension.Get());
    ASSERT_TRUE(factory_);
  }
  void TearDown() override {
    // Dropped before the base tear-down, so the fixture does not keep the extension past its
    // document.
    factory_.Reset();
    CreateRoutineTest::TearDown();
  }

  ComPtr<IUnknown> Circle(Point2d center, double radius) {
    // A circle uses the ellipse record with both radii equal.
    const Ellipse2d record{center, UnitVector2d{1.0, 0.0}, radius, radius, 1};
    ComPtr<IUnknown> circle;
    EXPECT_EQ(HCreateCircle2d(nullptr, &record, nullptr, circle.Out(), 1), S_OK);
    return circle;
  }
  ComPtr<IUnknown> Arc(Point2d center, double radius, double start, double sweep) {
    // The last angle is a sweep from the start angle and not an end angle: start pi/2 with sweep
    // pi/3 covers pi/3.
    const Arc2d record{center, UnitVector2d{1.0, 0.0}, radius, radius, start, sweep, 1};
    ComPtr<IUnknown> arc;
    EXPECT_EQ(HCreateArc2d(nullptr, &record, nullptr, arc.Out(), 1), S_OK);
    return arc;
  }
  ComPtr<IUnknown> Ellipse(Point2d center, double major, double minor) {
    const Ellipse2d record{center, UnitVector2d{1.0, 0.0}, major, minor, 1};
    ComPtr<IUnknown> ellipse;
    EXPECT_EQ(HCreateEllipse2d(nullptr, &record, nullptr, ellipse.Out(), 1), S_OK);
    return ellipse;
  }
  // The quadratic from (0, 0) over (1, 1) to (2, 0): at its middle, (1, 0.5),
  // it bends with a radius of 1.
  ComPtr<IUnknown> Arch() {
    Point2d poles[] = {{0, 0}, {1, 1}, {2, 0}};
    double knots[] = {0, 0, 0, 1, 1, 1};
    // Three poles and order 3 need the six knots given, and the repeated end knots make the curve
    // start and end on its outer poles. It runs as (2t, 2t(1 - t)). At t = 0.5 the first
    // derivative is (2, 0) and the second (0, -4), so the curvature is 8 / 8 = 1 and so is the
    // radius.
    const BspCurve2d record{poles, knots, 3, 6, 3, 0};
    ComPtr<IUnknown> spline;
    EXPECT_EQ(HCreateBspCurve2d(nullptr, &record, nullptr, spline.Out(), 1), S_OK);
    return spline;
  }
  ComPtr<IUnknown> Point(Point2d at) {
    ComPtr<IUnknown> point;
    EXPECT_EQ(HCreatePoint2d(nullptr, &at, nullptr, point.Out(), 1), S_OK);
    return point;
  }

  static double ValueOf(IUnknown* dimension) {
    // A start value that none of the expected measures equals, so a failed read cannot pass for a
    // result.
    double value = -1.0;
    EXPECT_EQ(host::QueryPtr<IZDimension>(dimension)->GetValue(&value), S_OK);
    return value;
  }
  static std::pair<BOOL, BOOL> FlagsOf(IUnknown* dimension) {
    const auto held = host::QueryPtr<IZDimension>(dimension);
    // Neither TRUE nor FALSE. The results of the two reads are not checked, but a value left unset
    // would still fail the comparison.
    BOOL driving = -1;
    BOOL second = -1;
    held->GetDriving(&driving);
    held->GetSecondFlag(&second);
    return {driving, second};
  }
  // The overrides the factory holds now.
  std::pair<IUnknown*, IUnknown*> Overrides() {
    ComPtr<IZDimensionOverride> a;
    ComPtr<IUnknown> b;
    factory_->GetOverride(a.Out());
    factory_->GetDispatchOverride(b.Out());
    // Both are reduced to their IUnknown identity, since the factory returns them through
    // different interfaces. The local references end with this function, so the pointers serve for
    // comparison only and must not be dereferenced without another owner.
    return {host::IdentityOf(a.Get()).Get(), host::IdentityOf(b.Get()).Get()};
  }

  ComPtr<IZDimensionFactory> factory_;
};

TEST_F(CreateDimensionTest, EachOneElementRoutineMeasuresItsElement) {
  struct Case {
    const char* routine;
    OneElementRoutine create;
    ComPtr<IUnknown> element;
    double expected;
  };
  // The elements are created in the document while the table is built, and the table keeps them
  // alive. The expected values follow from the geometry: the vertical line stands at pi/2, the
  // diameter is twice 7, and the arc length is 6 times pi/3, or 2 pi. For the ellipse it is the
  // larger radius, 9.
  const Case cases[] = {
      {"line length", &CreateLineLengthDimension, Line({0, 0}, {30, 0}), 30},
      {"line angle", &CreateLineAngleDimension, Line({0, 0}, {0, 12}), kPi / 2},
      {"arc radius", &CreateArcRadiusDimension, Arc({0, 0}, 7, 0, kPi), 7},
      {"arc diameter", &CreateArcDiameterDimension, Arc({0, 0}, 7, 0, kPi), 14},
      {"arc sweep", &CreateArcSweepDimension, Arc({3, 3}, 2, kPi / 2, kPi / 3), kPi / 3},
      {"arc length", &CreateArcLengthDimension, Arc({3, 3}, 6, 0, kPi / 3), 2 * kPi},
      {"circle radius", &CreateCircleRadiusDimension, Circle({1, 2}, 2.5), 2.5},
      {"circle diameter", &CreateCircleDiameterDimension, Circle({1, 2}, 2.5), 5},
      {"ellipse radius", &CreateEllipseRadiusDimension, Ellipse({0, 0}, 9, 4), 9},
      {"B-spline radius", &CreateBsplineRadiusDimension, Arch(), 1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.routine);
    ComPtr<IUnknown> dimension;
    ASSERT_EQ(each.create(document(), each.element.Get(), 0, 0, nullptr, nullptr, dimension.Out()), S_OK);
    EXPECT_NEAR(ValueOf(dimension.Get()), each.expected, 1e-9);
  }
}

TEST_F(CreateDimensionTest, TheFlagsAreSetOnTheNewDimension) {
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  ComPtr<IUnknown> placed;
  ComPtr<IUnknown> fitted;
  ASSERT_EQ(CreateLineLengthDimension(document(), line.Get(), 0, 0, nullptr, nullptr, placed.Out()), S_OK);
  ASSERT_EQ(CreateLineLengthDimension(document(), line.Get(), 1, 1, nullptr, nullptr, fitted.Out()), S_OK);
  // The same line is dimensioned twice with only the flags changed, so the difference between the
  // two results can come from nothing else.
  EXPECT_EQ(FlagsOf(placed.Get()), std::make_pair(FALSE, FALSE));
  EXPECT_EQ(FlagsOf(fitted.Get()), std::make_pair(TRUE, TRUE));
}

TEST_F(CreateDimensionTest, TwoAndThreeElementRoutinesMeasureBetweenTheirElements) {
  const ComPtr<IUnknown> a = Point({0, 0});
  const ComPtr<IUnknown> b = Point({3, 4});
  const ComPtr<IUnknown> across = Line({-10, 0}, {10, 0});
  const ComPtr<IUnknown> slope = Line({-10, -10}, {10, 10});
  const DimPick atA{0, 0, 0, 0};
  const DimPick atB{3, 4, 0, 0};
  ComPtr<IUnknown> distance;
  ASSERT_EQ(CreateDistanceDimension(document(), a.Get(), &atA, 1, b.Get(), &atB, 0, 0, 0, nullptr, nullptr,
                                    distance.Out()),
            S_OK);
  // The points lie 3 apart in x and 4 in y, which gives 5.
  EXPECT_NEAR(ValueOf(distance.Get()), 5, 1e-9);

  // The picks lie on the right-hand arms of the two crossing lines. Between those arms the angle
  // is pi/4, while the neighbouring pair of arms would give 3 pi/4.
  const DimPick right{5, 0, 0, 0};
  const DimPick upRight{5, 5, 0, 0};
  ComPtr<IUnknown> angle;
  ASSERT_EQ(CreateAngleDimension(document(), across.Get(), &right, 0, slope.Get(), &upRight, 0, 1, 0, nullptr, nullptr,
                                 angle.Out()),
            S_OK);
  EXPECT_NEAR(ValueOf(angle.Get()), kPi / 4, 1e-9);
  // Only the first flag was passed as 1, so a routine that swapped the two flags would fail here.
  EXPECT_EQ(FlagsOf(angle.Get()), std::make_pair(TRUE, FALSE));

  const ComPtr<IUnknown> vertex = Point({0, 0});
  const ComPtr<IUnknown> east = Point({5, 0});
  const ComPtr<IUnknown> north = Point({0, 5});
  // One pick at the origin serves all three elements, so the right angle has to come from the
  // positions of the points: east and north seen from the vertex.
  const DimPick here{0, 0, 0, 0};
  ComPtr<IUnknown> three;
  ASSERT_EQ(CreateThreeElementAngleDimension(document(), vertex.Get(), &here, 0, east.Get(), &here, 0, north.Get(),
                                             &here, 0, 0, 0, nullptr, nullptr, three.Out()),
            S_OK);
  EXPECT_NEAR(ValueOf(three.Get()), kPi / 2, 1e-9);
}

TEST_F(CreateDimensionTest, NullElementsAndPicksAndUnknownKindsAreRefused) {
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  const DimPick pick{0, 0, 0, 0};
  ComPtr<IUnknown> dimension;
  // Taken after the line is made, so that any dimension filed by one of the refused calls would
  // show at the end.
  const LONG before = FiledCount();
  EXPECT_EQ(CreateLineLengthDimension(document(), nullptr, 0, 0, nullptr, nullptr, dimension.Out()), E_POINTER);
  EXPECT_EQ(CreateDistanceDimension(document(), line.Get(), nullptr, 0, line.Get(), &pick, 0, 0, 0, nullptr, nullptr,
                                    dimension.Out()),
            E_POINTER);
  EXPECT_EQ(CreateAngleDimension(document(), line.Get(), &pick, 0, nullptr, &pick, 0, 0, 0, nullptr, nullptr,
                                 dimension.Out()),
            E_POINTER);
  EXPECT_EQ(CreateThreeElementAngleDimension(document(), line.Get(), &pick, 0, line.Get(), nullptr, 0, line.Get(),
                                             &pick, 0, 0, 0, nullptr, nullptr, dimension.Out()),
            E_POINTER);
  // A kind the two-element routine does not accept gives E_INVALIDARG, whereas a null element or
  // pick gives E_POINTER.
  EXPECT_EQ(CreateTwoElementDimension(0, 23, document(), line.Get(), &pick, 0, line.Get(), &pick, 0, 0, 0, nullptr,
                                      nullptr, dimension.Out()),
            E_INVALIDARG);

  // Kinds 5 and 10 are no kinds; the overrides given for the call are taken out again.
  auto a = ComPtr<Override>::Adopt(new Override);
  auto b = ComPtr<Automation>::Adopt(new Automation);
  for (int kind : {5, 10, 13}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(CreateElementDimension(kind, document(), line.Get(), 0, 0, a->Unknown(), b->Unknown(), dimension.Out()),
              E_INVALIDARG);
    // Both overrides were passed in, yet the factory must hold none afterwards, the state before
    // the call. The casts give make_pair the pointer type that Overrides returns.
    EXPECT_EQ(Overrides(), std::make_pair(static_cast<IUnknown*>(nullptr), static_cast<IUnknown*>(nullptr)));
  }
  // The same output was passed to each refused call above, so one check shows that none of them
  // wrote a dimension to it.
  EXPECT_FALSE(dimension);
  EXPECT_EQ(FiledCount(), before);
}

TEST_F(CreateDimensionTest, OverridesHoldForTheCallAndThePreviousOnesComeBack) {
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  auto before = ComPtr<Override>::Adopt(new Override);
  auto beforeB = ComPtr<Automation>::Adopt(new Automation);
  // The factory is given overrides of its own first. A routine that merely cleared them
  // afterwards, instead of putting the previous ones back, would pass the other tests but not this
  // one.
  ASSERT_EQ(factory_->SetOverride(before.Get()), S_OK);
  ASSERT_EQ(factory_->SetDispatchOverride(beforeB->Unknown()), S_OK);
  auto a = ComPtr<Override>::Adopt(new Override);
  auto b = ComPtr<Automation>::Adopt(new Automation);
  ComPtr<IUnknown> dimension;
  ASSERT_EQ(CreateLineLengthDimension(document(), line.Get(), 0, 0, a->Unknown(), b->Unknown(), dimension.Out()), S_OK);
  EXPECT_EQ(Overrides(), std::make_pair(before->Unknown(), beforeB->Unknown()));
}

TEST_F(CreateDimensionTest, FailuresAreReturnedWithTheOverridesRestored) {
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  auto a = ComPtr<Override>::Adopt(new Override);
  // This object does not answer IDispatch, which the second override must. The first override is a
  // valid one, so the check below also covers a call that fails with only one of the two usable.
  auto notAutomation = ComPtr<Override>::Adopt(new Override);
  const LONG before = FiledCount();
  ComPtr<IUnknown> dimension;
  EXPECT_EQ(CreateLineLengthDimension(document(), line.Get(), 0, 0, a->Unknown(), notAutomation->Unknown(),
                                      dimension.Out()),
            E_NOINTERFACE)
      << "an override B that is not an automation object fails before creation";
  EXPECT_EQ(FiledCount(), before);
  EXPECT_EQ(Overrides(), std::make_pair(static_cast<IUnknown*>(nullptr), static_cast<IUnknown*>(nullptr)));

  // The failure sits in the factory's own creation method, so it strikes at the point where the
  // dimension itself is to be made. The override must be gone afterwards and the output still
  // empty.
  host::FailCall("IZDimensionFactory::CreateRadialDimension", E_OUTOFMEMORY);
  const ComPtr<IUnknown> circle = Circle({0, 0}, 1);
  EXPECT_EQ(CreateCircleRadiusDimension(document(), circle.Get(), 0, 0, a->Unknown(), nullptr, dimension.Out()),
            E_OUTOFMEMORY);
  EXPECT_EQ(Overrides().first, nullptr);
  EXPECT_FALSE(dimension);

  // A line has no radius, nor a straight B-spline: the factory's refusal is the routine's.
  EXPECT_EQ(CreateArcRadiusDimension(document(), line.Get(), 0, 0, nullptr, nullptr, dimension.Out()), E_INVALIDARG);
  // The three poles lie on one line, so the curve has no bend and therefore no radius to measure.
  Point2d straightPoles[] = {{0, 0}, {1, 1}, {2, 2}};
  double knots[] = {0, 0, 0, 1, 1, 1};
  const BspCurve2d straight{straightPoles, knots, 3, 6, 3, 0};
  ComPtr<IUnknown> spline;
  ASSERT_EQ(HCreateBspCurve2d(nullptr, &straight, nullptr, spline.Out(), 1), S_OK);
  EXPECT_EQ(CreateBsplineRadiusDimension(document(), spline.Get(), 0, 0, nullptr, nullptr, dimension.Out()),
            E_INVALIDARG);

  // No factory: the host's failure, before anything is made.
  host::FailCall("GetExtensionObject " + GuidToString(kDimensionFactoryExtensionId), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CreateLineLengthDimension(document(), line.Get(), 0, 0, nullptr, nullptr, dimension.Out()),
            REGDB_E_CLASSNOTREG);
  // The count was taken before the circle and the spline were created, so exactly two more means
  // that none of the failed calls filed a dimension.
  EXPECT_EQ(FiledCount(), before + 2);  // the circle and the B-spline
}

TEST_F(CreateDimensionTest, WithoutAnOutputTheDimensionIsStillMadeAndKept) {
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  const LONG before = FiledCount();
  // With no output pointer the caller gets no reference, but the document still files the
  // dimension and the count rises by one.
  ASSERT_EQ(CreateLineLengthDimension(document(), line.Get(), 0, 0, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(FiledCount(), before + 1);
}

}  // namespace
