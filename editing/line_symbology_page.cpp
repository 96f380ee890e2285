// The line symbology page: reading each selected element's look, showing
// what they share, writing each change to all of them and restoring them on
// Cancel.
#include "editing/line_symbology_page.h"

#include <algorithm>

#include "editing/properties_sheet.h"
#include "framework/document/assoc_helpers.h"
#include "framework/modify/selected_elements.h"
#include "host/control/control_messages.h"
#include "host/elements/iz_styled_element.h"

// Opens by taking a record of each selected element's style, then shows a value in its control
// where the records agree. A choice in the style or colour box, or a width entered, goes through
// WriteEach, which announces and writes it element by element and then redraws the preview. The
// records keep the values read at opening, so Cancel can send them back along the same path. They
// also hold the element and style references until the page is destroyed.
IMPLEMENT_DYNAMIC(CSkLinearSymbPage, CPropertyPage)

namespace {

constexpr UINT kTemplate = 6055;
constexpr int kStyleField = 1329;
constexpr int kColorField = 1338;
constexpr int kWidthField = 1347;
constexpr int kStartField = 1362;
constexpr int kEndField = 1368;
// Longer patterns than a host keeps are not read at all.
constexpr LONG kMostDashLengthsRead = 1024;

bool SameDash(const SymbologyRecord& a, const SymbologyRecord& b) {
  // Compares the whole array: entries past dashCount are zero in both records, so they cannot make
  // equal patterns differ.
  return a.dashType == b.dashType && a.dashCount == b.dashCount &&
         std::equal(a.dashLengths, a.dashLengths + SymbologyRecord::kMaxDashLengths, b.dashLengths);
}

// The record's dash fields from the element; a failing read leaves them as they are.
void ReadDash(IZElementStyle& style, SymbologyRecord& record) {
  SHORT type = 0;
  LONG count = 0;
  if (FAILED(style.GetDashType(&type)) || FAILED(style.GetDashCount(&count))) return;
  record.dashType = type;
  if (count <= 0 || count > kMostDashLengthsRead) return;
  // The buffer takes the full pattern though the record keeps six: with a count of 8, eight
  // lengths are read and the first six copied.
  std::vector<double> lengths(static_cast<std::size_t>(count));
  if (FAILED(style.GetDashLengths(count, lengths.data()))) return;
  record.dashCount = std::min<int>(count, SymbologyRecord::kMaxDashLengths);
  std::copy_n(lengths.begin(), record.dashCount, record.dashLengths);
}

}  // namespace

CSkLinearSymbPage::CSkLinearSymbPage() : CPropertyPage(kTemplate) {}

CSkLinearSymbPage::~CSkLinearSymbPage() {
  for (SymbologyRecord& record : records_) {
    if (record.style != nullptr) record.style->Release();
    if (record.element != nullptr) record.element->Release();
  }
}

BOOL CSkLinearSymbPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The controls exist once the base class has run, and must be subclassed before ShowCommonValues
  // sets them.
  style_.SubclassWindow(GetDlgItem(kStyleField));
  color_.SubclassWindow(GetDlgItem(kColorField));
  width_.SubclassWindow(GetDlgItem(kWidthField));
  ReadRecords();
  ShowCommonValues();
  return TRUE;
}

void CSkLinearSymbPage::ReadRecords() {
  LONG count = 0;
  if (selection_ == nullptr || FAILED(selection_->GetCount(&count)) || count <= 0) return;
  records_.reserve(static_cast<std::size_t>(count));
  ForEachSelected(selection_, [this](IUnknown* element) {
    // Added before the query, so an element without a style leaves a record with a null style,
    // which ShowCommonValues looks for.
    SymbologyRecord& record = records_.emplace_back();
    element->AddRef();
    record.element = element;
    // An element without a style ends the reading: no common value is shown.
    const HRESULT result = QueryInterfaceOf(element, &record.style);
    if (FAILED(result)) return result;
    ReadDash(*record.style, record);
    record.style->GetColor(&record.color);
    record.style->GetWidth(&record.width);
    return S_OK;
  });
}

