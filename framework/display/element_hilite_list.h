// SkElementHiliteList: elements, or pieces of them, in the highlight colour,
// each drawn by the element's own trim or extend service with the value
// kept beside it; the trim and extend commands show what will go or come.
#pragma once

#include "framework/display/display_base_list.h"
#include "framework/display/element_node_list.h"

// How the elements draw their pieces.
inline constexpr int kHiliteTrimPiece = 0;
inline constexpr int kHiliteExtendPiece = 1;

class SkElementHiliteList : public ZDisplayBaseList {
  DECLARE_DYNAMIC(SkElementHiliteList)

 public:
  SkElementHiliteList();
  ~SkElementHiliteList() override;

  int SetDrawMode(int mode);
  // Appends the element with the value its piece is drawn with, and redraws its range.
  HRESULT AddElement(IUnknown* element, int value);
  // Empties the list and redraws the union of the elements' ranges once.
  HRESULT RemoveAll();
  HRESULT Draw(IUnknown* view, LONG transformId) override;

  int elementCount() const { return elements_.count(); }

 private:
  ElementNodeList elements_;
  int drawMode_ = kHiliteTrimPiece;
};
