// The unit edits of a setup page: the page's template makes their windows
// and the page's own edit objects take them over, so that values are shown
// and read in the user's units and Return reports them to the page.
#pragma once

#include <array>

#include "host/control/unit_edit.h"

template <std::size_t N>
class PageUnitEdits {
 public:
  explicit PageUnitEdits(std::array<int, N> ids) : ids_(ids) {}

  void Attach(HWND page) {
    for (std::size_t i = 0; i < N; ++i) edits_[i].SubclassWindow(::GetDlgItem(page, ids_[i]));
  }
  // The edit of that control id, or null when the page has none.
  ZUnitEdit* Find(int id) {
    for (std::size_t i = 0; i < N; ++i) {
      if (ids_[i] == id && edits_[i].m_hWnd != nullptr) return &edits_[i];
    }
    return nullptr;
  }

 private:
  std::array<int, N> ids_;
  std::array<ZDistanceEdit, N> edits_;
};
