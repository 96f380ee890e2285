// System string allocation and the Unicode conversions. Kept apart from the
// VARIANT code because every host string passes through here alone.
#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using ByteLength = std::uint32_t;
constexpr std::size_t kPrefix = sizeof(ByteLength);

// A BSTR points kPrefix bytes into its block, so this address both holds the length and is the one
// free needs. The string must not be null and must come from AllocateBytes.
ByteLength* PrefixOf(BSTR string) { return reinterpret_cast<ByteLength*>(reinterpret_cast<char*>(string) - kPrefix); }

// The one allocation path: prefix, bytes, and a terminating 0 OLECHAR (plus
// one byte for an odd length, so the terminator stays aligned).
BSTR AllocateBytes(const void* source, std::size_t byteLength) {
  // The bound leaves 8 bytes for at most 7 of overhead (prefix 4, padding 1, terminator 2), so
  // neither the block size nor the stored length can overflow 32 bits.
  if (byteLength > std::numeric_limits<ByteLength>::max() - kPrefix - 2 * sizeof(OLECHAR)) return nullptr;
  // For 3 bytes, padded is 4 and the block 4 + 4 + 2 = 10 bytes; the last memset clears 3 bytes,
  // the padding and the terminator. The prefix still stores 3.
  const std::size_t padded = byteLength + (byteLength & 1);
  char* block = static_cast<char*>(std::malloc(kPrefix + padded + sizeof(OLECHAR)));
  if (block == nullptr) return nullptr;
  const ByteLength stored = static_cast<ByteLength>(byteLength);
  std::memcpy(block, &stored, kPrefix);
  char* text = block + kPrefix;
  if (source != nullptr) {
    std::memcpy(text, source, byteLength);
  } else {
    std::memset(text, 0, byteLength);
  }
  std::memset(text + byteLength, 0, padded - byteLength + sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(text);
}

BSTR AllocateCharacters(const OLECHAR* text, std::size_t length) {
  // Tested before multiplying, so the product cannot wrap where size_t has 32 bits.
  if (length > std::numeric_limits<ByteLength>::max() / sizeof(OLECHAR)) return nullptr;
  return AllocateBytes(text, length * sizeof(OLECHAR));
}

std::size_t CharacterCount(const OLECHAR* text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

constexpr char32_t kReplacement = 0xFFFD;

// Takes the shortest form for the range: U+20AC becomes E2 82 AC. Surrogates are not checked here;
// Utf16ToUtf8 replaces unpaired ones beforehand.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200, give
    // DE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; overlong forms,
// surrogates and truncated sequences decode as one replacement character.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  // The lead byte is consumed whatever follows, so the loop in Utf8ToUtf16 moves on even through
  // malformed text.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // Sequence length by lead byte: continuation bytes, payload bits, smallest
  // code point that needs this length.
  struct Form {
    unsigned char mask, pattern;
    int continuation;
    char32_t minimum;
  };
  // The patterns exclude each other, so at most one form matches. Stray continuation bytes (80 to
  // BF) and leads from F8 up match none and become a replacement.
  static constexpr Form kForms[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
  const Form* form = nullptr;
  for (const Form& candidate : kForms) {
    if ((lead & candidate.mask) == candidate.pattern) form = &candidate;
  }
  if (form == nullptr) return kReplacement;
  const int continuation = form->continuation;
  const char32_t minimum = form->minimum;
  // The inverted mask leaves the payload bits of the lead: E2 with mask F0 gives 2.
  char32_t c = lead & static_cast<unsigned char>(~form->mask);
  for (int k = 0; k < continuation; ++k) {
    // The byte that breaks the sequence is not consumed and decoding resumes with it: E2 41 gives
    // one replacement and then "A".
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
  // reach.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) { return text != nullptr ? AllocateCharacters(text, CharacterCount(text)) : nullptr; }

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) { return AllocateCharacters(text, length); }

BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength) { return AllocateBytes(bytes, byteLength); }

INT SysReAllocString(BSTR* string, const OLECHAR* text) {
  if (string == nullptr || text == nullptr) return FALSE;
  return SysReAllocStringLen(string, text, static_cast<UINT>(CharacterCount(text)));
}

INT SysReAllocStringLen(BSTR* string, const OLECHAR* text, UINT length) {
  if (string == nullptr) return FALSE;
  // Copy before freeing: text may point into the old string.
  BSTR replacement = AllocateCharacters(text, length);
  if (replacement == nullptr) return FALSE;
  SysFreeString(*string);
  *string = replacement;
  return TRUE;
}

void SysFreeString(BSTR string) {
  if (string != nullptr) std::free(PrefixOf(string));
}

UINT SysStringByteLen(BSTR string) {
  if (string == nullptr) return 0;
  ByteLength length;
  // Copying the bytes avoids reading the character storage through a pointer of another type.
  std::memcpy(&length, PrefixOf(string), kPrefix);
  return length;
}

// The division drops an odd last byte: 5 bytes count as 2 characters.
UINT SysStringLen(BSTR string) { return SysStringByteLen(string) / sizeof(OLECHAR); }

namespace platform {

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for the whole result, since no sequence gives more UTF-16 units than it has bytes.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf16(out, DecodeUtf8(text, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // Only a lower bound: text beyond ASCII takes more bytes than units, and the string grows as
  // needed.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Reverses AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
      // of i then skips the low half, which would otherwise be read as unpaired.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

BSTR BstrFromUtf8(std::string_view text) {
  const std::u16string wide = Utf8ToUtf16(text);
  // The length is passed along, so embedded zeros survive and empty text gives an allocated empty
  // string, not null.
  return AllocateCharacters(wide.data(), wide.size());
}

std::string BstrToUtf8(BSTR string) { return Utf16ToUtf8(std::u16string_view(string, SysStringLen(string))); }

}  // namespace platform
