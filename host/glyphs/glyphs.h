// The host's relationship glyphs: small monochrome bitmaps, one per glyph id
// of the relationship classes, held as bitmap resources of a module of their
// own so that commands load them like any other resource.
#pragma once

#include "platform/win32/types.h"

// The file of the glyph module, in the host's library folder.
inline constexpr const char* kConstraintBitmapFile = "GLYPHS.RSL";

// The module holding the glyph bitmaps by id, opened on the first call and
// kept for the process; null when its file is missing or damaged.
HMODULE GetConstraintBitmapModule();
