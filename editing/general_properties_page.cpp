// The general properties page: reading the element's values into unit
// edits, taking what the user enters (refusing sizes of zero or less, and
// keeping radius and diameter together) and writing the changed rows at OK.
#include "editing/general_properties_page.h"

#include <array>
#include <string>

#include "framework/command/interface_holder.h"
#include "framework/document/assoc_helpers.h"
#include "host/control/control_messages.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/iz_group_properties.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/win32/message_box.h"

namespace {

// Drives one properties page from the rows of its kind's table. OnInitDialog attaches the edits,
// asks the first selected element for the kind's interface and reads each row into values_, from
// which ShowValues fills the edits. An edit's message reaches TakeEnteredValue through WindowProc;
// it updates values_ and marks the row in changed_, and WriteValues later sends the marked rows to
// the element. The group template takes a separate path that shows texts once and holds no
// element, so there is nothing to write for it.
constexpr UINT kGroupTemplate = 6097;
constexpr int kRadiusField = 1423;
constexpr int kDiameterField = 1426;
constexpr int kAreaField = 1432;
constexpr int kAreaUnitType = 13;
constexpr std::array kReadOnlyFields{1431, 1432};
constexpr std::array kValueFields{1361, 1366, 1375, 1381, 1344, 1437, 1439, 1387, 1392, 1423,
                                  1426, 1427, 1398, 1424, 1434, 1436, 1431, 1428, 1430, 1432};
constexpr std::size_t kDisplayTextLength = 1024;

const char* YesNo(BOOL flag) { return flag ? "yes" : "no"; }

}  // namespace

CSkGeneralPage::CSkGeneralPage(UINT templateId) : CPropertyPage(templateId), kind_(FindGeneralPageKind(templateId)) {}

CSkGeneralPage::~CSkGeneralPage() {
  if (element_ != nullptr) element_->Release();
}

BOOL CSkGeneralPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Must come before the lookups below: EditOf finds a control only through this map.
  edits_ = AttachUnitEdits(*this, kValueFields);
  MakeFieldsReadOnly(*this, kReadOnlyFields);
  if (ZUnitEdit* area = EditOf(kAreaField)) area->SetUnitType(kAreaUnitType);
  ShowActiveSheetName(*this);

  if (GetTemplateId() == kGroupTemplate) {
    ShowGroupInformation();
    return TRUE;
  }
  if (kind_ == nullptr) return TRUE;
  // The reference taken here is kept for WriteValues and given back in the destructor.
  element_ = FirstSelectedAs(selection_, kind_->iid);
  if (element_ == nullptr) return TRUE;
  for (const GeneralPageValue& value : kind_->values) {
    double y = 0.0;
    // A single-value row passes null for the second value. Indexing values_ creates a 0 entry
    // first, so a getter that fails without storing anything leaves the field at 0.
    if (SUCCEEDED(value.get(element_, &values_[value.x], value.y != 0 ? &y : nullptr)) && value.y != 0) {
      values_[value.y] = y;
    }
  }
  ShowValues();
  return TRUE;
}

void CSkGeneralPage::ShowGroupInformation() {
  InterfaceHolder<IUnknown> group(FirstSelectedAs(selection_, IUnknown::iid));
  if (!group) return;
  InterfaceHolder<IZElement2d> element;
  if (SUCCEEDED(QueryInterfaceOf(group.Get(), element.Out()))) {
    VARIANT none;
    VariantInit(&none);
    std::u16string text(kDisplayTextLength, u'\0');
    if (SUCCEEDED(element->GetDisplayText(none, static_cast<LONG>(text.size()), text.data()))) {
      text.resize(text.find(u'\0'));
      if (const HWND field = GetDlgItem(1629)) SetWindowText(field, platform::Utf16ToUtf8(text).c_str());
    }
    VariantClear(&none);
  }
  InterfaceHolder<IZGroupProperties> properties;
  if (FAILED(QueryInterfaceOf(group.Get(), properties.Out()))) return;
  const auto show = [this](int id, const std::string& text) {
    if (const HWND field = GetDlgItem(id)) SetWindowText(field, text.c_str());
  };
  LONG count = 0;
  BOOL holdsGroups = FALSE;
  BOOL filed = FALSE;
  BOOL oneKind = FALSE;
  BOOL holdsClosed = FALSE;
  // Each query stands alone: one that fails leaves its own field untouched and the rest are still
  // shown.
  if (SUCCEEDED(properties->GetMemberCount(&count))) show(1630, std::to_string(count));
  if (SUCCEEDED(properties->HoldsGroups(&holdsGroups))) show(1631, YesNo(holdsGroups));
  if (SUCCEEDED(properties->IsFiled(&filed))) show(1640, YesNo(filed));
  if (SUCCEEDED(properties->GetMemberKinds(&oneKind, &holdsClosed))) {
    show(1633, YesNo(oneKind));
    show(1632, YesNo(holdsClosed));
  }
}

