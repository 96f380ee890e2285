// The user attribute page: the first set's attributes shown in the grid and
// written back at OK.
#include "editing/user_attr_page.h"

#include <algorithm>

#include "editing/property_page_fields.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/resources.h"

// Shows the first attribute set of the selected element in a two-column grid and writes edits back
// by replacing the whole set. Initialisation builds the grid, loads the sets and keeps the
// displayed rows in shown_. Writing reads the grid again and compares it with shown_, which also
// supplies each attribute's type, since the grid holds only text. Without a grid or an element,
// writing succeeds and changes nothing.
IMPLEMENT_DYNAMIC(CSkUserAttrPage, CPropertyPage)

namespace {

constexpr UINT kTemplate = 6054;
constexpr int kPlaceholder = 1230;
constexpr int kNameCaption = 12441;
constexpr int kValueCaption = 12442;
constexpr LONG kColumnWidth = 501;
constexpr DWORD kGridFlags = 0x42429;
constexpr const char* kNewSetName = "Default";

// A row missing its name or its value is dropped on writing, so clearing either cell deletes the
// attribute.
bool Kept(const AttributeRecord& row) { return !row.name.empty() && !row.value.empty(); }

// Order and length count, but types do not: GridRows derives them from the shown rows.
bool SameRows(const std::vector<AttributeRecord>& a, const std::vector<AttributeRecord>& b) {
  return std::ranges::equal(a, b, [](const AttributeRecord& x, const AttributeRecord& y) {
    return x.name == y.name && x.value == y.value;
  });
}

}  // namespace

CSkUserAttrPage::CSkUserAttrPage() : CPropertyPage(kTemplate) {}

CSkUserAttrPage::~CSkUserAttrPage() {
  // The grid and the loaded sets go before the page gives up its reference to the element they
  // came from.
  grid_.reset();
  sets_.Clear();
  if (element_ != nullptr) element_->Release();
}

BOOL CSkUserAttrPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CreateGrid();
  element_ = FirstSelectedAs(selection_, IUnknown::iid);
  sets_.Load(element_);
  if (const AttributeSetEntry* first = sets_.Get(0); first != nullptr && grid_) {
    AttributeSetList::Format(container_, *first, &shown_);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      const int row = static_cast<int>(i);
      // CreateGrid left one empty record, and each insertion pushes it down: two attributes fill
      // rows 0 and 1, and row 2 stays free for a new entry.
      grid_->InsertEmptyRecord(row);
      grid_->SetCellString(row, 0, shown_[i].name);
      grid_->SetCellString(row, 1, shown_[i].value);
    }
    InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow(m_hWnd);
  }
  return TRUE;
}

void CSkUserAttrPage::CreateGrid() {
  const HWND placeholder = GetDlgItem(kPlaceholder);
  if (placeholder == nullptr) return;
  constexpr int kCaptions[] = {kNameCaption, kValueCaption};
  for (int i = 0; i < 2; ++i) {
    ZGridColumnDefinition definition;
    // The definition is read, changed in part and written back, so the column's other settings
    // survive.
    columns_[i].GetColumnDefinition(&definition);
    definition.width = kColumnWidth;
    definition.textLimit = 0;
    definition.readOnly = 0;
    char caption[256] = {};
    LoadString(AfxGetResourceHandle(), static_cast<UINT>(kCaptions[i]), caption, static_cast<int>(sizeof caption));
    definition.caption = caption;
    columns_[i].SetColumnDefinition(definition);
  }
  const ZGridColumn* columns[] = {&columns_[0], &columns_[1]};
  auto grid = std::make_unique<ZGridWindow>();
  // grid_ is set only after a successful creation; otherwise it stays null, which OnInitDialog and
  // WriteValues test.
  if (!grid->Create({kGridFlags, ClientPlaceOf(m_hWnd, placeholder), columns, 2}, this, kPlaceholder)) return;
  grid->CreateEmptyRecord();
  grid_ = std::move(grid);
}

// Needs a grid; WriteValues checks for one before calling.
std::vector<AttributeRecord> CSkUserAttrPage::GridRows() const {
  std::vector<AttributeRecord> rows;
  // The last row is the empty new-record row.
  const int count = grid_->GetRecordCount() - 1;
  for (int row = 0; row < count; ++row) {
    AttributeRecord& record = rows.emplace_back();
    grid_->GetCellString(row, 0, &record.name);
    grid_->GetCellString(row, 1, &record.value);
    record.type = TypeFor(record.name);
  }
  return rows;
}

USHORT CSkUserAttrPage::TypeFor(const std::string& name) const {
  // The first match wins when names repeat. A renamed attribute is not found, so it becomes text.
  const auto found = std::ranges::find(shown_, name, &AttributeRecord::name);
  return found != shown_.end() ? found->type : kAttributeText;
}

BOOL CSkUserAttrPage::Refuse() {
  ReportRefusedValue(*this);
  return FALSE;
}

BOOL CSkUserAttrPage::WriteValues() {
  if (!grid_ || element_ == nullptr) return TRUE;
  std::vector<AttributeRecord> rows = GridRows();
  // An unedited grid leaves the element as it was, types and all.
  if (SameRows(rows, shown_)) return TRUE;
  // Dropping rows only after the comparison lets a cleared cell count as a change: with A=1 and
  // B=2 shown, emptying B's value leaves just A to be written.
  std::erase_if(rows, [](const AttributeRecord& row) { return !Kept(row); });
  // Every value must read as its type before anything is removed.
  if (!std::ranges::all_of(rows, [](const AttributeRecord& row) { return AttributeTextFits(row.type, row.value.c_str()); })) {
    return Refuse();
  }
  const AttributeSetEntry* first = sets_.Get(0);
  // A collection takes no attributes from the page: rows typed there would be lost unsaid.
  if (first != nullptr && first->set() == nullptr) return rows.empty() ? TRUE : Refuse();
  // An existing set is emptied and refilled; a new one is created only if rows remain, and first
  // then points to it for the loop below.
  if (first != nullptr) {
    if (FAILED(AttributeSetList::RemoveAll(container_, *first))) return Refuse();
  } else if (!rows.empty() &&
             FAILED(sets_.Create(AttributeSetKind::kNamed, {element_, kNewSetName, 0}, &first))) {
    return Refuse();
  }
  for (const AttributeRecord& row : rows) {
    if (FAILED(AttributeSetList::AddAttribute(*first, row))) return Refuse();
  }
  // A further write of the same complete rows now ends at the comparison above.
  shown_ = std::move(rows);
  return TRUE;
}
