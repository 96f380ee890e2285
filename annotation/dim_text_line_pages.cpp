// The text, lines, gaps and terminators pages' controls, and the second
// terminator following the first.
#include "annotation/dim_text_line_pages.h"

#include "annotation/dim_combo_items.h"

// Describes four parameter pages as tables of controls, each handed to the shared page class
// together with a page number. A row ties a control to a record field and to the triplet its
// change marks, so the triplet must be the one the field table gives that field; otherwise the
// mark would make applying write another field. Only the terminators page adds handling of its
// own, copying the first terminator into the second through the record.
IMPLEMENT_DYNCREATE(CDimParText, DimParPage)
IMPLEMENT_DYNCREATE(CDimParLine, DimParPage)
IMPLEMENT_DYNCREATE(CDimParGaps, DimParPage)
IMPLEMENT_DYNCREATE(CDimParTerm, DimParPage)

namespace {

using enum DimExchange;

constexpr int kSecondTerminatorBox = 1111;

// clang-format off
const DimControl kText[] = {
    {1280, kUnitEdit, DimField::kTextValue3, 0, 0},
    {1496, kUnitEdit, DimField::kTextValue1, 1, 1},
    {1457, kPlainNumber, DimField::kTextValue2, 2, 2},
    {1483, kCodeCombo, DimField::kTextChoice1, 3, 3, &dim_codes::kTextChoice1, dim_items::kTextChoice1},
    {1493, kCodeCombo, DimField::kTextChoice2, 4, 4, &dim_codes::kTextChoice2, dim_items::kTextChoice2},
    {1284, kUnitEdit, DimField::kTextValue5, 42, 42},
    {1073, kPlainNumber, DimField::kTextValue4, 43, 43},
    {1125, kCodeCombo, DimField::kTextChoice3, 44, 44, &dim_codes::kTextChoice3, dim_items::kTextChoice3},
    // No field behind these two: a change marks no triplet.
    {1480, kNone, DimField::kTextName, -1, -1, nullptr, {}, {}, DimFill::kAlways, {}, true},
    {1186, kNone, DimField::kTextName, -1, -1},
};

const DimControl kLines[] = {
    {1122, kUnitEdit, DimField::kLineValue1, 9, 9},
    {1497, kCheck, DimField::kLineOption2, 8, 8},
    {1139, kPlainNumber, DimField::kLineValue5, 47, 47},
    // LineChoice1 has a property of its own, so its box marks its own triplet.
    {1142, kCodeCombo, DimField::kLineChoice1, 14, 14, &dim_codes::kStyle4, dim_items::kStyle4},
    {1469, kPlainNumber, DimField::kLineValue2, 11, 11},
    {1471, kPlainNumber, DimField::kLineValue3, 12, 12},
    {1500, kUnitEdit, DimField::kLineValue4, 51, 51},
    {1476, kCheck, DimField::kLineOption3, 13, 13},
    {1109, kCheck, DimField::kLineOption1, 52, 52},
    {1481, kCheck, DimField::kLineOption4, 50, 50},
    {1133, kCheck, DimField::kLineOption5, 53, 53},
    {1115, kCodeCombo, DimField::kLineChoice2, 48, 48, &dim_codes::kLineChoice2, dim_items::kLineChoice2},
    {1145, kCodeCombo, DimField::kLineChoice3, 49, 49, &dim_codes::kLineChoice3, dim_items::kLineChoice3},
    {1147, kPlainNumber, DimField::kLineValue7, 54, 54},
    {1249, kPlainNumber, DimField::kLineValue6, 10, 10},
};

// Field and triplet numbers run differently here: Gap4 has triplet 55 and Gap1 has 57, so neither
// can be worked out from the other.
const DimControl kGaps[] = {
    {1063, kPlainNumber, DimField::kGap4, 55, 55},
    {1069, kPlainNumber, DimField::kGap7, 56, 56},
    {1159, kPlainNumber, DimField::kGap1, 57, 57},
    {1078, kPlainNumber, DimField::kGap2, 58, 58},
    {1080, kPlainNumber, DimField::kGap3, 59, 59},
    {1083, kPlainNumber, DimField::kGap6, 60, 60},
    {1090, kPlainNumber, DimField::kGap5, 61, 61},
    {1093, kPlainNumber, DimField::kGap9, 62, 62},
    {1096, kPlainNumber, DimField::kGap10, 63, 63},
    {1100, kPlainNumber, DimField::kGap8, 64, 64},
    {1103, kPlainNumber, DimField::kGap12, 65, 65},
    {1107, kPlainNumber, DimField::kGap11, 66, 66},
};

// Terminator1, Terminator2 and Terminator3 share one code table and one item list. That lets a
// number taken from the first box be stored for the second terminator and shown in its box without
// conversion.
const DimControl kTerminators[] = {
    {kFirstTerminatorBox, kCodeCombo, DimField::kTerminator1, 15, 15, &dim_codes::kTerminator, dim_items::kTerminator},
    {1473, kPlainNumber, DimField::kTerminatorValue1, 17, 17},
    {1486, kPlainNumber, DimField::kTerminatorValue2, 19, 19},
    {1232, kCodeCombo, DimField::kTerminatorStyle, 16, 16, &dim_codes::kStyle4, dim_items::kStyle4},
    {1490, kCodeCombo, DimField::kTerminator3, 18, 18, &dim_codes::kTerminator, dim_items::kTerminator},
    {kSecondTerminatorBox, kCodeCombo, DimField::kTerminator2, 45, 45, &dim_codes::kTerminator, dim_items::kTerminator},
    {1162, kCodeCombo, DimField::kTerminatorChoice1, 46, 46, &dim_codes::kTerminatorChoice1, dim_items::kTerminatorChoice1},
    {1508, kCodeCombo, DimField::kTerminatorChoice2, 20, 20, &dim_codes::kTerminatorChoice2, dim_items::kTerminatorChoice2},
    {1468, kCheck, DimField::kTerminatorOption, 22, 22},
    {1492, kCodeCombo, DimField::kTerminatorChoice3, 21, 21, &dim_codes::kTerminatorChoice3, dim_items::kTerminatorChoice3},
};
// clang-format on

}  // namespace

CDimParText::CDimParText() : DimParPage(6003, kText) {}
CDimParLine::CDimParLine() : DimParPage(6002, kLines) {}
CDimParGaps::CDimParGaps() : DimParPage(6007, kGaps) {}
CDimParTerm::CDimParTerm() : DimParPage(6005, kTerminators) {}

// The box is read into the record before the copy, since the copy takes its value from the record:
// read later, the second terminator would get the first one's former value. If the box changes
// from code 2 to 5, Terminator1 becomes 5 and then Terminator2 too, with triplets 15 and 45
// marked. Without second, only triplet 15 is marked. No box is redrawn here.
void TakeFirstTerminator(DimParPage& page, bool second) {
  MarkDimChanged(page.flags(), 15);
  page.ExchangeControlById(TRUE, kFirstTerminatorBox);
  if (second) {
    MarkDimChanged(page.flags(), 45);
    page.record().SetNumber(DimField::kTerminator2, page.record().Number(DimField::kTerminator1));
  }
  page.SetModified(TRUE);
}

// Answers false for other boxes without touching anything.
bool CDimParTerm::OnSpecialChange(int id) {
  if (id != kFirstTerminatorBox) return false;
  TakeFirstTerminator(*this, true);
  // Comes after the record has changed, because FALSE carries the value from the record to the
  // box.
  ExchangeControlById(FALSE, kSecondTerminatorBox);
  return true;
}
