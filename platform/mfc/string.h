// CString: the class library's narrow (UTF-8) string, on std::string, with
// the members the system's code uses. Positions and lengths count bytes.
// Reading or writing outside the string throws std::out_of_range.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : text_(text != nullptr ? text : "") {}  // implicit, as callers expect
  CString(std::string text) : text_(std::move(text)) {}               // implicit, as callers expect
  explicit CString(char c, int count = 1) : text_(count > 0 ? static_cast<std::size_t>(count) : 0, c) {}

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  char GetAt(int index) const;
  void SetAt(int index, char c);
  char operator[](int index) const { return GetAt(index); }
  operator const char*() const { return text_.c_str(); }  // implicit, as callers expect
  const std::string& str() const { return text_; }

  CString& operator+=(const CString& other);
  CString& operator+=(const char* other);
  CString& operator+=(char c);
  friend CString operator+(const CString& left, const CString& right);
  friend CString operator+(const CString& left, const char* right);
  friend CString operator+(const char* left, const CString& right);
  friend CString operator+(const CString& left, char right);

  friend bool operator==(const CString& left, const CString& right) { return left.text_ == right.text_; }
  friend bool operator==(const CString& left, const char* right) { return left.text_ == (right != nullptr ? right : ""); }
  friend std::strong_ordering operator<=>(const CString& left, const CString& right) { return left.text_ <=> right.text_; }
  friend std::strong_ordering operator<=>(const CString& left, const char* right) {
    return left.text_ <=> std::string_view(right != nullptr ? right : "");
  }

  // <0, 0 or >0 as in strcmp; CompareNoCase folds ASCII letters only.
  int Compare(const char* other) const;
  int CompareNoCase(const char* other) const;

  // Out-of-range starts and counts are clamped to the string.
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;

  // Positions, -1 when not found.
  int Find(char c, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char c) const;

  // Answer how many occurrences were replaced or removed.
  int Replace(char from, char to);
  int Replace(const char* from, const char* to);
  int Remove(char c);
  // Answer the new length; an index past the end appends.
  int Insert(int index, char c);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);

  CString& TrimLeft();
  CString& TrimRight();
  CString& TrimLeft(char c);
  CString& TrimRight(char c);
  CString& MakeUpper();
  CString& MakeLower();

  // printf-style formatting of any length.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // String id from the current resource handle; FALSE (string empty) when
  // it holds no such string.
  BOOL LoadString(UINT id);

  // A writable buffer of at least minLength characters plus the terminator,
  // valid until the next change of the string; ReleaseBuffer ends the
  // writing, cutting at newLength or, for -1, at the first terminator.
  char* GetBuffer(int minLength = 0);
  void ReleaseBuffer(int newLength = -1);
  char* GetBufferSetLength(int length);

 private:
  std::string text_;
};
