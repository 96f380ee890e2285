// One field of a save-file record, kept compact (16 bytes) so that a large
// file's records cost little more than its text: the token points into the
// text it came from instead of holding a string of its own, and a
// reference keeps its record number where a number keeps its value.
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

// The longest field a token holds; the lexer refuses longer ones.
inline constexpr uint32_t kLongestSatField = (uint32_t{1} << 28) - 1;

struct SatToken {
  uint32_t offset = 0;      // where the token's text starts in its text
  uint32_t length : 28 = 0;  // and how long it is
  SatTokenKind kind : 3 = SatTokenKind::kWord;
  // The number was changed after the restore: it is written from its value,
  // no longer from its text.
  bool edited : 1 = false;
  // A kNumber's value, or the record a kReference names (-1 for none),
  // which a double holds exactly.
  double value = -1.0;

  int32_t reference() const { return static_cast<int32_t>(value); }
};
