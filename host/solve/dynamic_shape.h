// An element's geometry as a short vector of numbers, which the relation
// solves vary (the dynamic element, or any element of a document's
// relationships): a line by its ends, a circle or circular arc by
// centre, radius and angles, an ellipse by centre, radii and rotation, any
// other element by its key points.
#pragma once

#include <span>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_key_points.h"
#include "host/elements/iz_line2d.h"

namespace host {

class DynamicShape {
 public:
  // Empty (no parameters) for an object the solver cannot vary.
  static DynamicShape Of(IUnknown* element);

  std::vector<double> Read() const;
  // A failure leaves the element as the last write that succeeded made it.
  HRESULT Write(std::span<const double> parameters) const;
  bool empty() const { return kind_ == Kind::kNone; }

 private:
  enum class Kind { kNone, kLine, kCircle, kArc, kEllipse, kKeyPoints };
  Kind kind_ = Kind::kNone;
  ComPtr<IZLine2d> line_;
  ComPtr<IZCircle2d> circle_;
  ComPtr<IZArc2d> arc_;
  ComPtr<IZEllipse2d> ellipse_;
  ComPtr<IZKeyPoints> keyPoints_;
  std::vector<LONG> movableKeyPoints_;
};

}  // namespace host