void CSkLinearSymbPage::ShowCommonValues() {
  if (records_.empty() || std::ranges::any_of(records_, [](const SymbologyRecord& r) { return r.style == nullptr; })) {
    return;
  }
  const SymbologyRecord& first = records_.front();
  // Each value is tested against the first record on its own: two elements with one colour but
  // widths of 0.2 and 0.5 show the colour and leave the width box alone.
  const auto all = [this](auto&& same) { return std::ranges::all_of(records_, same); };
  if (all([&first](const SymbologyRecord& r) { return SameDash(r, first); })) {
    style_.SetDashStyle(first.dashType, first.dashCount, first.dashLengths);
  }
  if (all([&first](const SymbologyRecord& r) { return r.color == first.color; })) color_.SetCurrentColor(first.color);
  if (all([&first](const SymbologyRecord& r) { return r.width == first.width; })) width_.SetValue(first.width);
}

template <class Write>
HRESULT CSkLinearSymbPage::WriteEach(Write&& write) {
  for (SymbologyRecord& record : records_) {
    if (record.style == nullptr) continue;
    // A failed announcement stops before the write; elements earlier in the list keep the change
    // they already got.
    HRESULT result = NotifyAssocInterfaceChanged(record.element, &IZStyledElement::iid);
    if (SUCCEEDED(result)) result = write(*record.style, record);
    if (FAILED(result)) return result;
  }
  UpdatePreview();
  return S_OK;
}

void CSkLinearSymbPage::UpdatePreview() {
  if (CSkPropertiesSheet* sheet = CSkPropertiesSheet::OfPage(*this)) sheet->UpdatePreview();
}

BOOL CSkLinearSymbPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != CBN_SELCHANGE) return CPropertyPage::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kStyleField: {
      tagDashStyleStr dash;
      style_.GetDashStyle(&dash);
      // Limits the count to what a record holds: 9 becomes 6 and -1 becomes 0.
      const int count = std::clamp(dash.count, 0, SymbologyRecord::kMaxDashLengths);
      WriteEach([&dash, count](IZElementStyle& style, const SymbologyRecord&) {
        const HRESULT result = style.SetDashType(static_cast<SHORT>(dash.type));
        return SUCCEEDED(result) ? style.SetDashLengths(count, dash.lengths) : result;
      });
      return TRUE;
    }
    case kColorField: {
      const COLORREF color = color_.GetCurrentColor();
      // With kNoColor in the box there is nothing to write, yet the command counts as handled.
      if (color != ZColorComboBox::kNoColor) {
        WriteEach([color](IZElementStyle& style, const SymbologyRecord&) { return style.SetColor(color); });
      }
      return TRUE;
    }
    case kStartField:
    case kEndField:
      UpdatePreview();
      return TRUE;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
}

LRESULT CSkLinearSymbPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != ZM_VALUE_ENTERED || static_cast<int>(wParam) != kWidthField) {
    return CPropertyPage::WindowProc(message, wParam, lParam);
  }
  const double width = width_.GetValue();
  // The HRESULT becomes the message's result, so a failed write reaches the sender.
  return WriteEach([width](IZElementStyle& style, const SymbologyRecord&) { return style.SetWidth(width); });
}

void CSkLinearSymbPage::OnCancel() {
  // Putting back is a change like any other: the associations hear of it too.
  const HRESULT restored = WriteEach([](IZElementStyle& style, const SymbologyRecord& record) {
    HRESULT result = style.SetDashType(static_cast<SHORT>(record.dashType));
    if (SUCCEEDED(result)) result = style.SetDashLengths(record.dashCount, record.dashLengths);
    // A colour or width still at its default counts as not read and is not written: -1.0 is
    // skipped, while a width of 0.0 is put back.
    if (SUCCEEDED(result) && record.color != 0xFFFFFFFF) result = style.SetColor(record.color);
    if (SUCCEEDED(result) && record.width >= 0.0) result = style.SetWidth(record.width);
    return result;
  });
  // WriteEach redraws only after full success; after a failure some elements may already be
  // restored, so the preview is refreshed here.
  if (FAILED(restored)) UpdatePreview();
}
