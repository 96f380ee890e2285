// Allocation, copy and release of curve records and of the data they own.
// Everything comes from the task allocator: records cross interfaces and are
// freed by whichever side ends up holding them. A B-spline's and a complex
// string's data is one block at the record's first word, so that a holder
// that knows only that rule (freeing that block, then the record) frees it
// all.
#pragma once

#include <cstddef>

#include "host/curves2d/curve_records.h"

// Zeroed task memory; null when memory runs out.
void* AllocGeom2dMemory(std::size_t bytes);
void FreeGeom2dMemory(void* block);

// Poles and knots for poleCount poles of the order, in one block with the
// knots behind the poles; knotCapacity may ask for more knot storage than
// poleCount + order (never less is allocated). The record's counts are set,
// its form becomes 1 (open). Earlier data is not freed: the record is taken
// as empty.
int AllocBspCurve2dData(BspCurve2d* curve, int poleCount, int order, int knotCapacity = 0);
// target receives its own copy of source's header and data.
int CopyBspCurve2dData(const BspCurve2d* source, BspCurve2d* target);
// Frees the block of poles and knots; the record is left empty.
void FreeBspCurve2dData(BspCurve2d* curve);
// A zeroed B-spline record of its own block, and its release with the data.
BspCurve2d* AllocBspCurve2d();
void FreeBspCurve2d(BspCurve2d* curve);

// Room for count members, each empty (null record, kind 0). Records the
// caller hangs on the members stay the caller's.
int AllocComplexString2dData(ComplexString2d* string, int count);
// One block holding the member array and, packed behind it, a copy of every
// member's record and data. Members that are themselves strings or lists:
// kCurveUnsupportedKind.
int CopyComplexString2dData(const ComplexString2d* source, ComplexString2d* target);
// Frees the member block; the record is left empty.
void FreeComplexString2dData(ComplexString2d* string);

int AllocTypedCurve2dListData(TypedCurve2dList* list, int count);
int CopyTypedCurve2dListData(const TypedCurve2dList* source, TypedCurve2dList* target);
// A boundary loop copied with every curve of it: the name the creation of
// boundaries uses for CopyTypedCurve2dListData.
inline int DuplicateTypedCurve2dList(const TypedCurve2dList* source, TypedCurve2dList* target) {
  return CopyTypedCurve2dListData(source, target);
}
// Frees every curve of the list and the array; the record is left empty.
void FreeTypedCurve2dList(TypedCurve2dList* list);

int AllocType145Data(Type145Curve2d* record, int byteCount);
int CopyType145Data(const Type145Curve2d* source, Type145Curve2d* target);
void FreeType145Data(Type145Curve2d* record);

// The size of a record of the kind; 0 for an unknown kind.
std::size_t GetTypedCurve2dRecordSize(int kind);
// A typed curve over a record the caller holds, after checking that the
// kind is one of the curve kinds (not a point, not an unknown code).
int GetTypedCurve2dOfRecord(int kind, void* record, TypedCurve2d* out);
// A new zeroed record of the model's kind; a B-spline gets data of the
// model's pole count and order.
int AllocTypedCurve2dLike(const TypedCurve2d* model, TypedCurve2d* out);
// A new record holding its own copy of the source and its data.
int CopyTypedCurve2d(const TypedCurve2d* source, TypedCurve2d* target);
// Frees what the record owns, not the record itself.
void FreeTypedCurve2dData(int kind, void* record);
// Frees what the record owns and the record; curve->curve becomes null.
void FreeTypedCurve2dPointer(TypedCurve2d* curve);
