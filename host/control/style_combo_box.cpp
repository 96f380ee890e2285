// The line-style combo box over the standard dash styles.
#include "host/control/style_combo_box.h"

#include <algorithm>

// Offers the standard dash styles by name and converts between the selected entry and a style
// record, relying on the list having the same order as StandardDashStyles(). Both conversions fill
// the list first.
DEFINE_RUNTIME_CLASS(ZStyleComboBox, ZListedComboBox, nullptr)

void ZStyleComboBox::FillList() {
  for (int i = 0; StandardDashStyleName(i) != nullptr; ++i) AddEntry(StandardDashStyleName(i));
}

void ZStyleComboBox::GetDashStyle(tagDashStyleStr* style) {
  if (style == nullptr) return;
  EnsureListed();
  const int index = Selected();
  const auto styles = StandardDashStyles();
  *style = index >= 0 && static_cast<std::size_t>(index) < styles.size() ? styles[static_cast<std::size_t>(index)]
                                                                         : tagDashStyleStr{};
}

void ZStyleComboBox::SetDashStyle(int type, int count, const double* lengths) {
  EnsureListed();
  tagDashStyleStr style{type, count, {}};
  // Null lengths copy nothing and a count of 9 copies six, while the record keeps count as given.
  const int read = lengths != nullptr ? std::clamp(count, 0, 6) : 0;
  std::copy(lengths, lengths + read, style.lengths);
  Select(FindStandardDashStyle(style));
}
