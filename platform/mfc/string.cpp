// CString's members: bounds-checked access, searching and editing, trimming
// and case, printf-style formatting, and loading from the resources.
#include "platform/mfc/string.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/mfc/index_check.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/resources.h"

namespace {

// Implements the string's operations on one std::string, text_, translating int positions and
// nullable C strings into what std::string accepts. OrEmpty turns null into an empty string, and
// Clamp forces positions and counts into range, so the slicing and editing members cannot make
// std::string throw for a bad position. GetAt and SetAt check the index instead of clamping it.
// GetBuffer and ReleaseBuffer work as a pair around direct writing by the caller.
constexpr const char* kName = "CString";

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

int Sign(int value) { return (value > 0) - (value < 0); }

// The cast matters because char may be signed: a UTF-8 byte above 127 would reach isspace as a
// negative value, which is undefined.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

char FoldCase(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The negative case is tested first, since the cast would turn -1 into a huge size. With size 5,
// the values -1, 3 and 9 become 0, 3 and 5.
std::size_t Clamp(int value, std::size_t size) {
  return value < 0 ? 0 : std::min(static_cast<std::size_t>(value), size);
}

}  // namespace

char CString::GetAt(int index) const { return text_[platform::CheckedIndex(kName, index, text_.size())]; }

void CString::SetAt(int index, char c) { text_[platform::CheckedIndex(kName, index, text_.size())] = c; }

CString& CString::operator+=(const CString& other) {
  text_ += other.text_;
  return *this;
}

CString& CString::operator+=(const char* other) {
  text_ += OrEmpty(other);
  return *this;
}

CString& CString::operator+=(char c) {
  text_ += c;
  return *this;
}

CString operator+(const CString& left, const CString& right) { return CString(left.text_ + right.text_); }

CString operator+(const CString& left, const char* right) { return CString(left.text_ + OrEmpty(right)); }

CString operator+(const char* left, const CString& right) { return CString(OrEmpty(left) + right.text_); }

CString operator+(const CString& left, char right) { return CString(left.text_ + right); }

// The comparison ends at the first null byte, even if text_ goes on after it.
int CString::Compare(const char* other) const { return Sign(std::strcmp(text_.c_str(), OrEmpty(other))); }

int CString::CompareNoCase(const char* other) const {
  const std::string_view right = OrEmpty(other);
  const auto [mine, theirs] = std::mismatch(text_.begin(), text_.end(), right.begin(), right.end(),
                                            [](char a, char b) { return FoldCase(a) == FoldCase(b); });
  // One string ran out first: equal if both did, otherwise the shorter sorts first, so "ab"
  // against "ABC" gives -1.
  if (mine == text_.end()) return theirs == right.end() ? 0 : -1;
  if (theirs == right.end()) return 1;
  // Compared as unsigned, so bytes above 127 sort after ASCII whether or not char is signed.
  return static_cast<unsigned char>(FoldCase(*mine)) < static_cast<unsigned char>(FoldCase(*theirs)) ? -1 : 1;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const std::size_t start = Clamp(first, text_.size());
  // The count is limited to what remains after start: Mid(2, 10) of "hello" starts at 2, has 3
  // left and gives "llo".
  return CString(text_.substr(start, Clamp(count, text_.size() - start)));
}

CString CString::Left(int count) const { return CString(text_.substr(0, Clamp(count, text_.size()))); }

CString CString::Right(int count) const {
  const std::size_t length = Clamp(count, text_.size());
  return CString(text_.substr(text_.size() - length));
}

int CString::Find(char c, int start) const {
  // A start equal to the length is allowed; an empty sub is then found there, while a character is
  // not.
  if (start < 0 || static_cast<std::size_t>(start) > text_.size()) return -1;
  const std::size_t found = text_.find(c, static_cast<std::size_t>(start));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Find(const char* sub, int start) const {
  if (start < 0 || static_cast<std::size_t>(start) > text_.size()) return -1;
  const std::size_t found = text_.find(OrEmpty(sub), static_cast<std::size_t>(start));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(char c) const {
  const std::size_t found = text_.rfind(c);
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Replace(char from, char to) {
  const auto count = std::count(text_.begin(), text_.end(), from);
  std::replace(text_.begin(), text_.end(), from, to);
  return static_cast<int>(count);
}

int CString::Replace(const char* from, const char* to) {
  const std::string_view pattern = OrEmpty(from);
  // An empty pattern would match at every position without moving start forward, and the loop
  // would not end.
  if (pattern.empty()) return 0;
  const std::string_view replacement = OrEmpty(to);
  std::string result;
  int count = 0;
  std::size_t start = 0;
  // The search resumes after each match, so matches do not overlap and inserted text is not
  // searched again. Replacing "aa" by "b" in "aaaaa" matches at 0 and 2, then copies the last "a":
  // "bba", count 2.
  for (std::size_t found; (found = text_.find(pattern, start)) != std::string::npos; start = found + pattern.size()) {
    result.append(text_, start, found - start).append(replacement);
    ++count;
  }
  result.append(text_, start);
  // The string changes only now, so from and to may point into it during the loop.
  text_ = std::move(result);
  return count;
}

int CString::Remove(char c) { return static_cast<int>(std::erase(text_, c)); }

int CString::Insert(int index, char c) { return Insert(index, std::string(1, c).c_str()); }

int CString::Insert(int index, const char* text) {
  text_.insert(Clamp(index, text_.size()), OrEmpty(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  const std::size_t start = Clamp(index, text_.size());
  // Delete(3, 10) on "hello" removes the 2 bytes left after position 3; a start at or past the end
  // removes nothing.
  text_.erase(start, Clamp(count, text_.size() - start));
  return GetLength();
}

CString& CString::TrimLeft() {
  text_.erase(text_.begin(), std::find_if_not(text_.begin(), text_.end(), IsSpace));
  return *this;
}

CString& CString::TrimRight() {
  // The reverse search stops at the last byte that is not a space, and base() is the position just
  // after it. If all are spaces, base() is the beginning and everything goes.
  text_.erase(std::find_if_not(text_.rbegin(), text_.rend(), IsSpace).base(), text_.end());
  return *this;
}

CString& CString::TrimLeft(char c) {
  // If the string holds nothing but c, the search returns npos, which erase takes as a count
  // reaching to the end, leaving it empty.
  text_.erase(0, text_.find_first_not_of(c));
  return *this;
}

CString& CString::TrimRight(char c) {
  const std::size_t last = text_.find_last_not_of(c);
  // The npos case needs its own branch: a string made up only of c is cut at 0.
  text_.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

CString& CString::MakeUpper() {
  for (char& c : text_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : text_) c = FoldCase(c);
  return *this;
}

void CString::Format(const char* format, ...) {
  // Formats into a buffer of its own first: an argument may be this string.
  std::vector<char> buffer;
  if (format != nullptr) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // Measuring uses up an argument list, so it works on a copy and the original is left for the
    // real formatting.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length >= 0) {
      // One byte more for the terminator that vsnprintf writes; the final assignment leaves it out
      // again.
      buffer.resize(static_cast<std::size_t>(length) + 1);
      std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    }
    va_end(arguments);
  }
  // The buffer is empty only after a null format or a formatting error, and both leave an empty
  // string.
  text_ = buffer.empty() ? std::string() : std::string(buffer.data(), buffer.size() - 1);
}

BOOL CString::LoadString(UINT id) {
  const std::string* found = platform::FindString(AfxGetResourceHandle(), id);
  text_ = found != nullptr ? *found : std::string();
  return found != nullptr ? TRUE : FALSE;
}

// Grows the string but does not shrink it. Until ReleaseBuffer, GetLength counts the added zero
// bytes too: after GetBuffer(10) on an empty string it is 10, and writing "abc" then calling
// ReleaseBuffer() brings it to 3.
char* CString::GetBuffer(int minLength) {
  if (minLength > 0 && static_cast<std::size_t>(minLength) > text_.size()) {
    text_.resize(static_cast<std::size_t>(minLength));
  }
  return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
  // A given length is clamped to the current size, so this can shorten the string but not extend
  // it.
  const std::size_t length = newLength < 0 ? std::strlen(text_.c_str()) : Clamp(newLength, text_.size());
  text_.resize(length);
}

char* CString::GetBufferSetLength(int length) {
  // Sets the length exactly, cutting longer text and padding shorter text with zero bytes; a
  // negative length counts as 0.
  text_.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text_.data();
}
