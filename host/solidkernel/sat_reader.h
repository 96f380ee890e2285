// Restoring entities from save-file text: the header, then one record per
// entity up to the end mark. A damaged file fails with the line and record
// at fault and restores nothing.
#pragma once

#include <cstdio>
#include <string>

#include "host/solidkernel/entity_list.h"
#include "host/solidkernel/outcome.h"

// Files larger than this are refused rather than read.
inline constexpr size_t kLargestSatFile = size_t{1} << 30;

// Restores the entities of text; the top-level ones (the header's entity
// count of leading records) are added to list.
outcome RestoreSatText(std::string text, ENTITY_LIST& list);

// Reads file from its position to its end and restores it; text_mode must
// be true (binary save files are not read).
outcome api_restore_entity_list(FILE* file, bool text_mode, ENTITY_LIST& list);
