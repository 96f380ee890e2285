// Moving dimension parameters between the host and the parameter sheet: the
// document's current dimension style read and written whole, and the
// selected dimensions gathered into one record and written back field by
// field, all driven by the one field table of the record.
#pragma once

#include "annotation/dim_flag_set.h"
#include "annotation/dim_style_record.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/unknown.h"

// False, the record unchanged, when any step fails. A document without a
// current dimension style is given one named "ANSI".
bool ReadCurrentDimStyle(DimStyleRecord& record, IUnknown* document);
// A style holding the record takes the current style's name and place;
// failures are not reported.
void WriteCurrentDimStyle(const DimStyleRecord& record, IUnknown* document);
// The record and flags start zero-filled (the caller's). Elements that are
// not dimensions are passed over; the first failing call is answered, the
// record then left as it was. S_FALSE at the end of the selection.
HRESULT GatherFromSelection(DimStyleRecord& record, IZSelectSet* selectSet, DimFlagSet& flags);
// Writes each changed field to every selected dimension; the first failing
// call ends it and is answered, dimensions already written keeping theirs.
HRESULT ApplyToSelection(const DimStyleRecord& record, IZSelectSet* selectSet, const DimFlagSet& flags);
