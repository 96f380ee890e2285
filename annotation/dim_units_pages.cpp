// The units pages' controls, and the units number shown again whenever a
// units page comes to the front.
#include "annotation/dim_units_pages.h"

#include "annotation/dim_combo_items.h"

// Describes the primary and secondary units pages as control tables and refreshes the values they
// share when a page is shown. Both pages edit the same units number, triplet 27, in boxes of their
// own; the record holds the value, and the page coming to the front copies it back into its box.
IMPLEMENT_DYNCREATE(CDimParPriU, DimParPage)
IMPLEMENT_DYNCREATE(CDimParSecU, DimParPage)

namespace {

using enum DimExchange;

// Three buttons stand for the one field PrimaryMode. The first, 1517, is also the id of the table
// row, so exchanging that id handles the whole group.
constexpr int kPrimaryModeButtons[] = {1517, 1518, 1165};
constexpr int kUnitsNumberPrimary = 1514;
constexpr int kUnitsNumberSecondary = 1222;

// clang-format off
const DimControl kPrimaryUnits[] = {
    {1509, kCodeCombo, DimField::kLinearFormat, 23, 23, &dim_codes::kFormat, dim_items::kFormat, {}, DimFill::kIfApplicable},
    {1511, kShortText, DimField::kPrimaryText1, 24, 24},
    {1512, kShortText, DimField::kPrimaryText2, 25, 25},
    {1513, kPrecisionCombo, DimField::kLinearPrecision1, 26, 26, nullptr, dim_items::kPrecision1, dim_items::kPrecision2, DimFill::kIfUniform},
    {kUnitsNumberPrimary, kByteNumber, DimField::kUnitsNumber, 27, 27},
    {1515, kCheck, DimField::kPrimaryOption1, 28, 28},
    {1516, kCheck, DimField::kPrimaryOption2, 29, 29},
    {1517, kRadioTriplet, DimField::kPrimaryMode, 30, 30, nullptr, {}, {}, DimFill::kAlways, kPrimaryModeButtons},
    {1449, kCodeCombo, DimField::kAngularFormat, 31, 31, &dim_codes::kAngularFormat, dim_items::kAngularFormat, {}, DimFill::kIfUniform},
    {1445, kPrecisionCombo, DimField::kAngularPrecision1, 32, 32, nullptr, dim_items::kPrecision1, dim_items::kPrecision2, DimFill::kIfUniform},
};

// The row with triplet 27 repeats the primary page's units number: a change on either page marks
// the same triplet. The precision row names the first field of its pair and carries an item list
// for each member.
const DimControl kSecondaryUnits[] = {
    {1213, kCodeCombo, DimField::kSecondaryFormat, 33, 33, &dim_codes::kFormat, dim_items::kFormat, {}, DimFill::kIfApplicable},
    {1216, kShortText, DimField::kSecondaryText1, 34, 34},
    {1218, kShortText, DimField::kSecondaryText2, 35, 35},
    {1220, kPrecisionCombo, DimField::kSecondaryPrecision1, 36, 36, nullptr, dim_items::kPrecision1, dim_items::kPrecision2, DimFill::kIfUniform},
    {kUnitsNumberSecondary, kByteNumber, DimField::kUnitsNumber, 27, 27},
    {1224, kCheck, DimField::kSecondaryOption1, 37, 37},
    {1226, kCheck, DimField::kSecondaryOption2, 38, 38},
    {1076, kCheck, DimField::kSecondaryOption3, 39, 39},
};
// clang-format on

}  // namespace

BEGIN_MESSAGE_MAP(CDimParPriU, DimParPage)
  MapMessage<&CDimParPriU::OnShowWindow>(WM_SHOWWINDOW),
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDimParSecU, DimParPage)
  MapMessage<&CDimParSecU::OnShowWindow>(WM_SHOWWINDOW),
END_MESSAGE_MAP()

CDimParPriU::CDimParPriU() : DimParPage(6013, kPrimaryUnits) {}

// The default handling runs first, and its result is returned in each case. Being hidden, or
// having no sheet, exchanges nothing.
LRESULT CDimParPriU::OnShowWindow(WPARAM shown, LPARAM) {
  const LRESULT result = Default();
  if (shown != FALSE && sheet() != nullptr) {
    ExchangeControlById(FALSE, kUnitsNumberPrimary);
    ExchangeControlById(FALSE, kPrimaryModeButtons[0]);
  }
  return result;
}

CDimParSecU::CDimParSecU() : DimParPage(6001, kSecondaryUnits) {}

LRESULT CDimParSecU::OnShowWindow(WPARAM shown, LPARAM) {
  const LRESULT result = Default();
  if (shown != FALSE && sheet() != nullptr) ExchangeControlById(FALSE, kUnitsNumberSecondary);
  return result;
}
