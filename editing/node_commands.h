// The two node commands on a selected B-spline: "InsertNodeOnCurve_Command"
// adds a node where the user clicks on the curve, leaving its shape as it
// was; "DeleteNodeOnCurve_Command" removes the node nearest the click.
#pragma once

#include "editing/curve_support_command.h"

class SkInsertNodeOnCurveCmd : public SkCurveSupport {
  DECLARE_DYNCREATE(SkInsertNodeOnCurveCmd)

 public:
  SkInsertNodeOnCurveCmd();

 protected:
  HRESULT EditAt(Point2d world) override;
};

class SkDeleteNodeOnCurveCmd : public SkCurveSupport {
  DECLARE_DYNCREATE(SkDeleteNodeOnCurveCmd)

 public:
  SkDeleteNodeOnCurveCmd();

 protected:
  HRESULT EditAt(Point2d world) override;
};
