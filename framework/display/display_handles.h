// ZDisplayHandles: the handle marks of the elements the handle services
// manage: a square at each shown key point and thin lines between key
// points that belong together, rebuilt whole on every change. The area the
// marks cover is gathered as they are added, not walked again per redraw.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/display/display_gtype2d.h"
#include "framework/locate/view_point.h"
#include "host/comkit/com_object.h"
#include "host/zengine/iz_view_graphics.h"

// A key point as the elements' key-point service hands it to the handles.
struct KeyPointRecord {
  ViewPoint position;
  LONG kind;       // kKeyPointMark* below, or an ordinary key point
  LONG linkFlag;   // 1: the links from this point are drawn in the coloured line
  LONG related[8];  // indexes into the same array, ended early by -1
  LONG reserved;
};
inline constexpr LONG kKeyPointMarkWhole = 2;   // stands for the whole element: a filled square
inline constexpr LONG kKeyPointMarkHidden = 3;  // no mark, but its links are drawn

// One operand's key-point records, as a handle object adds them; the
// records' related indexes name records of the same set.
struct HandleRecordSet {
  const KeyPointRecord* records;
  int count;
};

// The squares of the marks. The first of a zoom is made from its corners in
// full; the others are what their corners make on that square's axis,
// without its sine and cosine taken again. A square covers its corners,
// with the first's margin.
class HandleSquares {
 public:
  int Make(Point2d centre, double half, Box2d* box, Range2d* covered);
  const MarginRecord& margin() const { return margin_; }

 private:
  double half_ = 0.0;
  bool made_ = false;
  Box2d first_{};
  MarginRecord margin_;
};

class ZDisplayHandles : public ZDisplayGType2d {
  DECLARE_DYNAMIC(ZDisplayHandles)

 public:
  // Attaches, erases the marks shown so far and makes room for capacity records.
  HRESULT BeginHandles(IUnknown* view, int allViews, int capacity);
  // Appends marks and links for the key points; draws nothing by itself.
  HRESULT AddHandles(const KeyPointRecord records[], int count, int sizePixels, COLORREF colour, int showMarks,
                     int showLinks);
  // The same for several sets in one call, as AddHandles for one set after
  // another adds them; the squares' area is gathered once for them all.
  HRESULT AddHandleSets(const HandleRecordSet sets[], int setCount, int sizePixels, COLORREF colour, int showMarks,
                        int showLinks);
  // Shows the marks now held.
  HRESULT EndHandles();
  // Erases the marks and holds none.
  HRESULT ClearHandles();

 private:
  // The area the squares of one call cover.
  struct CoveredSquares {
    Range2d range{};
    bool any = false;
  };
  // What one set of a call adds, and where its positions start in pixels_.
  struct DrawnSet {
    int marks = 0;
    int links = 0;
    int firstPosition = 0;
  };
  // A run of sets at a time: one conversion for many operands, while their
  // positions are still in the cache.
  static constexpr int kSetsPerRun = 64;
  // Sets next to each other in a call, at most kSetsPerRun.
  struct RunOfSets {
    const HandleRecordSet* sets;
    int count;
  };
  // The marks and links of sets that all have records, their squares' area into covered.
  HRESULT AddUsableSets(const HandleRecordSet sets[], int setCount, int sizePixels, COLORREF colour, int showMarks,
                        int showLinks, CoveredSquares* covered);
  // The same for one run, at the zoom's mark size.
  HRESULT AddRun(const RunOfSets& run, IZViewGraphics* graphics, COLORREF colour, int showMarks, int showLinks,
                 CoveredSquares* covered);
  // The world points of the first count positions in pixels_, into world_, in one conversion.
  HRESULT WorldPositionsOf(IZViewGraphics* graphics, int count);
  // A square at each shown record of the set, at its world point; its area goes to covered.
  HRESULT AddMarks(const HandleRecordSet& set, const Point3d world[], double half, COLORREF colour,
                   CoveredSquares* covered);
  // A line from each record of the set to each of its related ones.
  HRESULT AddLinks(const HandleRecordSet& set, const Point3d world[], COLORREF colour);
  // Stores a mark's record, the area it covers (null: none) added to the marks'.
  HRESULT AppendMark(const void* geometry, std::uint8_t type, int symbologyKind, COLORREF colour,
                     const Range2d* covered, const MarginRecord& margin);
  // The attached view's, asked for again only when the view changes: a
  // handle object adds thousands of marks into one view.
  IZViewGraphics* Graphics();

  host::ComPtr<IZViewGraphics> graphics_;
  host::ComPtr<IUnknown> graphicsOf_;
  DrawnArea held_;  // of the records stored since BeginHandles
  HandleSquares squares_;
  // Room for the conversion of one call's records, and what each set adds; never shrunk.
  std::vector<POINT> pixels_;
  std::vector<Point3d> world_;
  std::array<DrawnSet, kSetsPerRun> drawnSets_{};
  int sizePixels_ = -1;  // the mark size sizeWorld_ holds, -1 none since BeginHandles
  double sizeWorld_ = 0.0;
};
