// The sheets collection of a drawing: lookups, insertion, renaming and
// deletion with the elements filed on the deleted sheet.
#include "host/zengine/drawing_sheets.h"

#include <algorithm>

#include "host/zassoc/objects.h"
#include "host/zengine/document.h"
#include "host/zengine/filed_object.h"

namespace host {
namespace {

// Keeps a drawing's working sheets in order, with the background sheet and the active one held
// beside them. Lookups by name or position see the working sheets alone; the lookup by id covers
// the background too. MakeSheet only numbers a sheet, which enters the drawing through Add or
// Replace, and a sheet that leaves is orphaned, as others may still hold references to it.
constexpr std::u16string_view kFirstSheetName = u"Sheet1";
constexpr std::u16string_view kBackgroundSheetName = u"Background";

std::u16string TextOf(BSTR text) { return text != nullptr ? std::u16string(text, SysStringLen(text)) : std::u16string(); }

}  // namespace

void DrawingSheets::Reset() {
  OrphanSheets();
  ComPtr<Sheet> first = MakeSheet(std::u16string(kFirstSheetName), SheetKind::kWorking);
  Replace({first}, MakeSheet(std::u16string(kBackgroundSheetName), SheetKind::kBackground), *first.Get());
  backgroundShown_ = false;
}

void DrawingSheets::Orphan() {
  document_ = nullptr;
  OrphanSheets();
}

void DrawingSheets::OrphanSheets() {
  for (const ComPtr<Sheet>& sheet : working_) sheet->Orphan();
  // Null while the constructor runs Reset, before the first sheets are made.
  if (background_) background_->Orphan();
}

ComPtr<Sheet> DrawingSheets::MakeSheet(std::u16string name, SheetKind kind) {
  // The counter runs on through Reset: a new drawing has ids 1 and 2, and after a Reset 3 and 4,
  // so an id noted for an old sheet matches no new one.
  return Sheet::Create(this, nextSheetId_++, std::move(name), kind);
}

void DrawingSheets::Replace(std::vector<ComPtr<Sheet>> working, ComPtr<Sheet> background, Sheet& active) {
  // The sheets held until now are cut off before the new ones move in, so the caller must not pass
  // one of those back.
  OrphanSheets();
  working_ = std::move(working);
  background_ = std::move(background);
  active_ = ComPtr<Sheet>::Share(&active);
}

// Compares names and setups only. Ids, the active sheet and the shown background do not count, so
// a drawing just reset passes whatever its ids.
bool DrawingSheets::AreDefault() const {
  const SheetSetupValues fresh;
  return working_.size() == 1 && working_[0]->name() == kFirstSheetName && working_[0]->setup() == fresh &&
         background_->name() == kBackgroundSheetName && background_->setup() == fresh;
}

Sheet* DrawingSheets::Find(std::u16string_view name) const {
  const auto found = std::find_if(working_.begin(), working_.end(),
                                  [name](const ComPtr<Sheet>& sheet) { return sheet->name() == name; });
  return found != working_.end() ? found->Get() : nullptr;
}

Sheet* DrawingSheets::FindById(int id) const {
  if (background_->id() == id) return background_.Get();
  const auto found =
      std::find_if(working_.begin(), working_.end(), [id](const ComPtr<Sheet>& sheet) { return sheet->id() == id; });
  return found != working_.end() ? found->Get() : nullptr;
}

HRESULT DrawingSheets::Count(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(working_.size());
  return S_OK;
}

HRESULT DrawingSheets::Item(VARIANT index, IUnknown** sheet) {
  if (sheet == nullptr) return E_POINTER;
  *sheet = nullptr;
  Sheet* found = nullptr;
  // A string is always a name: "2" looks for a sheet called 2, not for the second one. Other types
  // are converted to a position counted from 1.
  if (index.vt == VT_BSTR) {
    found = Find(TextOf(index.bstrVal));
  } else {
    VARIANT position{};
    if (FAILED(VariantChangeType(&position, &index, 0, VT_I4))) return DISP_E_TYPEMISMATCH;
    if (position.lVal >= 1 && static_cast<std::size_t>(position.lVal) <= working_.size()) {
      found = working_[static_cast<std::size_t>(position.lVal) - 1].Get();
    }
  }
  if (found == nullptr) return DISP_E_BADINDEX;
  *sheet = ComPtr<Sheet>::Share(found).Detach()->Unknown();
  return S_OK;
}

HRESULT DrawingSheets::Add(VARIANT, VARIANT, VARIANT, VARIANT after, IUnknown** sheet) {
  if (sheet != nullptr) *sheet = nullptr;
  // Only a name places the new sheet; a number, or a name not found, leaves it at the end.
  const Sheet* named = after.vt == VT_BSTR ? Find(TextOf(after.bstrVal)) : nullptr;
  // Takes the lowest free number: beside Sheet1 and Sheet3 the new sheet becomes Sheet2.
  int number = 1;
  while (Find(u"Sheet" + platform::Utf8ToUtf16(std::to_string(number))) != nullptr) ++number;
  ComPtr<Sheet> made = MakeSheet(u"Sheet" + platform::Utf8ToUtf16(std::to_string(number)), SheetKind::kWorking);
  auto place = working_.end();
  if (named != nullptr) {
    made->setup() = named->setup();
    place = std::next(std::find_if(working_.begin(), working_.end(),
                                   [named](const ComPtr<Sheet>& each) { return each.Get() == named; }));
  }
  working_.insert(place, made);
  // The list and active_ each take their own reference before Detach below empties made.
  active_ = made;
  if (sheet != nullptr) *sheet = made.Detach()->Unknown();
  return S_OK;
}

// Names are compared exactly, and only among the working sheets. Renaming a sheet to the name it
// already has succeeds.
HRESULT DrawingSheets::Rename(BSTR oldName, BSTR newName) {
  Sheet* sheet = Find(TextOf(oldName));
  const std::u16string name = TextOf(newName);
  if (sheet == nullptr || name.empty()) return E_INVALIDARG;
  // Its own name is no other sheet's.
  if (const Sheet* holder = Find(name); holder != nullptr && holder != sheet) return E_INVALIDARG;
  sheet->SetName(name);
  return S_OK;
}

HRESULT DrawingSheets::DeleteSheet(Sheet& sheet) {
  const auto found = std::find_if(working_.begin(), working_.end(),
                                  [&sheet](const ComPtr<Sheet>& each) { return each.Get() == &sheet; });
  // Refused before any element is touched, so a failed call leaves the drawing as it was.
  if (found == working_.end() || working_.size() == 1) return E_FAIL;
  // The list and active_ may hold the last references; this one keeps the sheet alive until Orphan
  // below. The iterator found is used again after the loop, so nothing in between may change
  // working_.
  const ComPtr<Sheet> held = *found;
  if (document_ != nullptr) {
    // Members go with their groups; the engine drops the relations of each.
    for (const ComPtr<IUnknown>& object : document_->filed()) {
      const DocumentFiling* filing = FilingOf(object.Get());
      if (filing == nullptr || filing->sheet() != sheet.id() || filing->owner() != document_->Unknown()) continue;
      RemoveAssocObject(object.Get());
      document_->RemoveElement(object.Get());
    }
  }
  const auto position = working_.erase(found);
  // The sheet before the deleted one becomes active, or the new first one if there is none:
  // deleting B from A, B, C activates A, deleting A activates B. One sheet always remains to
  // choose.
  if (active_.Get() == &sheet) active_ = position != working_.begin() ? *std::prev(position) : *position;
  sheet.Orphan();
  return S_OK;
}

}  // namespace host
