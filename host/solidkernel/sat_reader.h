// Restoring entities from save-file text: the header, then one record per
// entity up to the end mark. A damaged file fails with the line and record
// at fault and restores nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/solidkernel/entity_list.h"
#include "host/solidkernel/outcome.h"
#include "host/solidkernel/sat_header.h"
#include "host/solidkernel/sat_token.h"

// Files larger than this are refused rather than read.
inline constexpr size_t kLargestSatFile = size_t{1} << 30;

// Restores the entities of text; the top-level ones (the header's entity
// count of leading records) are added to list.
outcome RestoreSatText(std::string text, ENTITY_LIST& list);

// Reads file from its position to its end and restores it; text_mode must
// be true (binary save files are not read).
outcome api_restore_entity_list(FILE* file, bool text_mode, ENTITY_LIST& list);

// One record of a text: where its type name is and which tokens are its fields.
struct SatRecordSpan {
  uint32_t typeOffset;
  uint32_t typeLength;
  uint32_t firstField;
  uint32_t fieldCount;
};

// The last step of a restore, shared with the save that restores at once:
// the text with its header, tokens and records is kept as a store, and its
// top-level entities are added to list.
void KeepRestoredStore(std::string text, SatHeader header, bool numbered, std::vector<SatToken> tokens,
                       const std::vector<SatRecordSpan>& records, ENTITY_LIST& list);
