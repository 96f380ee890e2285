// ZRubberBandBase and ZRubberBand: element lists that show, between
// BeginDynamics and EndDynamics, the elements the association engine
// reports as changing while a drag moves them.
#pragma once

#include <cstdint>

#include "framework/display/display_element_base.h"

class ZRubberBandBase : public ZDisplayElementBase {
  DECLARE_DYNAMIC(ZRubberBandBase)

 public:
  // Opens a dynamics bracket (they nest) and an association batch.
  virtual HRESULT BeginDynamics(IUnknown* view, int allViews);
  // Closes the innermost bracket and erases what the band showed.
  virtual HRESULT EndDynamics();

  HRESULT BeginDraw(IUnknown* view, LONG transformId, int mode, GraphicContext* context) override;
  HRESULT BeginDynamicsReport(LONG first, IUnknown* objects, LONG last) override;
  HRESULT ShowChangedObjects(LONG first, IZEnumDynamicsChanges* changes, LONG last) override;

  int dynamicsDepth() const { return dynamicsCount_; }

 private:
  std::uint16_t dynamicsCount_ = 0;
};

class ZRubberBand : public ZRubberBandBase {
  DECLARE_DYNAMIC(ZRubberBand)

 public:
  ZRubberBand();
};
