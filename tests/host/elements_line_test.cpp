// The line element through the interfaces components use: geometry, key
// points, curves handed out, transforms, filing and identity.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/line_element.h"
#include "host/persist/persist.h"
#include "platform/com/task_memory.h"

namespace {

using host::ComPtr;
using host::LineElement;

// The line runs from (1, 2) to (4, 6), a 3-4-5 triangle, so its length is 5 and its direction
// (0.6, 0.8). It is made through its class id and left unfiled until a test files it.
class LineElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(LineElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZLine2d::iid,
                                reinterpret_cast<void**>(line_.Out())),
              S_OK);
    ASSERT_EQ(line_->SetStartPoint(1.0, 2.0), S_OK);
    ASSERT_EQ(line_->SetEndPoint(4.0, 6.0), S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  template <class Interface>
  ComPtr<Interface> As() {
    // Each call makes a new query; the reference in a temporary result lasts until the end of the
    // statement that uses it.
    return host::QueryPtr<Interface>(line_.Get());
  }

  ComPtr<host::Application> application_;
  ComPtr<IZLine2d> line_;
};

TEST_F(LineElementTest, EveryInterfaceAnswersTheSameIdentity) {
  // COM promises equal pointers for one object only when IUnknown is asked for; other interface
  // pointers of the same object may differ. So the identities are compared, not the interfaces.
  const ComPtr<IUnknown> identity = host::IdentityOf(line_.Get());
  EXPECT_EQ(host::IdentityOf(As<IZKeyPoints>().Get()).Get(), identity.Get());
  EXPECT_EQ(host::IdentityOf(As<IZLineGeometry2d>().Get()).Get(), identity.Get());
  EXPECT_EQ(host::IdentityOf(As<IZElementStyle>().Get()).Get(), identity.Get());
  CLSID clsid{};
  ASSERT_EQ(As<IZPersist>()->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, LineElement::kClassId);
}

TEST_F(LineElementTest, LengthAngleAndEndsAgree) {
  double length = 0;
  double angle = 0;
  line_->GetLength(&length);
  line_->GetAngle(&angle);
  EXPECT_DOUBLE_EQ(length, 5.0);
  EXPECT_NEAR(angle, std::atan2(4.0, 3.0), 1e-15);
  // The start stays and the end moves along the line: (1, 2) + 10 * (0.6, 0.8) = (7, 10).
  ASSERT_EQ(line_->SetLength(10.0), S_OK);
  double x = 0;
  double y = 0;
  line_->GetEndPoint(&x, &y);
  EXPECT_NEAR(x, 7.0, 1e-12);
  EXPECT_NEAR(y, 10.0, 1e-12);
  // The length of 10 is kept while the line turns about its start, which puts the end at (1, 12).
  ASSERT_EQ(line_->SetAngle(std::numbers::pi / 2), S_OK);
  line_->GetEndPoint(&x, &y);
  EXPECT_NEAR(x, 1.0, 1e-12);
  EXPECT_NEAR(y, 12.0, 1e-12);
  // A length of zero would leave the line without a direction, while a negative one is accepted
  // and reverses it.
  EXPECT_EQ(line_->SetLength(0.0), E_INVALIDARG);
  ASSERT_EQ(line_->SetLength(-2.0), S_OK) << "turned round about the start";
  // The line pointed along +y, so -2 puts the end 2 below the start, at (1, 0).
  line_->GetEndPoint(&x, &y);
  EXPECT_NEAR(x, 1.0, 1e-12);
  EXPECT_NEAR(y, 0.0, 1e-12);
  EXPECT_EQ(line_->SetEndPoint(1.0, 2.0), ZE_KEYPOINT_REFUSED) << "both ends on one point";
  EXPECT_EQ(line_->SetStartPoint(NAN, 0.0), E_INVALIDARG);
}

TEST_F(LineElementTest, TheGeometryRecordRoundTrips) {
  Line2d record{};
  ASSERT_EQ(line_->GetCurve(&record), S_OK);
  EXPECT_NEAR(std::hypot(record.direction.x, record.direction.y), 1.0, 1e-15);
  auto geometry = As<IZLineGeometry2d>();
  ASSERT_EQ(geometry->SetGeometry(&record), S_OK);
  double x = 0;
  double y = 0;
  line_->GetStartPoint(&x, &y);
  EXPECT_NEAR(x, 1.0, 1e-12);
  EXPECT_NEAR(y, 2.0, 1e-12);
  Line2d skewed = record;
  // This vector has length sqrt 2. The rest of the record was accepted just above, so the
  // direction alone causes the refusal.
  skewed.direction = UnitVector2d{1.0, 1.0};
  EXPECT_EQ(geometry->SetGeometry(&skewed), E_INVALIDARG) << "the direction must be of unit length";
}

