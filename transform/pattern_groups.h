// The group routines of the pattern commands: a group made inside a group,
// the selection moved into a new group, and a group's members copied with an
// offset into a new group beside it.
#pragma once

#include "host/zengine/iz_group.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/variant.h"

// A new group of the class, filed in the owner's document and taken in by the
// owner; *object counted (null: not handed out). A group that cannot be made
// is reported to the fatal-error reporter.
HRESULT CreateSubGroup(const CLSID& groupClass, IZGroup* owner, IUnknown** object);
// A new group in owner that takes the selected elements from their groups;
// the select set is emptied. E_FAIL for a null owner or select set.
HRESULT GroupSelection(const CLSID& groupClass, IZGroup* owner, IZSelectSet* selectSet, IUnknown** group);
// A new group in owner holding each member of source moved by (dx, dy) (VT_R8).
HRESULT CopyGroupTransformed(const CLSID& groupClass, IZGroup* owner, IUnknown* source, const VARIANT& dx,
                             const VARIANT& dy, IUnknown** group);
