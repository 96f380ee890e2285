// The dimension commands' picture value sets: each a set of pictures that
// drops down under its ribbon button, and the button naming the chosen one.
#pragma once

#include <memory>
#include <span>

#include "host/control/value_set.h"

class ZRibbon;

inline constexpr const char* kDimDisplayTypePictures[] = {"IDB_NOMIN", "IDB_TOLER", "IDB_CLSFT", "IDB_LIMIT",
                                                          "IDB_BASIC", "IDB_REFER", "IDB_INSPC"};
inline constexpr int kDimDisplayTypeColumns = 3;

// The pictures of the frame's look, in `columns` columns, as child `id` of
// the section; E_FAIL when a window cannot be made.
HRESULT CreateDimValueSet(ZRibbon* section, int id, std::span<const char* const> pictures, int columns,
                          std::unique_ptr<ZPelnValueSet>* valueSet, std::unique_ptr<ZValueSetDropdown>* dropdown);
// The button shows the picture's name without the frame's suffix; nothing
// for an index outside the pictures.
void SetDimValueButtonText(HWND button, std::span<const char* const> pictures, int index);
