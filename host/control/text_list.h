// The list of texts that combo boxes and list boxes hold: entries with a
// value of the caller's each, at most one selected, found by prefix or
// whole text without case, as the user's typing in such a list finds them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/types.h"

class TextList {
 public:
  static constexpr LRESULT kNone = -1;

  // Appends, or inserts before `at` (past the end appends); answers the index.
  LRESULT Add(const char* text);
  LRESULT Insert(WPARAM at, const char* text);
  // Answers the remaining count, or kNone for an index outside the list.
  LRESULT Delete(WPARAM index);
  void Clear();

  LRESULT Count() const { return static_cast<LRESULT>(entries_.size()); }
  bool Holds(WPARAM index) const { return index < entries_.size(); }
  const std::string& Text(WPARAM index) const { return entries_[index].text; }
  // Copies the whole text to `buffer`, which must hold it, as the lists' callers
  // size it from the text's length first.
  LRESULT CopyText(WPARAM index, LPARAM buffer) const;
  LRESULT Data(WPARAM index) const { return Holds(index) ? entries_[index].data : kNone; }
  LRESULT SetData(WPARAM index, LPARAM data);

  int Selected() const { return selected_; }
  // Selects `index`, or nothing for an index outside the list (then kNone).
  LRESULT Select(WPARAM index);
  void SelectNothing() { selected_ = -1; }

  // The first entry after `start` (-1: from the first) that the text begins
  // (`exact`: is), wrapping round; kNone when none is.
  LRESULT Find(WPARAM start, const char* wanted, bool exact) const;

 private:
  struct Entry {
    std::string text;
    LPARAM data = 0;
  };
  std::vector<Entry> entries_;
  int selected_ = -1;
};

// The text a list message's lParam points at ("" for none).
const char* ListTextArgument(LPARAM lParam);
