// The dispatch part of an automation object: an inner object, aggregated by
// the object, that answers IDispatch and the object's dispatch interface
// from the registered description and calls the object's custom interface.
#pragma once

#include "platform/com/dispatch.h"

// *inner: the non-delegating IUnknown of the new dispatch part (counted),
// for the aggregating object `controlling` to hold; its IDispatch goes to
// `controlling` for IUnknown and calls members on `instance`, the custom
// interface part the registered interface's members belong to. E_INVALIDARG
// for a null controlling object or instance, E_POINTER for a null inner,
// DISP_E_UNKNOWNINTERFACE when no library registered the dispatch interface.
HRESULT CreateExtendedDispatch(IUnknown* controlling, REFIID dispatchInterface, IUnknown* instance, IUnknown** inner);
