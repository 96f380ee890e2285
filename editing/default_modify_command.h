// SkModDefaultCmd: the modify command of a selection that has no command of
// its own (mixed kinds, dimensions ...). It offers only the style ribbon,
// whose choices the modify base applies to every selected element, and no
// style ribbon at all while a dimension is selected.
#pragma once

#include "editing/geom_modify.h"

// On the geometry base for its row's ribbons and life; it reads no values.
class SkModDefaultCmd : public SkGeomModify {
  DECLARE_DYNCREATE(SkModDefaultCmd)

 public:
  SkModDefaultCmd();
  ~SkModDefaultCmd() override = default;

  HRESULT LoadFromSelection() override;
  HRESULT Reset() override;

 private:
  // Set by a load that found a dimension in the selection.
  int holdsDimension_ = 0;
};
