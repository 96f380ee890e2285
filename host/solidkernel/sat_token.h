// One field of a save-file record, kept compact (24 bytes) so that a large
// file's records cost little more than its text: the token points into the
// text it came from instead of holding a string of its own.
#pragma once

#include <cstdint>

enum class SatTokenKind : uint8_t {
  kReference,   // $N: another record by number, $-1 for none
  kNumber,      // an integer or a real
  kWord,        // an identifier: forward, I, F, no_rotate ...
  kString,      // @N text: a counted string
  kOpenBrace,   // { opens a subtype block
  kCloseBrace,  // } closes it
  kRecordEnd,   // # ends a record; never kept in a record's fields
};

struct SatToken {
  SatTokenKind kind = SatTokenKind::kWord;
  // The number was changed after the restore: it is written from its value,
  // no longer from its text.
  bool edited = false;
  int32_t reference = -1;  // the record a kReference names
  uint32_t offset = 0;     // where the token's text starts in its text
  uint32_t length = 0;     // and how long it is
  double number = 0.0;     // the value of a kNumber
};
