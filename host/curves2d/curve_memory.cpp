// Memory of curve records. Copies are deep: a copy owns copies of everything
// it reaches, so freeing one never touches the other.
#include "host/curves2d/curve_memory.h"

#include <algorithm>
#include <cstring>

#include "host/curves2d/curve_errors.h"
#include "platform/com/task_memory.h"

// Allocates, copies and frees curve records and the blocks hanging off them. A typed curve's low
// kind byte selects the record size and the routine that copies or frees its data.
// CopyTypedCurve2d and CopyTypedCurve2dListData call each other through CopyMembers, so nested
// lists are copied to any depth. Lists own one block per member record, while a copied complex
// string is a single block, so the two are freed differently. Copy routines build the new data
// aside and write the target last, so a failed copy leaves the target as it was.
void* AllocGeom2dMemory(std::size_t bytes) {
  // A request for zero bytes still asks for one, so null means only that memory ran out. Empty
  // lists and strings therefore get a real array pointer with a count of 0.
  void* block = CoTaskMemAlloc(bytes == 0 ? 1 : bytes);
  if (block) std::memset(block, 0, bytes);
  return block;
}

void FreeGeom2dMemory(void* block) { CoTaskMemFree(block); }

namespace {

template <typename T>
T* AllocArray(std::size_t count) {
  return static_cast<T*>(AllocGeom2dMemory(count * sizeof(T)));
}

// Copies count members into a fresh array; on failure nothing is left
// allocated.
int CopyMembers(const TypedCurve2d* source, int count, TypedCurve2d** target) {
  TypedCurve2d* copy = AllocArray<TypedCurve2d>(static_cast<std::size_t>(count));
  if (!copy) return kCurveNoMemory;
  for (int i = 0; i < count; ++i) {
    // CopyTypedCurve2d rejects a null record as an invalid argument, so an empty member is carried
    // over as it stands, kind included.
    if (!source[i].curve) {
      copy[i] = source[i];
      continue;
    }
    const int err = CopyTypedCurve2d(&source[i], &copy[i]);
    if (err != kCurveOk) {
      // Only entries before i are undone: CopyTypedCurve2d writes its target on success alone, so
      // entry i holds nothing yet. Empty members among the earlier ones are skipped by the
      // release.
      for (int j = 0; j < i; ++j) FreeTypedCurve2dPointer(&copy[j]);
      FreeGeom2dMemory(copy);
      return err;
    }
  }
  *target = copy;
  return kCurveOk;
}

void FreeMembers(TypedCurve2d* members, int count) {
  if (!members) return;
  for (int i = 0; i < count; ++i) FreeTypedCurve2dPointer(&members[i]);
  FreeGeom2dMemory(members);
}

}  // namespace

// The arguments are checked before the record is touched. For example, 4 poles of order 4 give 8
// knots; with knotCapacity 10 the block has room for 10, but knotCount is still 8, so a caller
// using the extra room must raise knotCount itself.
int AllocBspCurve2dData(BspCurve2d* curve, int poleCount, int order, int knotCapacity) {
  if (!curve || order < 2 || order > kMaxBspOrder || poleCount < order) return kCurveInvalidArgument;
  const int knots = poleCount + order;
  const std::size_t poleBytes = static_cast<std::size_t>(poleCount) * sizeof(Point2d);
  const std::size_t knotBytes = static_cast<std::size_t>(std::max(knots, knotCapacity)) * sizeof(double);
  curve->poles = static_cast<Point2d*>(AllocGeom2dMemory(poleBytes + knotBytes));
  if (!curve->poles) {
    curve->knots = nullptr;
    return kCurveNoMemory;
  }
  // The knots point into the poles' block, so they must never be freed on their own, and they
  // become invalid together with the poles.
  curve->knots = reinterpret_cast<double*>(curve->poles + poleCount);
  curve->poleCount = poleCount;
  curve->knotCount = knots;
  curve->order = static_cast<std::uint8_t>(order);
  curve->form = 1;
  return kCurveOk;
}

