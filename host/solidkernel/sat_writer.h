// Saving entities as save-file text: the listed entities first, then every
// entity they refer to, numbered anew. Unchanged fields are written as they
// were read, so a file restored and saved whole comes back as it was.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "host/solidkernel/entity_list.h"
#include "host/solidkernel/outcome.h"

// The text of list's entities and all they refer to.
outcome SaveSatText(const ENTITY_LIST& list, std::string& text);

// What RestoreSatText of that text gives, without reading the text back: the
// saved text becomes a new store at once, its top-level entities added to
// restored. Splitting a file into one store per body saves and restores
// every body, and reading each back is most of that cost.
outcome SaveSatStore(const ENTITY_LIST& list, ENTITY_LIST& restored);

// Writes that text to file at its position; text_mode must be true.
outcome api_save_entity_list(FILE* file, bool text_mode, const ENTITY_LIST& list);

// Whether text is byte for byte what api_save_entity_list wrote last, and
// that save restored and saved again comes back as it is: a writer handed
// the kernel's own file can pass it on without reading it. The kept copy of
// the last save is let go either way.
bool IsLastFileSave(std::string_view text);
