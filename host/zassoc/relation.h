// Creation of an association relation: outputs that a named recompute
// routine of the host rebuilds from inputs whenever an input changes.
#pragma once

#include "platform/com/unknown.h"

// `format` lists the arguments that follow it (see relation_format.h), e.g.
// "%>r%#<r%#ul%#c%n" or "%<r%>r%n". A relation needs at least one output;
// `options` must be 0. `relation` (may be null) receives a counted handle.
// The relation runs at the next recompute.
HRESULT CreateAssocRelation(IUnknown** relation, int options, IUnknown* valueOwner, const GUID* semanticId,
                            const char* routine, const char* format, ...);

struct IEnumUnknown;
// The live relations that write the object, in creation order (each answers
// IZRelationArguments). E_POINTER for a null argument.
HRESULT EnumAssocRelations(IUnknown* object, IEnumUnknown** relations);
