// The environment pages' controls.
#include "annotation/dim_environment_pages.h"

#include "annotation/dim_combo_items.h"
#include "annotation/dim_text_line_pages.h"

// Describes four parameter pages mostly as data: each table row ties a control id to a way of
// exchanging its value and to a DimField, and code combos add a code table and the strings to
// list. The constructors hand a page number and its table to DimParPage or DimColorPage. Code is
// written only for colour captions and for changes of the first terminator box.
IMPLEMENT_DYNCREATE(CDimPLNGeneral, DimColorPage)
IMPLEMENT_DYNCREATE(CDimPLNLine, DimParPage)
IMPLEMENT_DYNCREATE(CDimPLNTerm, DimParPage)
IMPLEMENT_DYNCREATE(CDimPRTGeneral, DimParPage)

namespace {

using enum DimExchange;

// clang-format off
const DimControl kProfileGeneral[] = {
    {1458, kColorCombo, DimField::kDrivingColor, 5, 5},
    {1453, kColorCombo, DimField::kDrivenColor, 6, 6},
    {1455, kColorCombo, DimField::kErrorColor, 7, 7},
    {1496, kUnitEdit, DimField::kTextValue1, 1, 1},
    {1280, kUnitEdit, DimField::kTextValue3, 0, 0},
    {1457, kPlainNumber, DimField::kTextValue2, 2, 2},
    {1483, kCodeCombo, DimField::kTextChoice1, 3, 3, &dim_codes::kTextChoice1, dim_items::kTextChoice1},
    {1493, kCodeCombo, DimField::kTextChoice2, 4, 4, &dim_codes::kTextChoice2, dim_items::kTextChoice2},
    {1480, kNone, DimField::kTextName, -1, -1, nullptr, {}, {}, DimFill::kAlways, {}, true},
};

const DimControl kProfileLines[] = {
    {1497, kCheck, DimField::kLineOption2, 8, 8},
    {1122, kUnitEdit, DimField::kLineValue1, 9, 9},
    {1249, kPlainNumber, DimField::kLineValue6, 10, 10},
    {1469, kPlainNumber, DimField::kLineValue2, 11, 11},
    {1471, kPlainNumber, DimField::kLineValue3, 12, 12},
    {1476, kCheck, DimField::kLineOption3, 13, 13},
    {1481, kCheck, DimField::kLineOption4, 50, 50},
};

// Both terminator boxes, the first one and 1490, share one code table and item list but store to
// separate fields. A combo's items must fit its table: 12265 in the style box, for instance,
// becomes code 3 through the fallback of kStyle4.
const DimControl kProfileTerminators[] = {
    {kFirstTerminatorBox, kCodeCombo, DimField::kTerminator1, 15, 15, &dim_codes::kTerminator, dim_items::kTerminator},
    {1232, kCodeCombo, DimField::kTerminatorStyle, 16, 16, &dim_codes::kStyle4, dim_items::kStyle4},
    {1473, kPlainNumber, DimField::kTerminatorValue1, 17, 17},
    {1490, kCodeCombo, DimField::kTerminator3, 18, 18, &dim_codes::kTerminator, dim_items::kTerminator},
    {1486, kPlainNumber, DimField::kTerminatorValue2, 19, 19},
    {1508, kCodeCombo, DimField::kTerminatorChoice2, 20, 20, &dim_codes::kTerminatorChoice2, dim_items::kTerminatorChoice2},
    {1492, kCodeCombo, DimField::kTerminatorChoice3, 21, 21, &dim_codes::kTerminatorChoice3, dim_items::kTerminatorChoice3},
    {1468, kCheck, DimField::kTerminatorOption, 22, 22},
};

// The rows for the first terminator box, 1486 and 1508 repeat those of kProfileTerminators, with
// the same fields and numbers, so a change to one table usually belongs in both.
const DimControl kPartGeneral[] = {
    {1073, kPlainNumber, DimField::kTextValue4, 43, 43},
    {kFirstTerminatorBox, kCodeCombo, DimField::kTerminator1, 15, 15, &dim_codes::kTerminator, dim_items::kTerminator},
    {1486, kPlainNumber, DimField::kTerminatorValue2, 19, 19},
    {1125, kCodeCombo, DimField::kTextChoice3, 44, 44, &dim_codes::kTextChoice3, dim_items::kTextChoice3},
    {1508, kCodeCombo, DimField::kTerminatorChoice2, 20, 20, &dim_codes::kTerminatorChoice2, dim_items::kTerminatorChoice2},
    {1139, kPlainNumber, DimField::kLineValue5, 47, 47},
    {1115, kCodeCombo, DimField::kLineChoice2, 48, 48, &dim_codes::kLineChoice2, dim_items::kLineChoice2},
    {1145, kCodeCombo, DimField::kLineChoice3, 49, 49, &dim_codes::kLineChoice3, dim_items::kLineChoice3},
    // Neither control edits a field of its own: a change marks no triplet.
    {1480, kNone, DimField::kTextName, -1, -1},
    {1286, kNone, DimField::kTextValue1, -1, -1},
};
// clang-format on

}  // namespace

CDimPLNGeneral::CDimPLNGeneral() : DimColorPage(6091, kProfileGeneral) {}

const char* CDimPLNGeneral::ColorItemText(int id) const {
  // Any id other than 1458 and 1453 gets the error text, which suits the table's third colour box,
  // 1455; a fourth would need its own case.
  return id == 1458 ? "Dim Color Driving" : id == 1453 ? "Dim Color Driven" : "Dim Color Error";
}

CDimPLNLine::CDimPLNLine() : DimParPage(6012, kProfileLines) {}

CDimPLNTerm::CDimPLNTerm() : DimParPage(6014, kProfileTerminators) {}

bool CDimPLNTerm::OnSpecialChange(int id) {
  // Ids other than the first terminator box are answered with false and nothing is touched.
  if (id != kFirstTerminatorBox) return false;
  TakeFirstTerminator(*this, true);
  return true;
}

CDimPRTGeneral::CDimPRTGeneral() : DimParPage(6018, kPartGeneral) {}

bool CDimPRTGeneral::OnSpecialChange(int id) {
  if (id != kFirstTerminatorBox) return false;
  // Differs from the terminator page only in passing false; this page's table has a row for
  // kTerminator1 but none for kTerminator3.
  TakeFirstTerminator(*this, false);
  return true;
}
