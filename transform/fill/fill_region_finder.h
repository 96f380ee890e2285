// SkFillRegionFinder: which closed region of the drawing holds a clicked
// point. It walks along the curves around the point from crossing to
// crossing, always turning towards the point's side, until the walk closes;
// then it looks for the loops inside that region, which become its holes.
#pragma once

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/create/create_boundary.h"
#include "framework/locate/view_point.h"
#include "host/comkit/com_object.h"
#include "host/curves2d/curve_records.h"
#include "host/vecmath/range.h"
#include "host/zengine/iz_view_graphics.h"
#include "platform/win32/types.h"

// One closed loop found around the point: its curves end to end, and for
// each curve the element it lies on (one reference each) with 1 when the
// walk runs along the element's own direction, 0 when against it.
struct FillLoop {
  FillLoop() = default;
  ~FillLoop();
  FillLoop(const FillLoop&) = delete;
  FillLoop& operator=(const FillLoop&) = delete;

  // The loop as the boundary creation takes it; valid while the loop lives.
  BoundaryLoop AsBoundaryLoop() const { return BoundaryLoop{curves, elements.data(), flags.data()}; }

  TypedCurve2dList curves{};
  std::vector<IUnknown*> elements;
  std::vector<ULONG> flags;
};

using FillLoops = std::vector<std::unique_ptr<FillLoop>>;

class SkFillRegionFinder {
 public:
  SkFillRegionFinder() = default;
  virtual ~SkFillRegionFinder();
  SkFillRegionFinder(const SkFillRegionFinder&) = delete;
  SkFillRegionFinder& operator=(const SkFillRegionFinder&) = delete;

  // The point is in view pixels. *found is 1 with the outer loop first and
  // the holes after it; 0 when no closed region holds the point, after one
  // beep unless the view shows nothing to fill.
  HRESULT FindRegion(IUnknown* view, IZViewGraphics* coordinates, int x, int y, int* found, FillLoops* loops);

 private:
  struct FillCandidate;
  struct Crossing {
    Point2d point;
    double param;  // on the curve the crossing is listed on
    FillCandidate* other;
    double otherParam;
  };
  // A curve that may take part in a loop, with the crossings found on it
  // once its neighbours have been looked at.
  struct FillCandidate {
    ~FillCandidate();
    host::ComPtr<IUnknown> element;
    TypedCurve2d curve{};  // a copy of the element's own
    Range2d range{};
    double low = 0.0;
    double high = 0.0;
    bool closed = false;
    bool crossingsKnown = false;
    std::vector<Crossing> crossings;
  };
  // One step of a walk along one curve, from start to end.
  struct LoopPiece {
    FillCandidate* candidate;
    Point2d start;
    double startParam;
    bool reversed;
    Point2d end{};
    double endParam = 0.0;
  };
  // A way on from a crossing: along a curve, one way or the other.
  struct Branch {
    FillCandidate* candidate;
    double param;
    bool reversed;
    double angle;
  };
  // The branches at a crossing that the walk has not tried yet, best first.
  struct LoopJunction {
    std::vector<Branch> remaining;
  };
  enum class TraceResult { kNothing, kLoop, kClosedElement };

  HRESULT Locate(const Range2d* world, const RECT* pixels, std::vector<FillCandidate*>* found);
  HRESULT CandidateOf(IUnknown* element, FillCandidate** candidate);
  HRESULT FindCrossings(FillCandidate* candidate);
  RECT PixelsOf(const Range2d& range) const;
  // The search square, clipped to the view; *covers when clipped on every side.
  RECT SearchSquare(int aperture, bool* covers) const;

  HRESULT TraceLoop(FillCandidate* start, TraceResult* result, std::vector<LoopPiece>* loop);
  // The first crossing ahead of the piece's start along its curve, or none.
  const Crossing* NextCrossingAlong(const LoopPiece& piece) const;
  // The ways on from a crossing reached along the incoming piece, best first by the branch rule.
  std::vector<Branch> BranchesAt(const LoopPiece& incoming, Point2d at) const;
  bool IsDeadBranch(const Branch& branch, Point2d at) const;
  void MarkDead(const LoopPiece& piece);

  // The loop a trace from the candidate closes, if any: null when none.
  HRESULT LoopFrom(FillCandidate* start, std::unique_ptr<FillLoop>* loop);
  HRESULT BuildLoop(const std::vector<LoopPiece>& pieces, std::unique_ptr<FillLoop>* loop) const;
  HRESULT SingleCurveLoop(FillCandidate* candidate, std::unique_ptr<FillLoop>* loop) const;
  // Every point-in-loop test allows this much.
  static double LoopTolerance();
  HRESULT Surrounds(const TypedCurve2d& curve, bool* inside) const;
  HRESULT IsInsideLoop(const FillLoop& outer, const TypedCurve2d& curve, bool* inside) const;
  HRESULT IsInsideLoop(const FillLoop& outer, const FillLoop& inner, bool* inside) const;
  HRESULT FindInnerLoops(FillLoops* loops);
  // The candidates nearest the point first, each once, skipping used elements.
  std::vector<FillCandidate*> OrderByDistance(const std::vector<FillCandidate*>& found) const;

  host::ComPtr<IUnknown> view_;
  IZViewGraphics* coordinates_ = nullptr;
  RECT client_{};
  Point2d point_{};
  ViewPoint pixel_{};
  // 1: turn as far left as the crossing allows; 2: as far right.
  int branchRule_ = 1;
  bool locatedAny_ = false;
  std::unordered_map<IUnknown*, std::unique_ptr<FillCandidate>> candidates_;
  std::set<IUnknown*> usedElements_;
  // Ways on from crossings that led nowhere: element, start point, direction.
  std::set<std::pair<std::pair<IUnknown*, bool>, std::pair<double, double>>> deadBranches_;
  FillLoops islands_;
};