int CopyBspCurve2dData(const BspCurve2d* source, BspCurve2d* target) {
  if (!source || !target || !source->poles || !source->knots) return kCurveInvalidArgument;
  BspCurve2d copy{};
  // The source's own knot count is passed as capacity because it may exceed poleCount + order. The
  // allocation sets knotCount to that sum and form to 1, so both are restored from the source
  // afterwards.
  const int err = AllocBspCurve2dData(&copy, source->poleCount, source->order, source->knotCount);
  if (err != kCurveOk) return err;
  std::copy_n(source->poles, source->poleCount, copy.poles);
  std::copy_n(source->knots, source->knotCount, copy.knots);
  copy.knotCount = source->knotCount;
  copy.form = source->form;
  *target = copy;
  return kCurveOk;
}

void FreeBspCurve2dData(BspCurve2d* curve) {
  if (!curve) return;
  FreeGeom2dMemory(curve->poles);
  curve->poles = nullptr;
  curve->knots = nullptr;
  curve->poleCount = 0;
  curve->knotCount = 0;
}

BspCurve2d* AllocBspCurve2d() { return AllocArray<BspCurve2d>(1); }

// The data goes first, since its address is read from the record. Null is harmless here: the data
// release returns at once and CoTaskMemFree ignores null.
void FreeBspCurve2d(BspCurve2d* curve) {
  FreeBspCurve2dData(curve);
  FreeGeom2dMemory(curve);
}

int AllocComplexString2dData(ComplexString2d* string, int count) {
  if (!string || count < 0) return kCurveInvalidArgument;
  string->members = AllocArray<TypedCurve2d>(static_cast<std::size_t>(count));
  if (!string->members) return kCurveNoMemory;
  string->count = count;
  return kCurveOk;
}

namespace {

// Rounds up to a multiple of 16, so 1 and 16 give 16, 17 gives 32 and 0 stays 0. Every packed
// record and data block thus starts at a multiple of 16 bytes from the start of the block.
constexpr std::size_t Rounded(std::size_t bytes) { return (bytes + 15) / 16 * 16; }

// Bytes a member takes packed behind a complex string's member array.
std::size_t PackedSize(const TypedCurve2d& member) {
  std::size_t bytes = Rounded(GetTypedCurve2dRecordSize(member.kind));
  if ((member.kind & 0xFF) == kCurveKindBspline && member.curve) {
    const auto* bsp = static_cast<const BspCurve2d*>(member.curve);
    bytes += Rounded(static_cast<std::size_t>(bsp->poleCount) * sizeof(Point2d) +
                     static_cast<std::size_t>(bsp->knotCount) * sizeof(double));
  }
  return bytes;
}

// A member fits the single block if it is empty or if its record holds no pointers, B-splines
// being the one exception, whose data is packed too. Type 145 records are refused along with
// strings, lists and unknown kinds, because nothing here packs their data.
bool Packable(const TypedCurve2d& member) {
  const int kind = member.kind & 0xFF;
  return !member.curve || (GetTypedCurve2dRecordSize(kind) != 0 && kind != kCurveKindComplexString &&
                           kind != kCurveKindList && kind != kCurveKindType145);
}

}  // namespace

// Works in two passes: the first checks every member and adds up the bytes, the second fills the
// block. All refusals come before the allocation, so there is nothing to undo. The target's former
// pointer is overwritten without being freed, which CopyTypedCurve2d depends on, as its target
// still holds the source's pointer at that moment.
int CopyComplexString2dData(const ComplexString2d* source, ComplexString2d* target) {
  if (!source || !target || source->count < 0 || (source->count > 0 && !source->members))
    return kCurveInvalidArgument;
  const int count = source->count;
  std::size_t bytes = Rounded(static_cast<std::size_t>(count) * sizeof(TypedCurve2d));
  for (int i = 0; i < count; ++i) {
    if (!Packable(source->members[i])) return kCurveUnsupportedKind;
    if (source->members[i].curve) bytes += PackedSize(source->members[i]);
  }
  auto* block = static_cast<unsigned char*>(AllocGeom2dMemory(bytes));
  if (!block) return kCurveNoMemory;
  auto* members = reinterpret_cast<TypedCurve2d*>(block);
  unsigned char* next = block + Rounded(static_cast<std::size_t>(count) * sizeof(TypedCurve2d));
  for (int i = 0; i < count; ++i) {
    const TypedCurve2d& from = source->members[i];
    members[i] = from;
    if (!from.curve) continue;
    const std::size_t size = GetTypedCurve2dRecordSize(from.kind);
    std::memcpy(next, from.curve, size);
    members[i].curve = next;
    if ((from.kind & 0xFF) == kCurveKindBspline) {
      const auto* bsp = static_cast<const BspCurve2d*>(from.curve);
      auto* copy = reinterpret_cast<BspCurve2d*>(next);
      // The record copied by memcpy still points at the source's poles and knots. Both pointers
      // are redirected into this block before anything is written through them.
      copy->poles = reinterpret_cast<Point2d*>(next + Rounded(size));
      copy->knots = reinterpret_cast<double*>(copy->poles + bsp->poleCount);
      std::copy_n(bsp->poles, bsp->poleCount, copy->poles);
      std::copy_n(bsp->knots, bsp->knotCount, copy->knots);
    }
    next += PackedSize(from);
  }
  target->members = members;
  target->count = count;
  return kCurveOk;
}

