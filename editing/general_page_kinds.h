// The general properties page's table: for each template the element
// interface it asks for and its value fields, each read with one getter and
// written (when it has a setter) with one setter, in the table's order.
#pragma once

#include <span>

#include "platform/com/unknown.h"

struct GeneralPageValue {
  int x;  // control id
  int y;  // the pair's second control, 0 for a single value
  HRESULT (*get)(IUnknown* element, double* x, double* y);
  HRESULT (*set)(IUnknown* element, double x, double y);  // null: read-only
};

struct GeneralPageKind {
  unsigned templateId;
  IID iid;
  std::span<const GeneralPageValue> values;
};

// Null for a template without values of an element kind (the group's).
const GeneralPageKind* FindGeneralPageKind(unsigned templateId);

// Lengths, radii and sizes: zero or less is refused.
bool IsPositiveOnlyField(int id);
