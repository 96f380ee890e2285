// ZDisplayElementBase: the display list of whole host elements, each drawing
// itself through the list's graphic context; the base of the element,
// highlight, selection and rubber-band lists.
#pragma once

#include "framework/display/display_base_list.h"
#include "framework/display/drawn_area.h"
#include "framework/display/element_node_list.h"

class ZDisplayElementBase : public ZDisplayBaseList {
  DECLARE_DYNAMIC(ZDisplayElementBase)

 public:
  ZDisplayElementBase();
  ~ZDisplayElementBase() override;

  // Appends the element (no test for duplicates); with redraw its range is redrawn.
  virtual HRESULT AddElement(IUnknown* element, int redraw);
  // Appends the element and keeps its range for RedrawHeld, so that a
  // selection of thousands costs one redraw of their merged area.
  HRESULT AddElementHeld(IUnknown* element);
  // AddElementHeld for a caller that asked the element for the interface already.
  HRESULT AddGraphicHeld(IZGraphicObject* graphic);
  // Redraws the merged area of the elements added held since the last call.
  HRESULT RedrawHeld();
  // Takes out the first occurrence of the element, by COM identity.
  virtual HRESULT RemoveElement(IUnknown* element, int redraw);
  // With redraw the union of the removed elements' ranges is redrawn once.
  virtual HRESULT RemoveAllElements(int redraw);
  // Redraws the union of the elements' ranges, as after the elements changed.
  HRESULT RedrawElements();

  HRESULT Draw(IUnknown* view, LONG transformId) override;
  HRESULT DetachAll() override;

  int elementCount() const { return elements_.count(); }

 protected:
  HRESULT Redraw(const DrawnArea& area);

 private:
  // The graphic interface appended with a reference of the list's own;
  // E_NOINTERFACE for null.
  HRESULT Append(IZGraphicObject* graphic);

  ElementNodeList elements_;
  DrawnArea held_;
};