TEST_F(LineElementTest, KeyPointsAreTheEndsAndTheMiddle) {
  auto points = As<IZKeyPoints>();
  LONG count = 0;
  ASSERT_EQ(points->GetCount(&count), S_OK);
  ASSERT_EQ(count, 3);
  struct Expected {
    double x, y;
    LONG type;
  };
  // The middle has the hidden type, yet it can be read and moved by its index like the ends.
  const Expected expected[] = {{1, 2, kKeyPointOrdinary}, {4, 6, kKeyPointOrdinary}, {2.5, 4, kKeyPointHidden}};
  for (LONG i = 0; i < count; ++i) {
    Point3d point{};
    LONG type = -1;
    ASSERT_EQ(points->GetKeyPoint(i, &point, nullptr, nullptr, &type), S_OK);
    EXPECT_DOUBLE_EQ(point.x, expected[i].x) << i;
    EXPECT_DOUBLE_EQ(point.y, expected[i].y) << i;
    EXPECT_EQ(type, expected[i].type) << i;
  }
  Point3d point{};
  LONG type = 0;
  EXPECT_EQ(points->GetKeyPoint(3, &point, nullptr, nullptr, &type), E_INVALIDARG) << "no source for other ids";
  const Point3d middle{10.0, 10.0, 0.0};
  // The middle goes from (2.5, 4) to (10, 10), a shift of (7.5, 6), which takes the start from (1,
  // 2) to (8.5, 8).
  ASSERT_EQ(points->SetKeyPoint(2, &middle), S_OK);
  double x = 0;
  double y = 0;
  line_->GetStartPoint(&x, &y);
  EXPECT_DOUBLE_EQ(x, 8.5) << "moving the middle moves the whole line";
  EXPECT_DOUBLE_EQ(y, 8.0);
}

TEST_F(LineElementTest, CurvesAreHandedOutInTaskMemory) {
  LONG count = 0;
  TypedCurve2d* curves = nullptr;
  ASSERT_EQ(As<IZKeyPoint>()->GetTypedCurves(&count, &curves, 1, 0), S_OK);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(curves[0].kind, kCurveKindLine);
  const auto* line = static_cast<const Line2d*>(curves[0].curve);
  EXPECT_DOUBLE_EQ(line->origin.x, 1.0);
  // The caller owns two things, the curve record inside the entry and the array around it. The
  // record is freed first, because its pointer is stored in the array.
  FreeTypedCurve2dPointer(&curves[0]);
  CoTaskMemFree(curves);
}

TEST_F(LineElementTest, MovesAndRefusesFlatteningTransforms) {
  auto element = As<IZElement2d>();
  // The first two numbers are the point moved from and the last two the point moved to: a shift of
  // 10 in x and -1 in y.
  ASSERT_EQ(element->Move(0, 0, 10, -1), S_OK);
  double lowX, lowY, highX, highY;
  ASSERT_EQ(element->GetRange2d(&lowX, &lowY, &highX, &highY), S_OK);
  EXPECT_DOUBLE_EQ(lowX, 11.0);
  EXPECT_DOUBLE_EQ(lowY, 1.0);
  EXPECT_DOUBLE_EQ(highX, 14.0);
  EXPECT_DOUBLE_EQ(highY, 5.0);
  // The second row is zero, so each point would land on the x axis. Such a matrix has no inverse
  // and is refused even though this line would keep some length.
  const Matrix2d flat{{{1, 0, 0}, {0, 0, 0}}};
  EXPECT_EQ(As<IZTransformable>()->Transform(&flat), E_INVALIDARG);
}

TEST_F(LineElementTest, FilingPutsTheLineInTheDocumentOnce) {
  EXPECT_EQ(IsObjectFiled(line_.Get()), 0);
  host::Document& document = application_->document();
  ASSERT_EQ(document.AddObject(line_.Get(), nullptr, nullptr, nullptr), S_OK);
  // The same line through another interface counts as the same object. The answer is S_FALSE, a
  // success code that says nothing was added.
  EXPECT_EQ(document.AddObject(As<IZKeyPoints>().Get(), nullptr, nullptr, nullptr), S_FALSE);
  EXPECT_EQ(IsObjectFiled(line_.Get()), 1);
  IUnknown* found = nullptr;
  ASSERT_EQ(GetObjectDocument(line_.Get(), &found), S_OK);
  EXPECT_EQ(found, document.Unknown());
  // GetObjectDocument hands out a reference, as GetOwner does below, and the test has to release
  // both.
  found->Release();
  IUnknown* owner = nullptr;
  ASSERT_EQ(As<IZOwnedObject>()->GetOwner(&owner), S_OK);
  EXPECT_EQ(owner, document.Unknown()) << "the root group owns what names no owner";
  owner->Release();
  // Delete takes the line out of the document, but line_ still holds a reference, so the object
  // can be asked afterwards whether it is filed.
  ASSERT_EQ(As<IZElement2d>()->Delete(), S_OK);
  EXPECT_EQ(IsObjectFiled(line_.Get()), 0);
  LONG count = -1;
  document.GetCount(&count);
  EXPECT_EQ(count, 0);
}

}  // namespace
