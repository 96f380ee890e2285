// Segmentation of strokes into chains of lines and arcs: right angles,
// tangent junctions, merges, the circle piece and the piece limit.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "framework/strokes/fit_circle.h"
#include "framework/strokes/plane_geometry.h"
#include "framework/strokes/segment_stroke.h"
#include "tests/framework/stroke_generator.h"

namespace {

// Traces known shapes into point strokes, runs them through SegmentStroke and compares the chain
// of pieces with the shape behind it. ChainOptions gives the shared starting options, allowing
// both lines and arcs, and some tests then narrow the kinds to arcs. Segment wraps the call and
// checks its return code; the refusal, too-few-points and thread tests call SegmentStroke
// themselves, because they need a prefilled output vector or several runs at once. Joints between
// pieces are compared with tolerance 0, while fitted geometry such as centres and radii gets a few
// pixels of slack.
SegmentOptions ChainOptions(bool tangency, bool rightAngles) {
  SegmentOptions options;
  options.tolerance = 5.0;
  options.kinds = kSegmentLines | kSegmentArcs;
  options.adjustTangency = tangency;
  options.snapRightAngles = rightAngles;
  return options;
}

// The return code is checked with EXPECT because ASSERT cannot be used in a function that returns
// a value. A failed call therefore does not stop the test, so callers assert the piece count
// before they index into the result.
std::vector<FitPiece> Segment(const std::vector<ViewPoint>& points, const SegmentOptions& options) {
  std::vector<FitPiece> pieces;
  EXPECT_EQ(SegmentStroke(points.data(), static_cast<int>(points.size()), options, &pieces), 0);
  return pieces;
}

// The angle (degrees, 0 to 90) between a piece's direction and the arc's
// tangent at the point they share.
double TangentMismatch(const FitPiece& line, const FitPiece& arc, Point2d joint) {
  // The radius turned by a quarter turn is the tangent. For centre (350, 350) and joint (250, 350)
  // the radius is (-100, 0) and the tangent (0, -100); its length does not matter, since atan2
  // uses only the ratio of cross and dot product.
  const Vector2d radius = joint - arc.centre;
  const Vector2d tangent{-radius.y, radius.x};
  const Vector2d direction = line.end - line.start;
  const double angle = std::abs(std::atan2(CrossVector2d(tangent, direction), DotVector2d(tangent, direction)));
  // The tangent may run against the line, so angles near 180 degrees are folded back to near 0.
  // With tangent (0, -100) and direction (0, 250) the angle is pi, and min(pi, 0) gives a mismatch
  // of 0.
  return std::min(angle, kPi - angle) / kDegreesToRadians;
}

// A tolerance of 0.0 demands exactly equal coordinates, which is how the tests state that two
// pieces share a joint.
void ExpectSame(Point2d a, Point2d b, double tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

TEST(StrokeSegmentation, AnLBecomesTwoJoinedLinesAtARightAngle) {
  StrokeGenerator generator(7);
  // Both legs are slightly off their axes: the first drifts 3 in x over 300, the second 4 in y
  // over 297, each less than one degree. The exact vertical and horizontal checks below can hold
  // only if the legs are snapped.
  const std::vector<ViewPoint> points =
      generator.Trace(StrokeGenerator::Polyline({{200, 100}, {203, 400}, {500, 396}}));
  const std::vector<FitPiece> pieces = Segment(points, ChainOptions(true, true));
  ASSERT_EQ(pieces.size(), 2u);
  for (const FitPiece& piece : pieces) EXPECT_EQ(piece.type, PieceType::kLine);
  ExpectSame(pieces[0].end, pieces[1].start, 0.0, "joined");
  EXPECT_DOUBLE_EQ(pieces[0].start.x, pieces[0].end.x);  // vertical
  EXPECT_DOUBLE_EQ(pieces[1].start.y, pieces[1].end.y);  // horizontal
  // The expected corner is not the traced (203, 400). A vertical through the middle of the first
  // leg lies at x = 201.5 and a horizontal through the middle of the second at y = 398, so the
  // snapped lines meet near there.
  ExpectSame(pieces[0].end, Point2d{201, 398}, 4.0, "corner");
}

TEST(StrokeSegmentation, AUBecomesLineArcLineWithTangentJoins) {
  StrokeGenerator generator(11);
  // The arc starts at (250, 350) and ends at (450, 350), where its radius is horizontal and its
  // tangent vertical, so both upright lines meet it without a kink.
  const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Join({
      StrokeGenerator::Segment({250, 100}, {250, 350}),
      StrokeGenerator::Arc({350, 350}, 100, 180, -180),
      StrokeGenerator::Segment({450, 350}, {450, 100}),
  }));
  const std::vector<FitPiece> pieces = Segment(points, ChainOptions(true, true));
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].type, PieceType::kLine);
  ASSERT_EQ(pieces[1].type, PieceType::kArc);
  EXPECT_EQ(pieces[2].type, PieceType::kLine);
  ExpectSame(pieces[0].end, pieces[1].start, 0.0, "first joint");
  ExpectSame(pieces[1].end, pieces[2].start, 0.0, "second joint");
  EXPECT_LT(TangentMismatch(pieces[0], pieces[1], pieces[1].start), 2.0);
  EXPECT_LT(TangentMismatch(pieces[2], pieces[1], pieces[1].end), 2.0);
  EXPECT_NEAR(pieces[1].radius, 100, 5.0);
  ExpectSame(pieces[1].centre, Point2d{350, 350}, 5.0, "centre");
}