void FreeComplexString2dData(ComplexString2d* string) {
  if (!string) return;
  // Member records are not freed one by one. In a packed copy they are addresses inside this
  // block, which the allocator could not free, and records hung on by a caller belong to that
  // caller.
  FreeGeom2dMemory(string->members);
  string->members = nullptr;
  string->count = 0;
}

int AllocTypedCurve2dListData(TypedCurve2dList* list, int count) {
  if (!list || count < 0) return kCurveInvalidArgument;
  list->curves = AllocArray<TypedCurve2d>(static_cast<std::size_t>(count));
  if (!list->curves) return kCurveNoMemory;
  list->count = count;
  return kCurveOk;
}

int CopyTypedCurve2dListData(const TypedCurve2dList* source, TypedCurve2dList* target) {
  if (!source || !target || (source->count > 0 && !source->curves)) return kCurveInvalidArgument;
  TypedCurve2d* curves = nullptr;
  const int err = CopyMembers(source->curves, source->count, &curves);
  if (err != kCurveOk) return err;
  target->curves = curves;
  target->count = source->count;
  target->flags[0] = source->flags[0];
  target->flags[1] = source->flags[1];
  return kCurveOk;
}

void FreeTypedCurve2dList(TypedCurve2dList* list) {
  if (!list) return;
  // Unlike a complex string, each member here owns a separate record, so all of them are released
  // before the array that holds their addresses.
  FreeMembers(list->curves, list->count);
  list->curves = nullptr;
  list->count = 0;
}

int AllocType145Data(Type145Curve2d* record, int byteCount) {
  if (!record || byteCount < 0) return kCurveInvalidArgument;
  record->data = AllocGeom2dMemory(static_cast<std::size_t>(byteCount));
  if (!record->data) return kCurveNoMemory;
  record->byteCount = byteCount;
  return kCurveOk;
}

int CopyType145Data(const Type145Curve2d* source, Type145Curve2d* target) {
  if (!source || !target) return kCurveInvalidArgument;
  Type145Curve2d copy{};
  const int err = AllocType145Data(&copy, source->byteCount);
  if (err != kCurveOk) return err;
  // A source without data but with a byteCount yields a zeroed block of that size.
  if (source->data) std::memcpy(copy.data, source->data, static_cast<std::size_t>(source->byteCount));
  *target = copy;
  return kCurveOk;
}

void FreeType145Data(Type145Curve2d* record) {
  if (!record) return;
  FreeGeom2dMemory(record->data);
  record->data = nullptr;
  record->byteCount = 0;
}

std::size_t GetTypedCurve2dRecordSize(int kind) {
  // Only the low byte names the kind; higher bits are ignored. Callers take the 0 for unknown
  // codes as their test for an unsupported kind.
  switch (kind & 0xFF) {
    case kCurveKindLine: return sizeof(Line2d);
    case kCurveKindComplexString: return sizeof(ComplexString2d);
    case kCurveKindBox: return sizeof(Box2d);
    case kCurveKindList: return sizeof(TypedCurve2dList);
    case kCurveKindEllipse: return sizeof(Ellipse2d);
    case kCurveKindArc: return sizeof(Arc2d);
    case kCurveKindBspline: return sizeof(BspCurve2d);
    case kCurveKindPoint: return sizeof(Point2d);
    case kCurveKindType145: return sizeof(Type145Curve2d);
    default: return 0;
  }
}

