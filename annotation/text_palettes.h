// The two justification palettes of the text ribbons: drop-downs of three
// pictures each under buttons 1141 (horizontal) and 1197 (vertical). A
// command owns one pair, with palette ids of its own, and says what a
// choice does to a text.
#pragma once

#include <memory>

#include "host/control/value_set.h"

class SkTxtRibbon;

inline constexpr int kHorizontalJustifyButton = 1141;
inline constexpr int kVerticalJustifyButton = 1197;

class TextPalettes {
 public:
  TextPalettes();
  ~TextPalettes();
  TextPalettes(const TextPalettes&) = delete;
  TextPalettes& operator=(const TextPalettes&) = delete;

  // Both palettes under the main ribbon; false when one cannot be made.
  // Their pictures come from resources.
  bool Create(SkTxtRibbon* mainRibbon, UINT horizontalId, UINT verticalId, HINSTANCE resources);
  // BN_CLICKED of 1141 or 1197: that palette opens under its button.
  void Open(int button);
  // The palette's chosen index, -1 when none.
  int ChosenIndex(bool vertical) const;
  // The value a text takes for the index: 0, 1, 2 across, 0, 4, 8 down.
  static LONG JustificationOf(bool vertical, int index);
  // The button of the palette shows the entry of index (0 to 2).
  void ShowChoice(bool vertical, int index);

 private:
  struct Palette;
  std::unique_ptr<Palette> palettes_[2];
  SkTxtRibbon* ribbon_ = nullptr;  // not owned
};
