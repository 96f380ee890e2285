// The document's axis of symmetry: the line kept as the named member
// "SymmetricAxis" of the document's root group, read and replaced by the
// symmetry commands.
#pragma once

#include "host/comkit/com_object.h"

// The axis line's COM identity, null when the document has none or the
// member is not a line.
host::ComPtr<IUnknown> FindSymmetryAxis(IUnknown* document);
// Makes line the axis. The old member goes first, since a name is held by
// one member at a time; when the new one cannot be added the old one comes
// back, so a failure keeps the old axis.
HRESULT SetSymmetryAxis(IUnknown* document, IUnknown* line);
