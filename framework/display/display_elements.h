// The three element display lists that differ only in their colour and
// stored value: elements in their own symbology, in the highlight colour,
// and in the selection colour.
#pragma once

#include "framework/display/display_element_base.h"
#include "framework/preferences/color_prefs.h"

class ZDisplayElement : public ZDisplayElementBase {
  DECLARE_DYNAMIC(ZDisplayElement)

 public:
  ZDisplayElement();
};

class ZHiliteElement : public ZDisplayElementBase {
  DECLARE_DYNAMIC(ZHiliteElement)

 public:
  ZHiliteElement();
};

class ZSelectedElement : public ZDisplayElementBase {
  DECLARE_DYNAMIC(ZSelectedElement)

 public:
  ZSelectedElement();
};

// Gives the list the colour preference; a failed read leaves the list
// without a colour.
void SetListColourFromPrefs(ZDisplayBaseList& list, ColorKind which);