ZUnitEdit* CSkGeneralPage::EditOf(int id) const {
  const auto found = edits_.find(id);
  return found != edits_.end() ? found->second.get() : nullptr;
}

double CSkGeneralPage::ValueOf(int id) const {
  const auto found = values_.find(id);
  return found != values_.end() ? found->second : 0.0;
}

void CSkGeneralPage::ShowValues() {
  if (kind_ == nullptr) return;
  for (const GeneralPageValue& value : kind_->values) {
    ZUnitEdit* x = EditOf(value.x);
    ZUnitEdit* y = value.y != 0 ? EditOf(value.y) : nullptr;
    // A pair is shown whole or not at all, so a template lacking either control skips the row.
    if (x == nullptr || (value.y != 0 && y == nullptr)) continue;
    x->SetValue(ValueOf(value.x));
    if (y != nullptr) y->SetValue(ValueOf(value.y));
  }
}

void CSkGeneralPage::TakeEnteredValue(int id) {
  if (kind_ == nullptr) return;
  for (const GeneralPageValue& value : kind_->values) {
    // Either control of a pair selects its row, and both values are then taken together because
    // the setter writes them in one call.
    if ((value.x != id && value.y != id) || value.set == nullptr) continue;
    ZUnitEdit* x = EditOf(value.x);
    ZUnitEdit* y = value.y != 0 ? EditOf(value.y) : nullptr;
    if (x == nullptr || (value.y != 0 && y == nullptr)) return;
    // Written as a negated comparison so that a NaN is refused along with zero and negatives.
    // values_ has not been touched yet and still holds the value to restore.
    if (IsPositiveOnlyField(id) && !(x->GetValue() > 0.0)) {
      // As the modify commands refuse such a size: a beep, and the field shows the page's value again.
      MessageBeep(kSimpleBeep);
      x->SetValue(ValueOf(value.x));
      return;
    }
    values_[value.x] = x->GetValue();
    if (y != nullptr) values_[value.y] = y->GetValue();
    // The key is the row's address in the kind's table, so entering the same field twice still
    // gives one write.
    changed_.insert(&value);
    // Radius and diameter are one size: the other field follows the one entered.
    if (id == kRadiusField && EditOf(kDiameterField) != nullptr) {
      // A radius of 3 shows a diameter of 6, and a diameter of 6 a radius of 3. Only the entered
      // field's row is marked as changed; the follower is updated on the page alone.
      values_[kDiameterField] = 2.0 * values_[id];
      EditOf(kDiameterField)->SetValue(values_[kDiameterField]);
    } else if (id == kDiameterField && EditOf(kRadiusField) != nullptr) {
      values_[kRadiusField] = values_[id] / 2.0;
      EditOf(kRadiusField)->SetValue(values_[kRadiusField]);
    }
    return;
  }
}

LRESULT CSkGeneralPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != ZM_VALUE_ENTERED) return CPropertyPage::WindowProc(message, wParam, lParam);
  TakeEnteredValue(static_cast<int>(wParam));
  return 0;
}

BOOL CSkGeneralPage::WriteValues() {
  if (element_ == nullptr || kind_ == nullptr) return TRUE;
  for (const GeneralPageValue& value : kind_->values) {
    // Rows are written in table order, not in the order of entry.
    if (changed_.count(&value) == 0) continue;
    // A change the associations cannot hear of is not made.
    if (SUCCEEDED(NotifyAssocInterfaceChanged(element_, &kind_->iid)) &&
        SUCCEEDED(value.set(element_, ValueOf(value.x), ValueOf(value.y)))) {
      // A written row is unmarked at once, so another attempt after a refusal starts with the
      // refused row and does not repeat the earlier ones. For a single value the setter's second
      // argument is ValueOf(0), which is 0.
      changed_.erase(&value);
      continue;
    }
    ReportRefusedValue(*this);
    return FALSE;
  }
  return TRUE;
}