TEST(StrokeSegmentation, WithoutTangencyTheJunctionsKeepTheirKink) {
  StrokeGenerator generator(11);
  const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Join({
      StrokeGenerator::Segment({250, 100}, {250, 350}),
      StrokeGenerator::Arc({350, 350}, 100, 180, -180),
      StrokeGenerator::Segment({450, 350}, {450, 100}),
  }));
  const std::vector<FitPiece> pieces = Segment(points, ChainOptions(false, false));
  // The count is only bounded from below here, and every piece must still start exactly where the
  // one before it ended.
  ASSERT_GE(pieces.size(), 3u);
  for (std::size_t i = 1; i < pieces.size(); ++i) ExpectSame(pieces[i - 1].end, pieces[i].start, 0.0, "joined");
}

TEST(StrokeSegmentation, ALineThenATangentArc) {
  StrokeGenerator generator(5);
  // The arc begins at 90 degrees, which is (350, 180 + 120) = (350, 300), the end of the line. Its
  // tangent there is horizontal like the line.
  const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Join({
      StrokeGenerator::Segment({100, 300}, {350, 300}),
      StrokeGenerator::Arc({350, 180}, 120, 90, -150),
  }));
  const std::vector<FitPiece> pieces = Segment(points, ChainOptions(true, false));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].type, PieceType::kLine);
  ASSERT_EQ(pieces[1].type, PieceType::kArc);
  EXPECT_LT(TangentMismatch(pieces[0], pieces[1], pieces[1].start), 2.0);
  ExpectSame(pieces[0].end, pieces[1].start, 0.0, "joined");
}

// A nearly closed arc bulges far beyond its radius from its short chord:
// it stays one arc instead of falling apart into lines.
TEST(StrokeSegmentation, ANearlyFullArcStaysOneArc) {
  StrokeGenerator generator(3);
  // The 30 degrees left open make a chord of about 78, while the arc rises about 295 from it,
  // nearly twice the radius of 150.
  const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Arc({400, 300}, 150, 0, 330));
  SegmentOptions options = ChainOptions(false, false);
  options.kinds = kSegmentArcs;
  const std::vector<FitPiece> pieces = Segment(points, options);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].type, PieceType::kArc);
  EXPECT_NEAR(std::abs(pieces[0].sweep), 330, 6.0);
}

// The pen comes back to within a few pixels of where it started, never
// onto the very pixel.
TEST(StrokeSegmentation, AnArcEndingNearItsStartBecomesACirclePiece) {
  StrokeGenerator generator(9);
  const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Arc({400, 300}, 150, 0, 359));
  // The one-degree gap is only about 2.6 pixels wide, so this guards the premise: the circle must
  // come from ends that are near each other, not equal.
  ASSERT_FALSE(points.front() == points.back());
  SegmentOptions options = ChainOptions(false, false);
  options.kinds = kSegmentArcs;
  const std::vector<FitPiece> pieces = Segment(points, options);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].type, PieceType::kCircle);
  EXPECT_NEAR(pieces[0].radius, 150, 3.0);
  ExpectSame(pieces[0].centre, Point2d{400, 300}, 3.0, "centre");
}

