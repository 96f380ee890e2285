// IZInferredRelation: one relationship the inference engine found at the
// cursor, and the record through which it says how it is shown.
#pragma once

#include <cstdint>

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// Marks a record prepared by its reader, so that a stray block is refused.
inline constexpr std::uint16_t kRelationDisplayInfoTag = 64199;

// Filled by GetDisplayInfo, emptied again by FreeDisplayInfo of the same relation.
struct RelationDisplayInfo {
  std::uint16_t tag;      // kRelationDisplayInfoTag, set by the reader
  LONG glyphId;           // 0: no glyph
  IUnknown* relatedElement;   // the element the relation ties to, counted; or null
  IUnknown* relatedElements;  // or an enumerator of them, counted; or null
  LONG lineCount;             // construction lines held below
  Line2d lines[2];
  LONG arcCount;
  Arc2d arcs[2];
  LONG typedCount;            // further records, allocated by the relation
  TypedCurve2d* typed;
  LONG emphasis;              // bit 0: first value line bold, bit 1: second
};

struct IZInferredRelation : IUnknown {
  static constexpr IID iid = MakeGuid("{C4D6E8FA-2B3C-4D5E-9F60-718293A4B5C2}");
  // E_INVALIDARG for a record without its tag.
  virtual HRESULT GetDisplayInfo(RelationDisplayInfo* info) = 0;
  virtual HRESULT FreeDisplayInfo(RelationDisplayInfo* info) = 0;

 protected:
  ~IZInferredRelation() = default;
};
