// What the properties pages do alike with their template's fields: unit
// edits given their objects, the first selected element, fields made
// read-only, refusals told, and the active sheet's name shown.
#pragma once

#include <map>
#include <memory>
#include <span>

#include "host/control/unit_edit.h"
#include "host/zengine/iz_select_set.h"
#include "platform/mfc/dialog.h"

using UnitEdits = std::map<int, std::unique_ptr<ZUnitEdit>>;

// The unit edits among ids that the page's template has, each given the
// object of the class the template names; fields the page lacks are left out.
UnitEdits AttachUnitEdits(const CDialog& page, std::span<const int> ids);
// The first selected element's interface iid (counted), or null.
IUnknown* FirstSelectedAs(IZSelectSet* selection, const IID& iid);
void MakeFieldsReadOnly(const CDialog& page, std::span<const int> ids);
// Where child is, in parent's client coordinates.
RECT ClientPlaceOf(HWND parent, HWND child);
// Tells the user that the element did not take what the page wrote.
void ReportRefusedValue(const CDialog& page);
// Field 1441 holds the name of the active sheet; empty while the document
// has none.
void ShowActiveSheetName(const CDialog& page);