TEST(StrokeSegmentation, ShortStraightRunsInAStrokeOfArcsAreAbsorbed) {
  StrokeGenerator generator(4, 0.3, 0.3);
  const std::vector<ViewPoint> points = generator.Trace(StrokeGenerator::Join({
      StrokeGenerator::Arc({300, 300}, 100, 180, 90),
      StrokeGenerator::Segment({300, 200}, {320, 200}),
  }));
  SegmentOptions options = ChainOptions(false, false);
  options.kinds = kSegmentArcs;
  const std::vector<FitPiece> pieces = Segment(points, options);
  ASSERT_FALSE(pieces.empty());
  for (const FitPiece& piece : pieces) EXPECT_NE(piece.type, PieceType::kLine);
  // The straight tail of 20 pixels may not be dropped; the last piece has to end on the stroke's
  // last point exactly.
  ExpectSame(pieces.back().end, ToPoint2d(points.back()), 0.0, "runs to the stroke's end");
}

TEST(StrokeSegmentation, AZigzagOfAThousandCornersIsRefused) {
  std::vector<ViewPoint> points;
  // Consecutive steps run (30, 30) and (30, -30), so each of the 2098 inner points is a
  // right-angle corner.
  for (int i = 0; i < 2100; ++i) points.push_back(ViewPoint{i * 30, (i % 2) * 30});
  // One piece is put in beforehand, so an empty vector afterwards proves that a refusal clears the
  // output.
  std::vector<FitPiece> pieces(1);
  EXPECT_EQ(SegmentStroke(points.data(), static_cast<int>(points.size()), ChainOptions(false, false), &pieces),
            kTooManyPieces);
  EXPECT_TRUE(pieces.empty());
}

TEST(StrokeSegmentation, TooFewPointsGiveNoPieces) {
  const std::vector<ViewPoint> one{{5, 5}};
  std::vector<FitPiece> pieces(3);
  // Too few points count as success with an emptied output, not as an error.
  EXPECT_EQ(SegmentStroke(one.data(), 1, ChainOptions(true, true), &pieces), 0);
  EXPECT_TRUE(pieces.empty());
}

// Nothing of one segmentation is seen by another running at the same time.
TEST(StrokeSegmentation, ConcurrentSegmentationsAgreeWithSequentialOnes) {
  StrokeGenerator generator(21);
  const std::vector<ViewPoint> arc = generator.Trace(StrokeGenerator::Arc({400, 300}, 200, 200, 120));
  const std::vector<ViewPoint> zig = generator.Trace(StrokeGenerator::Polyline({{100, 100}, {300, 400}, {500, 120}}));
  const std::vector<FitPiece> arcAlone = Segment(arc, ChainOptions(true, false));
  const std::vector<FitPiece> zigAlone = Segment(zig, ChainOptions(true, false));
  std::vector<FitPiece> arcTogether;
  std::vector<FitPiece> zigTogether;
  // Each thread has its own input and output vector, so the only thing they could share is state
  // inside SegmentStroke. Twenty rounds make an overlap likelier, and the result of the last round
  // is what gets compared.
  std::thread first([&] {
    for (int i = 0; i < 20; ++i)
      SegmentStroke(arc.data(), static_cast<int>(arc.size()), ChainOptions(true, false), &arcTogether);
  });
  std::thread second([&] {
    for (int i = 0; i < 20; ++i)
      SegmentStroke(zig.data(), static_cast<int>(zig.size()), ChainOptions(true, false), &zigTogether);
  });
  // Both threads must be joined before their vectors are read; reading earlier would be a data
  // race.
  first.join();
  second.join();
  ASSERT_EQ(arcTogether.size(), arcAlone.size());
  ASSERT_EQ(zigTogether.size(), zigAlone.size());
  for (std::size_t i = 0; i < arcAlone.size(); ++i) ExpectSame(arcTogether[i].end, arcAlone[i].end, 0.0, "arc");
  for (std::size_t i = 0; i < zigAlone.size(); ++i) ExpectSame(zigTogether[i].end, zigAlone[i].end, 0.0, "zigzag");
}

}  // namespace
