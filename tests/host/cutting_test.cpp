// The host's cutting of elements: pieces between the nearest crossings,
// extensions to the next element ahead, corners, what the handles accept,
// and what becomes of the relationships on what was cut.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/arc_element.h"
#include "host/elements/bspline_element.h"
#include "host/elements/ellipse_element.h"
#include "host/elements/iz_extend_curve2d.h"
#include "host/elements/iz_trim_curve2d.h"
#include "host/elements/line_element.h"
#include "host/elements/rectangle_element.h"
#include "host/dimensions/dimension_element.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relations_api.h"
#include "host/relations/relationship.h"
#include "host/zengine/document.h"

namespace {

using host::ComPtr;

// Trims, extends and joins elements in a real document and checks what is left. A test files
// elements, asks one of them for its trim or extend interface, and receives a numeric handle for
// the piece, extension or corner at a pointer position. Applying the handle changes the document,
// and releasing it is a separate step afterwards. Results are read back from key points, ranges,
// curves and the filed elements, so the tests see the same state a later command would.
constexpr double kNear = 1e-9;

class CuttingTest : public ::testing::Test {
 protected:
  // A new application for each test gives an empty document, which the counts of filed elements
  // rely on.
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  host::Document& document() { return application_->document(); }
  // The returned pointer shares the element, so a test can still ask about one that a cut has
  // taken out of the document.
  ComPtr<IUnknown> File(IUnknown* element) {
    EXPECT_EQ(document().AddObject(element, nullptr, nullptr, nullptr), S_OK);
    return ComPtr<IUnknown>::Share(element);
  }
  ComPtr<IUnknown> AddLine(Point2d start, Point2d end) {
    auto line = host::LineElement::Create();
    Line2d record{};
    CreateLine2dFromPoints(&record, start, end);
    EXPECT_EQ(line->SetCurve(&record), S_OK);
    return File(line->Unknown());
  }
  // Angles are in radians, counter-clockwise from the x axis. A start of 0 and a sweep of pi / 2
  // at radius 5 run from (5, 0) to (0, 5) about the centre.
  ComPtr<IUnknown> AddArc(Point2d center, double radius, double start, double sweep) {
    auto arc = host::ArcElement::Create();
    const Arc2d record{center, UnitVector2d{1.0, 0.0}, radius, radius, start, sweep, 1};
    EXPECT_EQ(arc->SetCurve(&record), S_OK);
    return File(arc->Unknown());
  }
  ComPtr<IUnknown> AddEllipse(Point2d center, double major, double minor) {
    auto ellipse = host::EllipseElement::Create();
    Ellipse2d record{};
    // The arguments are half axes, while CreateEllipse2d takes full lengths, hence the doubling.
    CreateEllipse2d(&record, center, 2 * major, 2 * minor, 0.0);
    EXPECT_EQ(ellipse->SetCurve(&record), S_OK);
    return File(ellipse->Unknown());
  }
  // A cubic through (0,0) ... (10,0) with a bump, over knots 0 to 1.
  ComPtr<IUnknown> AddBspline() {
    auto bspline = host::BsplineElement::Create();
    BspCurve2d record{};
    EXPECT_EQ(AllocBspCurve2dData(&record, 5, 4), 0);
    const Point2d poles[5] = {{0, 0}, {2.5, 2}, {5, 2}, {7.5, 2}, {10, 0}};
    // Five poles of order 4 need 9 knots. The fourfold end knots put the curve's ends on the first
    // and last pole.
    const double knots[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    std::copy(poles, poles + 5, record.poles);
    std::copy(knots, knots + 9, record.knots);
    EXPECT_EQ(bspline->SetCurve(&record), S_OK);
    // The record is released here, so the element must not go on pointing into it.
    FreeBspCurve2dData(&record);
    return File(bspline->Unknown());
  }
  std::vector<IZGraphicObject*> Boundaries(std::initializer_list<IUnknown*> elements) {
    std::vector<IZGraphicObject*> boundaries;
    // The reference taken by QueryPtr ends with this statement, so the list holds bare pointers.
    // Callers must keep the elements alive for as long as they use it.
    for (IUnknown* element : elements) boundaries.push_back(host::QueryPtr<IZGraphicObject>(element).Get());
    return boundaries;
  }
  // Finds and trims the piece at the point.
  void Trim(IUnknown* element, std::vector<IZGraphicObject*> boundaries, Point2d at) {
    const auto trim = host::QueryPtr<IZTrimCurve2d>(element);
    ASSERT_TRUE(trim);
    LONG piece = 0;
    // The order matters: FindPiece gives out the handle, TrimPiece uses it, and the handle stays
    // valid after the cut until ReleasePiece. A failed ASSERT leaves just this helper, and the
    // calling test goes on.
    ASSERT_EQ(trim->FindPiece(static_cast<LONG>(boundaries.size()), boundaries.data(), &at, &piece), S_OK);
    ASSERT_EQ(trim->TrimPiece(piece), S_OK);
    EXPECT_EQ(trim->ReleasePiece(&piece), S_OK);
  }
  // Keeps the order of filing, which lets a caller take the last entry as the newest. The pointers
  // hold no reference of their own. Filed objects that are not elements are skipped.
  std::vector<const host::ElementBase*> FiledOfKind(const char* kind) {
    std::vector<const host::ElementBase*> found;
    for (const ComPtr<IUnknown>& object : document().filed()) {
      const host::ElementBase* element = host::ElementOf(object.Get());
      if (element != nullptr && std::string(element->KindName()) == kind) found.push_back(element);
    }
    return found;
  }
  // A line has its start at 0 and its end at 1; an arc has them at 1 and 2. at() throws on an
  // index the element lacks.
  static Point2d KeyPoint(const host::ElementBase& element, std::size_t index) {
    return element.KeyPoints().at(index).point;
  }
  std::vector<host::Relationship*> Relationships() { return host::RelationshipsIn(document()); }

  ComPtr<host::Application> application_;
};

TEST_F(CuttingTest, AnEllipseCrossedTwiceLeavesAnEllipticalArc) {
  const ComPtr<IUnknown> ellipse = AddEllipse({0, 0}, 6, 3);
  const ComPtr<IUnknown> cut = AddLine({-8, 0}, {8, 0});
  Trim(ellipse.Get(), Boundaries({cut.Get()}), {0, -3});
  // What is left is no longer an ellipse, so the element is taken out and an element of another
  // kind is filed in its place.
  EXPECT_FALSE(document().IsFiled(ellipse.Get()));
  const auto arcs = FiledOfKind("elliptical-arc");
  ASSERT_EQ(arcs.size(), 1u);
  // Only the upper half is left: its ends on the cut, its top where it was.
  const Range2d range = arcs.front()->Range();
  EXPECT_NEAR(range.low.y, 0.0, 1e-6);
  EXPECT_NEAR(range.high.y, 3.0, 1e-6);
  EXPECT_NEAR(range.low.x, -6.0, 1e-6);
  EXPECT_NEAR(range.high.x, 6.0, 1e-6);
}

TEST_F(CuttingTest, AClosedCurveCrossedOnceGoesWhole) {
  const ComPtr<IUnknown> ellipse = AddEllipse({0, 0}, 6, 3);
  // The upright line touches the ellipse at (6, 0) alone. One point does not divide a closed curve
  // into two pieces, so the whole curve is the piece.
  const ComPtr<IUnknown> touching = AddLine({6, -5}, {6, 5});
  Trim(ellipse.Get(), Boundaries({touching.Get()}), {0, -3});
  EXPECT_FALSE(document().IsFiled(ellipse.Get()));
  EXPECT_TRUE(FiledOfKind("elliptical-arc").empty());
}

TEST_F(CuttingTest, ABsplineKeepsItsShapeOnBothSidesOfTheCut) {
  const ComPtr<IUnknown> bspline = AddBspline();
  const ComPtr<IUnknown> first = AddLine({3, -5}, {3, 5});
  const ComPtr<IUnknown> second = AddLine({7, -5}, {7, 5});
  const host::ElementBase* element = host::ElementOf(bspline.Get());
  // Taken before the cut, which changes the element. The reference below points into this vector,
  // so it must live until the comparisons are done.
  const std::vector<host::OwnedCurve> before = element->Curves();
  const auto& original = *static_cast<const BspCurve2d*>(before.front().get().curve);
  // The crossings at x = 3 and x = 7 enclose the picked point, so the middle goes and two
  // B-splines remain.
  Trim(bspline.Get(), Boundaries({first.Get(), second.Get()}), {5, 1.5});
  const auto pieces = FiledOfKind("bspline");
  ASSERT_EQ(pieces.size(), 2u);
  for (const host::ElementBase* piece : pieces) {
    const std::vector<host::OwnedCurve> curves = piece->Curves();
    const auto& stretch = *static_cast<const BspCurve2d*>(curves.front().get().curve);
    double low = 0.0;
    double high = 0.0;
    GetBspCurve2dParameterRange(&stretch, &low, &high);
    for (int i = 0; i <= 4; ++i) {
      const double t = low + (high - low) * i / 4.0;
      Point2d onPiece{};
      Point2d onOriginal{};
      EvaluateBspCurve2d(&stretch, t, &onPiece);
      // The same t is used on both curves: a piece keeps the original's parameters and is not
      // rescaled to 0 to 1, and this comparison depends on it.
      EvaluateBspCurve2d(&original, t, &onOriginal);
      EXPECT_NEAR(onPiece.x, onOriginal.x, 1e-9);
      EXPECT_NEAR(onPiece.y, onOriginal.y, 1e-9);
    }
  }
  // The element keeps the start and ends on the first cut.
  Point2d end{};
  const std::vector<host::OwnedCurve> kept = element->Curves();
  const auto& keptCurve = *static_cast<const BspCurve2d*>(kept.front().get().curve);
  EXPECT_EQ(keptCurve.poles[0].x, 0.0);
  // In a B-spline the knot at index poleCount closes the parameter range, so this evaluates the
  // end of the curve.
  EvaluateBspCurve2d(&keptCurve, keptCurve.knots[keptCurve.poleCount], &end);
  EXPECT_NEAR(end.x, 3.0, 1e-6);
}

TEST_F(CuttingTest, ARectangleBoundsACutAndADimensionDoesNot) {
  const ComPtr<IUnknown> line = AddLine({-10, 0}, {10, 0});
  auto rectangle = host::RectangleElement::Create();
  const Box2d box{{2, -2}, UnitVector2d{1.0, 0.0}, 6, 4};
  ASSERT_EQ(rectangle->SetGeometry(&box), S_OK);
  File(rectangle->Unknown());
  // The length of a short upright line: its dimension line crosses the cut
  // line at x = -5.
  const ComPtr<IUnknown> upright = AddLine({5, -1}, {5, 1});
  auto dimension = host::DimensionElement::Create();
  const host::DimensionOperand measured{upright.Get(), {5, 0}};
  ASSERT_EQ(dimension->Dimension(host::DimensionKind::kLength, {&measured, 1}), S_OK);
  File(dimension->Unknown());
  // The rectangle crosses the line at x = 2 and x = 8. Picking at -7 removes the stretch from -10
  // to 2; had the dimension counted as a boundary, the cut would have stopped at -5.
  Trim(line.Get(), Boundaries({rectangle->Unknown(), dimension->Unknown()}), {-7, 0});
  const host::ElementBase& kept = *host::ElementOf(line.Get());
  EXPECT_NEAR(KeyPoint(kept, 0).x, 2.0, kNear);
  EXPECT_NEAR(KeyPoint(kept, 1).x, 10.0, kNear);
}

TEST_F(CuttingTest, HandlesAreRefusedOnceReleasedOrWhenNotGivenOut) {
  const ComPtr<IUnknown> line = AddLine({0, 0}, {10, 0});
  const ComPtr<IUnknown> other = AddLine({0, 5}, {10, 5});
  const auto trim = host::QueryPtr<IZTrimCurve2d>(line.Get());
  const auto otherTrim = host::QueryPtr<IZTrimCurve2d>(other.Get());
  const Point2d at{5, 0};
  LONG piece = 0;
  // Without boundaries the whole line is the piece, and a handle is still given out.
  ASSERT_EQ(trim->FindPiece(0, nullptr, &at, &piece), S_OK);
  LONG again = 0;
  ASSERT_EQ(trim->FindPiece(0, nullptr, &at, &again), S_OK);
  // Asking twice at the same place gives two handles, to be released separately.
  EXPECT_NE(again, piece);
  // A successful release sets the caller's variable to 0, so the refused call is given a copy and
  // the real handle stays intact.
  LONG copy = piece;
  // A handle counts only with the element that gave it out, even though both elements offer the
  // same interface.
  EXPECT_EQ(otherTrim->ReleasePiece(&copy), E_INVALIDARG);
  EXPECT_EQ(otherTrim->TrimPiece(piece), E_INVALIDARG);
  ASSERT_EQ(trim->ReleasePiece(&piece), S_OK);
  EXPECT_EQ(piece, 0);
  // The release has set piece to 0, so its old value is rebuilt from the second handle, taking the
  // numbers to be handed out one after another.
  LONG released = again - 1;
  EXPECT_EQ(trim->ReleasePiece(&released), E_INVALIDARG);
  EXPECT_EQ(trim->TrimPiece(again - 1), E_INVALIDARG);
  LONG madeUp = again + 1000;
  EXPECT_EQ(trim->ReleasePiece(&madeUp), E_INVALIDARG);
  // An extension handle is no corner, and a trim handle no extension.
  const auto extend = host::QueryPtr<IZExtendCurve2d>(line.Get());
  EXPECT_EQ(extend->ApplyExtension(again), E_INVALIDARG);
  // Being refused as an extension has not used up the handle: it can still be released where it
  // belongs.
  EXPECT_EQ(trim->ReleasePiece(&again), S_OK);
}

TEST_F(CuttingTest, ThePointerStaysNearTheLitPieceOnly) {
  const ComPtr<IUnknown> line = AddLine({0, 0}, {10, 0});
  const ComPtr<IUnknown> cross = AddLine({4, -2}, {4, 2});
  const auto trim = host::QueryPtr<IZTrimCurve2d>(line.Get());
  std::vector<IZGraphicObject*> boundaries = Boundaries({cross.Get()});
  const Point2d at{2, 0};
  LONG piece = 0;
  // The crossing at x = 4 splits the line, and the pointer at x = 2 picks the stretch from 0 to 4.
  ASSERT_EQ(trim->FindPiece(1, boundaries.data(), &at, &piece), S_OK);
  struct Case {
    const char* name;
    Point2d point;
    LONG isNear;
  };
  // The second point lies right on the line but beyond the piece, which tells closeness to the
  // piece from closeness to the element. The third is 0.5 away against a tolerance of 0.1.
  const Case cases[] = {
      {"on the piece", {1, 0.05}, 1}, {"past the crossing", {6, 0}, 0}, {"beside the piece", {2, 0.5}, 0}};
  for (const Case& each : cases) {
    LONG isNear = -1;
    EXPECT_EQ(trim->IsNearPiece(&each.point, 0.1, piece, &isNear), S_OK);
    EXPECT_EQ(isNear, each.isNear) << each.name;
  }
  trim->ReleasePiece(&piece);
}

TEST_F(CuttingTest, ExtensionsFollowTheCurveAndStopAtTheFirstElementAhead) {
  struct Case {
    const char* name;
    bool arc;
    Point2d pointer;
    HRESULT found;
    Point2d start;
    Point2d end;
  };
  const double quarter = std::numbers::pi / 2;
  // The pointer picks the end to extend by being nearer to it. At radius 5 the line x = -3 meets
  // the arc's circle at (-3, 4) and (-3, -4), and the direction of travel decides which is reached
  // first.
  const Case cases[] = {
      {"a line's start runs back to the nearer target", false, {0.5, 0}, S_OK, {-2, 0}, {5, 0}},
      {"a line's end runs on", false, {4.5, 0}, S_OK, {0, 0}, {8, 0}},
      // Round the circle from 90 degrees the line at x = -3 comes first.
      {"an arc's end runs round", true, {0.4, 4.98}, S_OK, {5, 0}, {-3, 4}},
      // From the start backwards: the circle meets x = -3 at (-3, -4) first.
      {"an arc's start runs back", true, {4.98, 0.4}, S_OK, {-3, -4}, {0, 5}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const ComPtr<IUnknown> element =
        each.arc ? AddArc({0, 0}, 5, 0.0, quarter) : AddLine({0, 0}, {5, 0});
    const ComPtr<IUnknown> near = each.arc ? AddLine({-3, -10}, {-3, 10}) : AddLine({-2, -5}, {-2, 5});
    // For the arc this line lies outside the circle and cannot be reached. For the line it is the
    // first target beyond the end, ahead of the one at x = 12.
    const ComPtr<IUnknown> far = each.arc ? AddLine({-6, -10}, {-6, 10}) : AddLine({8, -5}, {8, 5});
    const ComPtr<IUnknown> further = AddLine({12, -5}, {12, 5});
    // The list includes the element being extended, which must not be taken as its own target.
    std::vector<IZGraphicObject*> elements = Boundaries({element.Get(), near.Get(), far.Get(), further.Get()});
    const auto extend = host::QueryPtr<IZExtendCurve2d>(element.Get());
    LONG extension = 0;
    ASSERT_EQ(extend->FindExtension(4, elements.data(), &each.pointer, &extension), each.found);
    ASSERT_EQ(extend->ApplyExtension(extension), S_OK);
    extend->ReleasePiece(&extension);
    const host::ElementBase& base = *host::ElementOf(element.Get());
    // An arc's start and end sit one place later among the key points than a line's.
    const std::size_t startIndex = each.arc ? 1 : 0;
    EXPECT_NEAR(KeyPoint(base, startIndex).x, each.start.x, kNear);
    EXPECT_NEAR(KeyPoint(base, startIndex).y, each.start.y, kNear);
    EXPECT_NEAR(KeyPoint(base, startIndex + 1).x, each.end.x, kNear);
    EXPECT_NEAR(KeyPoint(base, startIndex + 1).y, each.end.y, kNear);
    // Clears the document so that the next case does not share it with these elements.
    for (IUnknown* filed : {element.Get(), near.Get(), far.Get(), further.Get()}) document().RemoveElement(filed);
  }
}

TEST_F(CuttingTest, NothingToExtendAnswersFalse) {
  const ComPtr<IUnknown> ellipse = AddEllipse({0, 0}, 6, 3);
  const ComPtr<IUnknown> bspline = AddBspline();
  // The only crossing of the arc's circle lies on the arc itself.
  const ComPtr<IUnknown> arc = AddArc({20, 0}, 5, 0.0, std::numbers::pi / 2);
  // Starting at the arc's centre, this line meets the circle once, at 45 degrees, within the arc's
  // 0 to 90.
  const ComPtr<IUnknown> onArc = AddLine({20, 0}, {30, 10});
  const ComPtr<IUnknown> line = AddLine({40, 0}, {45, 0});
  std::vector<IZGraphicObject*> all =
      Boundaries({ellipse.Get(), bspline.Get(), arc.Get(), onArc.Get(), line.Get()});
  struct Case {
    const char* name;
    IUnknown* element;
    Point2d pointer;
  };
  const Case cases[] = {{"a closed curve", ellipse.Get(), {6, 0}},
                        {"a B-spline", bspline.Get(), {9.9, 0.1}},
                        {"an arc whose circle meets only itself ahead", arc.Get(), {20.4, 4.98}},
                        {"a line with nothing ahead", line.Get(), {44.5, 0}}};
  for (const Case& each : cases) {
    LONG extension = 0;
    // S_FALSE is a success code, so finding nothing is not treated as an error, but a test with
    // SUCCEEDED alone would miss it. The handle must then be 0.
    EXPECT_EQ(host::QueryPtr<IZExtendCurve2d>(each.element)->FindExtension(5, all.data(), &each.pointer, &extension),
              S_FALSE)
        << each.name;
    EXPECT_EQ(extension, 0) << each.name;
  }
}

TEST_F(CuttingTest, AnArcMeetsALineInACorner) {
  // The arc from 0 to 90 degrees grows at its start down to the line y = -3.
  const ComPtr<IUnknown> arc = AddArc({0, 0}, 5, 0.0, std::numbers::pi / 2);
  const ComPtr<IUnknown> line = AddLine({0, -3}, {10, -3});
  const auto extend = host::QueryPtr<IZExtendCurve2d>(arc.Get());
  // This point lies right of the corner, on the part of the line that stays; the stretch from 0 to
  // 4 is cut away.
  const Point2d onLine{8, -3};
  const Point2d onArc{3, 4};
  LONG corner = 0;
  ASSERT_EQ(extend->FindCorner(line.Get(), &onLine, &onArc, &corner), S_OK);
  // One handle changes both elements: the arc grows while the line is shortened.
  ASSERT_EQ(extend->ApplyCorner(corner), S_OK);
  extend->ReleasePiece(&corner);
  const host::ElementBase& arcElement = *host::ElementOf(arc.Get());
  const host::ElementBase& lineElement = *host::ElementOf(line.Get());
  // The circle of radius 5 meets y = -3 at x = 4, since 16 + 9 = 25. That is where the arc's start
  // arrives from (5, 0).
  EXPECT_NEAR(KeyPoint(arcElement, 1).x, 4.0, kNear);
  EXPECT_NEAR(KeyPoint(arcElement, 1).y, -3.0, kNear);
  EXPECT_NEAR(KeyPoint(lineElement, 0).x, 4.0, kNear);
  EXPECT_NEAR(KeyPoint(lineElement, 1).x, 10.0, kNear);
}

TEST_F(CuttingTest, RelationshipsFollowWhatWasCutAndSurviveSavingAndLoading) {
  const ComPtr<IUnknown> line = AddLine({0, 0}, {10, 0});
  const ComPtr<IUnknown> left = AddLine({3, -2}, {3, 2});
  const ComPtr<IUnknown> right = AddLine({7, -2}, {7, 2});
  const ComPtr<IUnknown> tail = AddLine({10, 0}, {10, 5});
  const ComPtr<IUnknown> twin = AddLine({0, 8}, {10, 8});
  const ComPtr<IUnknown> group = ComPtr<IUnknown>::Share(document().Unknown());
  // The end that is joined to the tail will belong to another element after the cut, so this
  // relationship has to move.
  ASSERT_EQ(CreateKeyPointOnRelation(line.Get(), 1, tail.Get(), 0, group.Get(), nullptr), S_OK);
  ASSERT_EQ(CreateParallelRelation(line.Get(), twin.Get(), group.Get(), nullptr), S_OK);
  ASSERT_EQ(CreateEqualRelation(line.Get(), twin.Get(), group.Get(), nullptr), S_OK);
  ASSERT_EQ(CreatePointOnRelation(left.Get(), 2, line.Get(), group.Get(), nullptr), S_OK);
  // Removes 3 to 7. The original keeps 0 to 3, and 7 to 10 becomes a new element.
  Trim(line.Get(), Boundaries({left.Get(), right.Get()}), {5, 0});
  const auto lines = FiledOfKind("line");
  ASSERT_EQ(lines.size(), 6u);
  // The five lines filed above plus the remainder make six, and the remainder was filed last. The
  // cast is needed because FiledOfKind returns const elements, while the operands below are
  // compared by identity.
  IUnknown* remainder = const_cast<host::ElementBase*>(lines.back())->Identity();
  int parallel = 0;
  int equal = 0;
  bool connectionOnRemainder = false;
  for (const host::Relationship* relationship : Relationships()) {
    const auto& operands = relationship->operands();
    if (relationship->kind().kind == host::RelationshipKind::kParallel) ++parallel;
    if (relationship->kind().kind == host::RelationshipKind::kEqual) ++equal;
    if (relationship->kind().kind == host::RelationshipKind::kKeyPointConnection) {
      // Key point 1 is the remainder's end at (10, 0), the place where the tail starts.
      connectionOnRemainder = operands[0].element.Get() == remainder && operands[0].keyPoint == 1;
    }
  }
  EXPECT_EQ(parallel, 2) << "made again for the remainder";
  // Both lines were 10 long; the kept stretch is 3, so equality with the twin no longer holds.
  EXPECT_EQ(equal, 0) << "the old length would pull the cut back";
  EXPECT_TRUE(connectionOnRemainder) << "the old end went to the remainder";
  const std::size_t count = Relationships().size();
  const nlohmann::json saved = host::SaveDocument(document());
  auto reloaded = host::Document::Create();
  std::string error;
  ASSERT_TRUE(host::LoadDocument(*reloaded.Get(), saved, &error)) << error;
  // Comparing with the count taken after the cut shows that the moved and remade relationships are
  // saved too.
  EXPECT_EQ(host::RelationshipsIn(*reloaded.Get()).size(), count);
  // This second document does not belong to the application, so the test closes it itself.
  reloaded->Close();
}

}  // namespace
