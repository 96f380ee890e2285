// Constructors of the element display lists: the colour each takes from
// the colour preferences and the stored value it answers the host.
#include "framework/display/display_elements.h"

#include "framework/preferences/color_prefs.h"

IMPLEMENT_DYNAMIC(ZDisplayElement, ZDisplayElementBase)
IMPLEMENT_DYNAMIC(ZHiliteElement, ZDisplayElementBase)
IMPLEMENT_DYNAMIC(ZSelectedElement, ZDisplayElementBase)

namespace {

constexpr LONG kElementStoredValue = 0x1000;

}  // namespace

void SetListColourFromPrefs(ZDisplayBaseList& list, ColorKind which) {
  SkColorPrefs prefs;
  COLORREF colour = 0;
  if (SUCCEEDED(prefs.GetColor(which, &colour))) list.SetListColour(1, colour);
}

ZDisplayElement::ZDisplayElement() { SetStoredValue(1, 0); }

ZHiliteElement::ZHiliteElement() {
  SetListColourFromPrefs(*this, kHighlightColor);
  SetStoredValue(1, kElementStoredValue);
}

ZSelectedElement::ZSelectedElement() {
  SetListColourFromPrefs(*this, kSelectedColor);
  SetStoredValue(1, kElementStoredValue);
}
