// HsoOperandStore: the operands of a handle object in the order they were
// added, with their key points in view pixels, found by element identity in
// constant time; records of removed operands, and the index's entries, are
// kept for reuse.
#pragma once

#include <cstdint>
#include <list>
#include <memory_resource>
#include <vector>

#include "framework/display/display_handles.h"
#include "host/comkit/com_object.h"
#include "host/comkit/identity_map.h"
#include "host/elements/iz_dynamic_point.h"
#include "host/elements/iz_graphic_object.h"
#include "host/elements/iz_key_points.h"

// A range no point lies in: growing it by a point gives that point.
inline constexpr RECT kEmptyHandleRange = {INT32_MAX, INT32_MAX, INT32_MIN + 1, INT32_MIN + 1};

void GrowHandleRange(RECT* range, const RECT& by);
bool IsHandleRangeEmpty(const RECT& range);

// The handle class of an operand: how its marks may be grabbed as a whole.
inline constexpr int kHandleClassOrdinary = 0;
inline constexpr int kHandleClassOwn = 1;
inline constexpr int kHandleClassWhole = 2;
inline constexpr int kHandleClassHidden = 3;

struct HsoOperand {
  int linked = 0;  // 1 when a shown key point has a related one
  LONG keyPointPair[2] = {-1, -1};
  int handleClass = kHandleClassHidden;
  host::ComPtr<IUnknown> element;  // the identity
  host::ComPtr<IUnknown> spare1;   // the derived objects' own
  host::ComPtr<IZGraphicObject> graphic;
  host::ComPtr<IUnknown> spare2;
  // Held only while key points are being loaded.
  host::ComPtr<IZKeyPoints> keyPoints;
  host::ComPtr<IZDynamicPoint> dynamicPoints;
  RECT range = kEmptyHandleRange;  // of the shown key points
  std::vector<KeyPointRecord> records;
  // The element's own index of each record's key point, which a grab names.
  std::vector<LONG> keyPointIndexes;

  // Recomputes the linked flag and the handle class from the records.
  void ClassifyRecords();
  // Lets go of every reference and key point; the arrays keep their room
  // for the operand the record serves next.
  void Clear();
};

class HsoOperandStore {
 public:
  using List = std::pmr::list<HsoOperand>;

  // The identity's record, or null; the record found is remembered, since
  // callers ask for the same element again and again.
  HsoOperand* Find(IUnknown* identity);
  // A fresh record for the identity, reused when one is free; a duplicate
  // is refused (null).
  HsoOperand* Add(host::ComPtr<IUnknown> identity);
  // False when the identity is no operand.
  bool Remove(IUnknown* identity);
  void RemoveAll();

  int count() const { return static_cast<int>(index_.size()); }
  List& operands() { return operands_; }
  const List& operands() const { return operands_; }
  // Records kept for reuse.
  std::size_t freeCount() const { return free_.size(); }

 private:
  // Records are never given back, only parked in free_, so they come from
  // an arena that grows by blocks: a fence of thousands costs a few blocks,
  // not an allocation per operand.
  std::pmr::monotonic_buffer_resource records_;
  List operands_{&records_};
  List free_{&records_};
  host::IdentityMap<List::iterator> index_;
  HsoOperand* current_ = nullptr;
};
