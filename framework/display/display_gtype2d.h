// ZDisplayGType2d: the display list of loose typed 2D geometry, the preview
// of an element being placed or dragged. It holds copies of curve records
// with their drawing attributes and draws them on every repaint.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/display/display_base_list.h"
#include "framework/display/display_record.h"
#include "framework/display/drawn_area.h"
#include "host/styles/iz_color.h"
#include "host/styles/iz_symbology.h"

struct IZGeometryDraw;
struct IZGeometryRunDraw;

class ZDisplayGType2d : public ZDisplayBaseList {
  DECLARE_DYNAMIC(ZDisplayGType2d)

 public:
  ZDisplayGType2d();
  ~ZDisplayGType2d() override;

  // The list shows exactly this one record, all three attributes given.
  HRESULT SetGeometry(IUnknown* view, int allViews, const void* geometry, char type, int symbologyKind,
                      int weightKind, COLORREF colour);
  // The list shows exactly these records (none for a null geometry array);
  // a null attribute array leaves that attribute not given in every record.
  HRESULT SetGeometries(IUnknown* view, int allViews, const DisplayGeometry* geometries, const char types[],
                        int count, const int symbologyKinds[], const int weightKinds[], const COLORREF colours[]);
  // The list shows nothing; both arguments are ignored.
  HRESULT ClearGeometries(IUnknown* view, int allViews);
  HRESULT Draw(IUnknown* view, LONG transformId) override;

  // Grows the array to count records, keeping those held; never shrinks.
  int ReserveRecords(int count);

  int recordCount() const { return count_; }
  int capacity() const { return static_cast<int>(records_.capacity()); }
  const DisplayRecord& record(int index) const { return records_[static_cast<std::size_t>(index)]; }

 protected:
  // The drawn extent of the records shown, each with its own attributes.
  DrawnArea Extent() const;
  // Redraws the area unless it is empty; margin left out when asked.
  HRESULT RedrawDrawn(const DrawnArea& area, bool withMargin);
  // Stores the next record, all three attributes given; the count grows on success.
  HRESULT AppendRecord(const void* geometry, std::uint8_t type, int symbologyKind, int weightKind, COLORREF colour);
  void SetRecordCount(int count) { count_ = count; }

 private:
  struct Attributes {
    const int* symbologyKinds;
    const int* weightKinds;
    const COLORREF* colours;
  };
  HRESULT StoreRecords(const DisplayGeometry* geometries, const char types[], int count, const Attributes& attributes);
  HRESULT ReplaceRecords(IUnknown* view, int allViews, const DisplayGeometry* geometries, const char types[],
                         int count, const Attributes& attributes);

  // The symbology reference a record's symbology kind draws with; null when
  // that symbology could not be made.
  IUnknown* SymbologyOf(int symbologyKind) const;
  // Each record drawn through the output, or in runs of one look where runs is given.
  HRESULT DrawRecords(IZGeometryDraw* output, IZGeometryRunDraw* runs);

  // By symbology kind: 0 plain lines, 1 dashed lines, 2 fills.
  host::ComPtr<IZSymbology> plainLine_;
  host::ComPtr<IZSymbology> dashedLine_;
  host::ComPtr<IZColor> dash_;
  host::ComPtr<IZSymbology> fill_;
  // Its capacity is the list's; records past the count are kept until overwritten.
  std::vector<DisplayRecord> records_;
  int count_ = 0;
  // The run being gathered while the records draw; kept for its room.
  std::vector<TypedCurve2d> run_;
};
