// Locating elements in a view: hits within the aperture nearest first,
// members before their owners with their nesting levels, the top-level walk,
// fence relations, the interface filter, the acceptability test, and an
// index that follows elements being filed, moved and removed.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "host/application/application.h"
#include "host/curves2d/ellipse2d.h"
#include "host/elements/arc_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/ellipse_element.h"
#include "host/elements/group_element.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_owned_object.h"
#include "host/elements/iz_point2d.h"
#include "host/elements/line_element.h"
#include "host/elements/point_element.h"
#include "host/locate/acceptance.h"
#include "host/locate/document_index.h"
#include "host/locate/iz_locate_hits.h"
#include "host/vecmath/transform2d.h"
#include "host/zassoc/objects.h"

namespace {

using host::ComPtr;
using host::QueryPtr;

// The part of a LocateHit the tests compare; equality covers the three fields, so an expected list
// also fixes the order, levels and fence relations. The element pointer holds no reference, since
// Hits has released the one it got, and stays valid through the document or the test's own ComPtr.
struct Hit {
  IUnknown* element;
  LONG level;
  LONG fenceRelation;
  friend bool operator==(const Hit&, const Hit&) = default;
};

class LocateTest : public ::testing::Test {
 protected:
  // One pixel is one millimetre; pixel (x, y) is world (x, 100 - y).
  void SetUp() override { application_ = host::Application::Start(host::ViewWindow{200, 100, 1.0, 0.0, 0.0}); }
  void TearDown() override { application_->Shutdown(); }

