// The readable source form of locale resources, and its one parser: the
// resource compiler checks sources with it at build time and the loader reads
// the compiled file with it at run time, so both accept exactly the same text.
//
// The form, one statement a line (blank lines and lines starting with '#' are
// skipped; texts are double-quoted UTF-8 with the escapes \n \t \" \\):
//
//   string 12410 "Pick the start point"
//
//   dialog 6022 200 20 "Line" [STYLE ...]      size in dialog units; style
//     font 8 "Sans"                            words replace the default frame
//     control 1009 EDIT "" 10 2 40 12 [STYLE ...]
//     control -1 STATIC "Length" 4 2 30 8
//     control 1010 "ZDistanceEdit" "" 60 2 40 12
//   end
//
//   menu 8002
//     popup "Context"
//       item 32771 "Delete" [GRAYED] [CHECKED]
//       separator
//     end
//   end
//
//   cursor 131 7 7                             hot spot x y, then pixel rows:
//     |...#...|                                . transparent  # black
//     |..o#o..|                                o white        ~ inverted
//   end
//
//   bitmap IDB_MARK 3 2                        width height, palette, rows
//     palette . 192 192 192
//     palette # 0 0 0
//     |.#.|
//     |###|
//   end
//
//   table THREADS 3                            columns, then one row a line:
//     row 10 9.026 9.188                       decimal numbers, as many as columns
//   end
//
// Names are numbers (1 to 65535) or identifiers. Control kinds: EDIT BUTTON
// DEFBUTTON CHECKBOX RADIO GROUPBOX COMBOBOX LISTBOX STATIC, or a window class
// in quotes. Every control is a visible child; its kind adds its usual style;
// a style word sets a flag, replaces the kind's type (BS_, CBS_, SS_, ES_
// alignment), or with NOT before it clears the bits; numbers are allowed.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/resource_set.h"

namespace platform {

struct ScriptError {
  std::string file;
  int line = 0;
  std::string reason;
  std::string Text() const { return file + ":" + std::to_string(line) + ": " + reason; }
};

// Adds the resources of one source text to `into`. A refused text leaves
// `into` unchanged and says where and why in *error. A resource already in
// `into` counts as defined twice.
bool ParseResourceScript(std::string_view text, std::string_view fileName, ResourceSet& into, ScriptError* error);

// The canonical text of a resource set; parsing it gives the same set back.
std::string WriteResourceScript(const ResourceSet& resources);

}  // namespace platform
