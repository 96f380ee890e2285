// The entries, selection and search of the texts a list control holds.
#include "host/control/text_list.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Keeps entries in a vector together with the index of the selected one, which insertions and
// deletions adjust so that it stays on the same entry. Indexes arrive as unsigned message
// parameters, so -1 becomes a huge number and fails Holds like any index past the end. Searching
// compares without case, for the letters A to Z only.
bool EqualWithoutCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

LRESULT TextList::Add(const char* text) { return Insert(entries_.size(), text); }

LRESULT TextList::Insert(WPARAM at, const char* text) {
  const std::size_t place = Holds(at) ? at : entries_.size();
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), Entry{text, 0});
  // With entry 2 selected, inserting at 1 moves the selection to 3, and inserting at 3 leaves it.
  // No selection, -1, is below every place and stays.
  if (selected_ >= static_cast<int>(place)) ++selected_;
  return static_cast<LRESULT>(place);
}

LRESULT TextList::Delete(WPARAM index) {
  if (!Holds(index)) return kNone;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  // Deleting the selected entry leaves none selected, and -1 then fails the next test. With 3
  // selected, deleting 1 gives 2.
  if (selected_ == static_cast<int>(index)) selected_ = -1;
  if (selected_ > static_cast<int>(index)) --selected_;
  return Count();
}

void TextList::Clear() {
  entries_.clear();
  selected_ = -1;
}

LRESULT TextList::CopyText(WPARAM index, LPARAM buffer) const {
  if (!Holds(index) || buffer == 0) return kNone;
  const std::string& text = entries_[index].text;
  std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT TextList::SetData(WPARAM index, LPARAM data) {
  if (!Holds(index)) return kNone;
  entries_[index].data = data;
  return 0;
}

LRESULT TextList::Select(WPARAM index) {
  if (!Holds(index)) {
    selected_ = -1;
    return kNone;
  }
  selected_ = static_cast<int>(index);
  return static_cast<LRESULT>(index);
}

LRESULT TextList::Find(WPARAM start, const char* wanted, bool exact) const {
  const std::size_t count = entries_.size();
  const std::size_t wantedLength = std::strlen(wanted);
  // Searching starts after `start` and reaches it last: with four entries and start 2, the order
  // is 3, 0, 1, 2.
  const std::size_t first = Holds(start) ? start + 1 : 0;
  for (std::size_t step = 0; step < count; ++step) {
    const std::string& text = entries_[(first + step) % count].text;
    const std::string_view compared = exact ? std::string_view(text) : std::string_view(text).substr(0, wantedLength);
    if (EqualWithoutCase(compared, std::string_view(wanted, wantedLength))) return static_cast<LRESULT>((first + step) % count);
  }
  return kNone;
}

const char* ListTextArgument(LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  return text != nullptr ? text : "";
}