  host::Document& document() { return application_->document(); }
  // Sets both end points before filing, so the document takes the line in with its final geometry
  // and no change has to be announced.
  ComPtr<host::LineElement> FileLine(Point2d start, Point2d end) {
    auto line = host::LineElement::Create();
    line->SetStartPoint(start.x, start.y);
    line->SetEndPoint(end.x, end.y);
    EXPECT_EQ(document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return line;
  }
  // Makes a fresh result that carries the interface filter and lets the view fill it. An empty
  // filter goes in as a count of 0 with a null array; a null array with a higher count is refused.
  ComPtr<IZLocateHits> Run(const LocateCriteria& criteria, std::vector<const IID*> filter = {}) {
    ComPtr<IZLocateHits> result;
    EXPECT_EQ(CreateStdZLocateInfoArray(IZLocateHits::iid, reinterpret_cast<void**>(result.Out()), 0, 0,
                                        static_cast<LONG>(filter.size()), filter.empty() ? nullptr : filter.data()),
              S_OK);
    EXPECT_EQ(application_->view().Locate(&criteria, 0, result.Get()), S_OK);
    return result;
  }
  // A point search takes two entries: the pixel, then the aperture as the x of the second. They
  // are kept in points_ because the criteria hold just a pointer to them, which must stay good
  // until Locate returns; the next search overwrites them.
  ComPtr<IZLocateHits> AtPoint(int x, int y, int aperture, std::vector<const IID*> filter = {}) {
    points_ = {POINT{x, y}, POINT{aperture, 0}};
    return Run(LocateCriteria{0, kLocateAtPoint, 2, points_.data()}, std::move(filter));
  }
  // The fence goes in as a closed ring: four corners, with the first repeated as the fifth point.
  // The corners are pixels, so rows 1 to 99 cover world y 99 to 1.
  ComPtr<IZLocateHits> InFence(int x1, int y1, int x2, int y2) {
    points_ = {POINT{x1, y1}, POINT{x1, y2}, POINT{x2, y2}, POINT{x2, y1}, POINT{x1, y1}};
    return Run(LocateCriteria{0, kLocateInFence, 5, points_.data()});
  }
  static std::vector<Hit> Hits(IZLocateHits* result) {
    std::vector<Hit> hits;
    LONG count = 0;
    result->GetCount(&count);
    for (LONG i = 0; i < count; ++i) {
      LocateHit hit{};
      EXPECT_EQ(result->GetHit(i, &hit), S_OK);
      hits.push_back(Hit{hit.element, hit.level, hit.fenceRelation});
      // Gives back the reference that came with the hit, now that the pointer is copied.
      hit.element->Release();
    }
    return hits;
  }

  ComPtr<host::Application> application_;
  std::vector<POINT> points_;
};

// The farther line is filed first and still comes second, so the order is that of distance, not of
// filing. The aperture includes its edge: the line at y 53 is exactly 3 pixels from (50, 50),
// found with an aperture of 3 and dropped with 2.
TEST_F(LocateTest, HitsWithinTheApertureNearestFirst) {
  auto far = FileLine({10, 53}, {90, 53});   // 3 pixels from the point
  auto near = FileLine({50, 10}, {50, 90});  // through it
  FileLine({10, 60}, {90, 60});              // 10 pixels away
  EXPECT_EQ(Hits(AtPoint(50, 50, 3).Get()), (std::vector<Hit>{{near->Unknown(), 0, 0}, {far->Unknown(), 0, 0}}));
  EXPECT_EQ(Hits(AtPoint(50, 50, 2).Get()), (std::vector<Hit>{{near->Unknown(), 0, 0}}));
  EXPECT_TRUE(Hits(AtPoint(150, 50, 5).Get()).empty());
  LocateHit hit{};
  EXPECT_EQ(AtPoint(50, 50, 3)->GetHit(2, &hit), S_FALSE);
}

// A point inside a circle's, an ellipse's or an arc's box is found only near
// the curve itself: the centre and the far side of an arc are not on it.
TEST_F(LocateTest, RoundCurvesAreFoundNearTheCurveNotAnywhereInTheirBox) {
  auto circle = host::CircleElement::Create();
  Ellipse2d ring{};
  // The sizes are whole axis lengths: 40 gives a radius of 20, so the circle meets row 50 at x 60.
  // With an aperture of 3, pixels 58 and 62 hit while 56 and 64 miss.
  CreateEllipse2d(&ring, {40, 50}, 40, 40, 0.0);
  ASSERT_EQ(circle->SetCurve(&ring), S_OK);
  auto ellipse = host::EllipseElement::Create();
  Ellipse2d oval{};
  // The half lengths are 30 and 10, so the long axis ends at x 170: 172 hits, 174 misses. Pixel
  // row 62 is world y 38, 2 below the oval's lowest point.
  CreateEllipse2d(&oval, {140, 50}, 60, 20, 0.0);
  ASSERT_EQ(ellipse->SetCurve(&oval), S_OK);
  auto arc = host::ArcElement::Create();
  // Here the two 20s are radii, not whole axes as for CreateEllipse2d, so the arc lies on the same
  // circle as ring. The pixel (20, 50) is on that circle too, but on the side the quarter leaves
  // out.
  const Arc2d quarter{{40, 50}, UnitVector2d{1.0, 0.0}, 20, 20, 0.0, std::numbers::pi / 2, 1};
  ASSERT_EQ(arc->SetCurve(&quarter), S_OK);
  struct Case {
    const char* name;
    IUnknown* element;
    int x, y;  // the pixel, three pixels of aperture
    bool found;
  };
  const Case cases[] = {
      {"on the circle", circle->Unknown(), 60, 50, true},
      {"just outside the circle", circle->Unknown(), 62, 50, true},
      {"beyond the aperture outside the circle", circle->Unknown(), 64, 50, false},
      {"just inside the circle", circle->Unknown(), 58, 50, true},
      {"beyond the aperture inside the circle", circle->Unknown(), 56, 50, false},
      {"at the circle's centre", circle->Unknown(), 40, 50, false},
      {"at the end of the ellipse's long axis", ellipse->Unknown(), 172, 50, true},
      {"near the end of its short axis", ellipse->Unknown(), 140, 62, true},
      {"at the ellipse's centre", ellipse->Unknown(), 140, 50, false},
      {"past the end of its long axis", ellipse->Unknown(), 174, 50, false},
      {"on the arc", arc->Unknown(), 60, 50, true},
      {"on the arc's circle away from the arc", arc->Unknown(), 20, 50, false},
      {"at the arc's centre", arc->Unknown(), 40, 50, false},
  };
  // The shapes are filed one at a time and removed again, because the circle and the arc would
  // both answer at (60, 50) if they were filed together.
  for (const Case& each : cases) {
    ASSERT_EQ(document().AddObject(each.element, nullptr, nullptr, nullptr), S_OK) << each.name;
    const std::vector<Hit> expected = each.found ? std::vector<Hit>{{each.element, 0, 0}} : std::vector<Hit>{};
    EXPECT_EQ(Hits(AtPoint(each.x, each.y, 3).Get()), expected) << each.name;
    ASSERT_EQ(document().RemoveElement(each.element), S_OK) << each.name;
  }
}

TEST_F(LocateTest, MembersComeBeforeTheirOwnersWithTheirLevels) {
  auto outer = host::GroupElement::Create();
  auto inner = host::GroupElement::Create();
  ASSERT_EQ(document().AddObject(outer->Unknown(), nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(document().AddObject(inner->Unknown(), nullptr, nullptr, nullptr), S_OK);
  auto deep = FileLine({40, 50}, {60, 50});
  auto direct = FileLine({50, 45}, {50, 55});
  auto alone = FileLine({48, 40}, {48, 60});
  ASSERT_EQ(inner->AddMember(deep->Unknown(), nullptr), S_OK);
  ASSERT_EQ(outer->AddMember(inner->Unknown(), nullptr), S_OK);
  ASSERT_EQ(outer->AddMember(direct->Unknown(), nullptr), S_OK);

  ComPtr<IZLocateHits> result = AtPoint(50, 50, 3);
  // outer is at level 0, inner and direct at 1, and deep, inside inner, at 2. The whole of outer
  // comes before alone because its lines run through the point, while alone stands 2 pixels off at
  // x 48.
  EXPECT_EQ(Hits(result.Get()), (std::vector<Hit>{{deep->Unknown(), 2, 0},
                                                  {inner->Unknown(), 1, 0},
                                                  {direct->Unknown(), 1, 0},
                                                  {outer->Unknown(), 0, 0},
                                                  {alone->Unknown(), 0, 0}}));
  // The walk of top-level hits skips the members.
  std::vector<IUnknown*> walked;
  // NextHit takes the index to go on from and writes back the index it found, so -1 starts before
  // the first hit. Of the five hits the loop sees the two at level 0, indexes 3 and 4.
  LONG next = -1;
  for (LocateHit hit{}; result->NextHit(next, &next, &hit) == S_OK;) {
    walked.push_back(hit.element);
    hit.element->Release();
  }
  EXPECT_EQ(walked, (std::vector<IUnknown*>{outer->Unknown(), alone->Unknown()}));

  // The lookup goes by element: the probe's level is 0 while direct's hit has level 1, and it is
  // still found. An element that is not among the hits gives S_FALSE and overwrites the index with
  // -1.
  LocateHit probe{};
  probe.element = direct->Unknown();
  LONG index = 0;
  EXPECT_EQ(result->IndexOf(&probe, &index), S_OK);
  EXPECT_EQ(index, 2);
  auto elsewhere = FileLine({0, 0}, {1, 1});
  probe.element = elsewhere->Unknown();
  EXPECT_EQ(result->IndexOf(&probe, &index), S_FALSE);
  EXPECT_EQ(index, -1);
}

TEST_F(LocateTest, FenceHitsTellWhetherTheyAreInsideOrCrossing) {
  // The fence: pixels (20, 20) to (80, 80), world (20, 20) to (80, 80).
  auto inside = FileLine({30, 30}, {70, 70});
  auto crossing = FileLine({10, 50}, {50, 50});
  FileLine({90, 10}, {90, 90});    // beside it
  FileLine({10, 10}, {90, 10});    // below it, its range overlapping none
  // Above the fence at y 85: it spans the fence's whole width without touching it, so overlap in x
  // alone must not make a hit.
  auto around = FileLine({10, 85}, {95, 85});
  (void)around;
  const std::vector<Hit> hits = Hits(InFence(20, 20, 80, 80).Get());
  EXPECT_EQ(hits, (std::vector<Hit>{{inside->Unknown(), 0, kFenceInside}, {crossing->Unknown(), 0, kFenceCrossing}}));
}

// A fence tells where an element lies after each announced change, not where
// it lay when it was last indexed, however it was changed.
TEST_F(LocateTest, AFenceTellsWhereAChangedElementLiesNow) {
  struct Case {
    const char* change;
    void (*apply)(host::LineElement& line);
    LONG before;
    LONG after;
  };
  // The lines start at (30, 30) and end at x 70 or 85. Moving the end to x 95 leaves the fence, a
  // shift of -8 turns x 30 to 85 into 22 to 77, and one of 100 turns x 30 to 70 into 130 to 170.
  // An after of 0 means no hit.
  const Case cases[] = {
      {"end point out", [](host::LineElement& line) { line.SetEndPoint(95, 70); }, kFenceInside, kFenceCrossing},
      {"moved in", [](host::LineElement& line) { line.ApplyTransform(CreateTranslationMatrix2d({-8, 0})); },
       kFenceCrossing, kFenceInside},
      {"moved out", [](host::LineElement& line) { line.ApplyTransform(CreateTranslationMatrix2d({100, 0})); },
       kFenceInside, 0},
  };
  for (const Case& c : cases) {
    // The fence is world (20, 20) to (80, 80).
    auto line = FileLine({30, 30}, {c.before == kFenceInside ? 70.0 : 85.0, 70});
    EXPECT_EQ(Hits(InFence(20, 20, 80, 80).Get()), (std::vector<Hit>{{line->Unknown(), 0, c.before}})) << c.change;
    // The change is announced before it is made, so at this call the line still has its old
    // geometry. The search below cannot rest on a place read at the announcement.
    ASSERT_EQ(MarkAssocObjectModified(line->Unknown(), &IZLine2d::iid), S_OK);
    c.apply(*line.Get());
    const std::vector<Hit> expected =
        c.after == 0 ? std::vector<Hit>{} : std::vector<Hit>{{line->Unknown(), 0, c.after}};
    EXPECT_EQ(Hits(InFence(20, 20, 80, 80).Get()), expected) << c.change;
    ASSERT_EQ(document().RemoveElement(line->Unknown()), S_OK);
  }
}

// The select set takes a fence's elements in this order, whatever their places.
TEST_F(LocateTest, AFenceListsItsHitsInIdOrderWhereverTheyLie) {
  constexpr int kCount = 700;  // ids over more than one byte
  std::vector<ComPtr<host::LineElement>> lines;
  for (int i = 0; i < kCount; ++i) {
    // 37 and 700 share no factor, so each place from 0 to 699 comes up exactly once, in an order
    // unlike that of filing: i = 1 gives 37, i = 19 gives 703 - 700 = 3.
    const int place = i * 37 % kCount;
    // A grid of 35 columns and 20 rows; place / 35 is a whole-number division that picks the row.
    // Place 37 is column 2, row 1, at (20, 14).
    const Point2d at{10.0 + place % 35 * 5.0, 10.0 + place / 35 * 4.0};
    lines.push_back(FileLine(at, {at.x + 2.0, at.y + 2.0}));
  }
  const ComPtr<IZLocateHits> result = InFence(5, 1, 195, 99);
  LONG count = 0;
  ASSERT_EQ(result->GetCount(&count), S_OK);
  ASSERT_EQ(count, kCount);
  // Starting from 0 asks for a first id above 0. The comparison is strict, so an element listed
  // twice would fail it too.
  LONG previous = 0;
  for (LONG i = 0; i < count; ++i) {
    LocateHit hit{};
    ASSERT_EQ(result->GetHit(i, &hit), S_OK);
    EXPECT_GT(hit.elementId, previous) << "hit " << i;
    previous = hit.elementId;
    hit.element->Release();
  }
}

TEST_F(LocateTest, AnOwnerInAFenceTellsItsOwnRelation) {
  auto group = host::GroupElement::Create();
  ASSERT_EQ(document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
  auto inside = FileLine({30, 30}, {40, 40});
  auto outside = FileLine({90, 90}, {95, 95});
  group->AddMember(inside->Unknown(), nullptr);
  group->AddMember(outside->Unknown(), nullptr);
  // The group is crossing because one member lies inside and the other outside, although neither
  // line crosses the fence's edge. The outside member is not listed, even though its owner is.
  EXPECT_EQ(Hits(InFence(20, 20, 80, 80).Get()),
            (std::vector<Hit>{{inside->Unknown(), 1, kFenceInside}, {group->Unknown(), 0, kFenceCrossing}}));
}

TEST_F(LocateTest, AFilterKeepsOnlyGroupsWithAnElementOfTheKinds) {
  auto line = FileLine({40, 50}, {60, 50});
  auto point = host::PointElement::Create();
  const Point2d at{51, 50};
  point->SetGeometry(&at);
  ASSERT_EQ(document().AddObject(point->Unknown(), nullptr, nullptr, nullptr), S_OK);
  // The line runs through the pixel and the point is 1 pixel away, so both are in reach and the
  // filter alone decides: asking for IZPoint2d drops the line although it is nearer.
  EXPECT_EQ(Hits(AtPoint(50, 50, 3, {&IZPoint2d::iid}).Get()), (std::vector<Hit>{{point->Unknown(), 0, 0}}));
  EXPECT_EQ(Hits(AtPoint(50, 50, 3, {&IZLine2d::iid}).Get()), (std::vector<Hit>{{line->Unknown(), 0, 0}}));
  EXPECT_EQ(Hits(AtPoint(50, 50, 3).Get()).size(), 2u);
}

TEST_F(LocateTest, TheIndexFollowsElementsMovedAndRemoved) {
  auto line = FileLine({40, 50}, {60, 50});
  EXPECT_EQ(Hits(AtPoint(50, 50, 2).Get()).size(), 1u);
  ASSERT_EQ(MarkAssocObjectModified(line->Unknown(), &IZLine2d::iid), S_OK);
  line->SetStartPoint(140, 20);
  line->SetEndPoint(160, 20);
  EXPECT_TRUE(Hits(AtPoint(50, 50, 2).Get()).empty());
  EXPECT_EQ(Hits(AtPoint(150, 80, 2).Get()).size(), 1u);
  ASSERT_EQ(document().RemoveElement(line->Unknown()), S_OK);
  EXPECT_TRUE(Hits(AtPoint(150, 80, 2).Get()).empty());
}

// A working copy shown as temporary graphics is no candidate while it moves,
// and is found where it ended once it is an element as any other.
TEST_F(LocateTest, AnElementShownAsTemporaryIsFoundOnlyOnceItIsNoLonger) {
  auto line = FileLine({40, 50}, {60, 50});
  // While this is in force the line stays filed but is found neither at its old place nor, after
  // the move, at its new one. Passing false brings it back at the place it has by then.
  ASSERT_EQ(host::ShowAsTemporaryGraphics(line->Unknown(), true), S_OK);
  EXPECT_TRUE(Hits(AtPoint(50, 50, 2).Get()).empty());
  ASSERT_EQ(MarkAssocObjectModified(line->Unknown(), &IZLine2d::iid), S_OK);
  line->SetStartPoint(140, 20);
  line->SetEndPoint(160, 20);
  EXPECT_TRUE(Hits(AtPoint(150, 80, 2).Get()).empty());
  ASSERT_EQ(host::ShowAsTemporaryGraphics(line->Unknown(), false), S_OK);
  EXPECT_TRUE(Hits(AtPoint(50, 50, 2).Get()).empty());
  EXPECT_EQ(Hits(AtPoint(150, 80, 2).Get()).size(), 1u);
  // Taken out and filed again, it is drawn and found as any element.
  ASSERT_EQ(host::ShowAsTemporaryGraphics(line->Unknown(), true), S_OK);
  // Removed while still shown as temporary. Once filed again the line is found without a call that
  // passes false, so the temporary state must not outlast the removal.
  ASSERT_EQ(document().RemoveElement(line->Unknown()), S_OK);
  ASSERT_EQ(document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(Hits(AtPoint(150, 80, 2).Get()).size(), 1u);
  ASSERT_EQ(document().RemoveElement(line->Unknown()), S_OK);
  EXPECT_EQ(host::ShowAsTemporaryGraphics(line->Unknown(), true), E_INVALIDARG);
}

TEST_F(LocateTest, BadCriteriaAndResultsAreRefused) {
  ComPtr<IZLocateHits> result;
  ASSERT_EQ(CreateStdZLocateInfoArray(IZLocateHits::iid, reinterpret_cast<void**>(result.Out()), 0, 0, 0, nullptr),
            S_OK);
  // Two entries are right for a point search, pixel (1, 1) with an aperture of 2, so the count of
  // 5 is what gets wrongCount refused.
  const POINT vertices[] = {{1, 1}, {2, 0}};
  const LocateCriteria wrongCount{0, kLocateAtPoint, 5, vertices};
  EXPECT_EQ(application_->view().Locate(&wrongCount, 0, result.Get()), E_INVALIDARG);
  const LocateCriteria point{0, kLocateAtPoint, 2, vertices};
  EXPECT_EQ(application_->view().Locate(&point, 0, application_->view().Unknown()), E_INVALIDARG);
  EXPECT_EQ(CreateStdZLocateInfoArray(IZLocateHits::iid, reinterpret_cast<void**>(result.Out()), 0, 0, 2, nullptr),
            E_INVALIDARG);
}

// 0 means acceptable and 1 not. The interfaces are alternatives: a line fails the first entry of
// either and passes on the second. loose has the interface but is in no document, so
// kAcceptAnswering takes it and kAcceptFiled does not. A null element is refused, and so is a
// filed line when the count of interfaces is 0.
TEST_F(LocateTest, AcceptabilityAsksForOneOfTheInterfacesAndInMode2AFiledElement) {
  auto filed = FileLine({0, 0}, {1, 1});
  auto loose = host::LineElement::Create();
  const IID* lines[] = {&IZLine2d::iid};
  const IID* points[] = {&IZPoint2d::iid};
  const IID* either[] = {&IZPoint2d::iid, &IZLine2d::iid};
  EXPECT_EQ(ZIsObjectAcceptable(1, lines, kAcceptAnswering, filed->Unknown(), 1, 0), 0);
  EXPECT_EQ(ZIsObjectAcceptable(1, points, kAcceptAnswering, filed->Unknown(), 1, 0), 1);
  EXPECT_EQ(ZIsObjectAcceptable(2, either, kAcceptFiled, filed->Unknown(), 1, 0), 0);
  EXPECT_EQ(ZIsObjectAcceptable(1, lines, kAcceptAnswering, loose->Unknown(), 1, 0), 0);
  EXPECT_EQ(ZIsObjectAcceptable(1, lines, kAcceptFiled, loose->Unknown(), 1, 0), 1);
  EXPECT_EQ(ZIsObjectAcceptable(1, lines, kAcceptAnswering, nullptr, 1, 0), 1);
  EXPECT_EQ(ZIsObjectAcceptable(0, lines, kAcceptAnswering, filed->Unknown(), 1, 0), 1);
}

TEST_F(LocateTest, OwnersThatLoopOrNestDeepAreListedWithoutRunningOutOfStack) {
  // Owners set through the element interface can name each other.
  auto first = FileLine({40, 50}, {60, 50});
  auto second = FileLine({50, 45}, {50, 55});
  ASSERT_EQ(QueryPtr<IZOwnedObject>(first->Unknown())->SetOwner(second->Unknown()), S_OK);
  ASSERT_EQ(QueryPtr<IZOwnedObject>(second->Unknown())->SetOwner(first->Unknown()), S_OK);
  // Going up the owners of either line leads back to it, so the listing has to stop at an element
  // it has met. Which of the two comes first is left open.
  const std::vector<Hit> looped = Hits(AtPoint(50, 50, 3).Get());
  ASSERT_EQ(looped.size(), 2u);
  EXPECT_NE(looped[0].element, looped[1].element);
  QueryPtr<IZOwnedObject>(first->Unknown())->SetOwner(nullptr);
  QueryPtr<IZOwnedObject>(second->Unknown())->SetOwner(nullptr);

  // A line in the innermost of many nested groups: far deeper than a call per level allows.
  constexpr int kDepth = 100'000;
  auto deep = FileLine({10, 20}, {10, 30});
  ComPtr<IUnknown> inner = ComPtr<IUnknown>::Share(deep->Unknown());
  // Each round wraps the result of the one before in a new group, so inner ends as the outermost
  // group, 100,000 levels above the line.
  for (int level = 0; level < kDepth; ++level) {
    auto group = host::GroupElement::Create();
    ASSERT_EQ(document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
    ASSERT_EQ(group->AddMember(inner.Get(), nullptr), S_OK);
    inner = ComPtr<IUnknown>::Share(group->Unknown());
  }
  // Pixel (10, 75) is world (10, 25), the middle of the line. The hits are the line and its
  // 100,000 groups, 100,001 in all, from the line at the deepest level to the outermost group at
  // 0.
  const std::vector<Hit> nested = Hits(AtPoint(10, 75, 2).Get());
  ASSERT_EQ(nested.size(), static_cast<std::size_t>(kDepth) + 1);
  EXPECT_EQ(nested.front(), (Hit{deep->Unknown(), kDepth, 0}));
  EXPECT_EQ(nested.back(), (Hit{inner.Get(), 0, 0}));
}

}  // namespace