int GetTypedCurve2dOfRecord(int kind, void* record, TypedCurve2d* out) {
  if (!record || !out) return kCurveInvalidArgument;
  const int code = kind & 0xFF;
  if (GetTypedCurve2dRecordSize(code) == 0 || code == kCurveKindPoint || code == kCurveKindType145)
    return kCurveUnsupportedKind;
  *out = {record, code};
  return kCurveOk;
}

int AllocTypedCurve2dLike(const TypedCurve2d* model, TypedCurve2d* out) {
  if (!model || !out) return kCurveInvalidArgument;
  const int kind = model->kind & 0xFF;
  const std::size_t size = GetTypedCurve2dRecordSize(kind);
  if (size == 0) return kCurveUnsupportedKind;
  void* record = AllocGeom2dMemory(size);
  if (!record) return kCurveNoMemory;
  // A B-spline model without a record gives a zeroed record with no poles. Strings, lists and type
  // 145 records come out empty whatever the model holds.
  if (kind == kCurveKindBspline && model->curve) {
    const auto* source = static_cast<const BspCurve2d*>(model->curve);
    const int err = AllocBspCurve2dData(static_cast<BspCurve2d*>(record), source->poleCount, source->order);
    if (err != kCurveOk) {
      FreeGeom2dMemory(record);
      return err;
    }
  }
  *out = {record, kind};
  return kCurveOk;
}

int CopyTypedCurve2d(const TypedCurve2d* source, TypedCurve2d* target) {
  if (!source || !target || !source->curve) return kCurveInvalidArgument;
  const int kind = source->kind & 0xFF;
  const std::size_t size = GetTypedCurve2dRecordSize(kind);
  if (size == 0) return kCurveUnsupportedKind;
  void* record = AllocGeom2dMemory(size);
  if (!record) return kCurveNoMemory;
  // This copies the plain fields, and for kinds that own data also the source's pointers. The
  // switch below then replaces those with pointers to fresh copies; lines, arcs, ellipses, boxes
  // and points are complete already.
  std::memcpy(record, source->curve, size);
  int err = kCurveOk;
  switch (kind) {
    case kCurveKindBspline:
      err = CopyBspCurve2dData(static_cast<const BspCurve2d*>(source->curve), static_cast<BspCurve2d*>(record));
      break;
    case kCurveKindComplexString:
      err = CopyComplexString2dData(static_cast<const ComplexString2d*>(source->curve),
                                    static_cast<ComplexString2d*>(record));
      break;
    case kCurveKindList:
      err = CopyTypedCurve2dListData(static_cast<const TypedCurve2dList*>(source->curve),
                                     static_cast<TypedCurve2dList*>(record));
      break;
    case kCurveKindType145:
      err = CopyType145Data(static_cast<const Type145Curve2d*>(source->curve), static_cast<Type145Curve2d*>(record));
      break;
    default: break;
  }
  if (err != kCurveOk) {
    // Only the record itself is freed. After a failed data copy its pointers are still the
    // source's, so releasing its data here would destroy the source.
    FreeGeom2dMemory(record);
    return err;
  }
  *target = {record, kind};
  return kCurveOk;
}

void FreeTypedCurve2dData(int kind, void* record) {
  if (!record) return;
  switch (kind & 0xFF) {
    case kCurveKindBspline: FreeBspCurve2dData(static_cast<BspCurve2d*>(record)); break;
    case kCurveKindComplexString: FreeComplexString2dData(static_cast<ComplexString2d*>(record)); break;
    case kCurveKindList: FreeTypedCurve2dList(static_cast<TypedCurve2dList*>(record)); break;
    case kCurveKindType145: FreeType145Data(static_cast<Type145Curve2d*>(record)); break;
    default: break;
  }
}

void FreeTypedCurve2dPointer(TypedCurve2d* curve) {
  if (!curve || !curve->curve) return;
  // The owned data is found through the record, so it must be released before the record. Clearing
  // the pointer afterwards makes a second call on the same typed curve do nothing.
  FreeTypedCurve2dData(curve->kind, curve->curve);
  FreeGeom2dMemory(curve->curve);
  curve->curve = nullptr;
}
