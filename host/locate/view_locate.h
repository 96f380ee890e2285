// A view's locate, as the application installs it among the view services:
// the elements of the shown document at a point or in a fence.
#pragma once

#include "host/zengine/locate_records.h"

namespace host {

class View;

HRESULT LocateInView(View& view, const LocateCriteria* criteria, IUnknown* result);

}  // namespace host
