// The copy is made in the profile's content and bound by the host's relations.
#include "profile/line_pick/assoc_copy.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/create/create_elements.h"
#include "host/elements/iz_line2d.h"
#include "host/relations/relations_api.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "host/zengine/iz_group.h"

IMPLEMENT_DYNCREATE(AssocCopy, LinePickCommand)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_AssocCopy, RUNTIME_CLASS(AssocCopy)};
constexpr int kCopyPrompt = 2;

}  // namespace

AssocCopy::AssocCopy() : LinePickCommand(kCopyPrompt) {}

HRESULT AssocCopy::ActOnLine() {
  const auto line = host::QueryPtr<IZLineGeometry2d>(pickedLine_.Get());
  const auto content = host::QueryPtr<IZGroup>(document_);
  if (!line || !content) return E_NOINTERFACE;
  Line2d record{};
  HRESULT result = line->GetGeometry(&record);
  if (FAILED(result)) return result;
  // Made without telling the association engine: it hears of the copy once,
  // after the relationship binds it.
  host::ComPtr<IUnknown> copy;
  if (result = HCreateLine2d(content.Get(), &record, nullptr, copy.Out(), 0); FAILED(result)) return result;
  host::ComPtr<IUnknown> relationship;
  result = CreateCollinearRelation(pickedLine_.Get(), copy.Get(), content.Get(), relationship.Out());
  if (SUCCEEDED(result)) result = AddAssocObject(copy.Get());
  if (SUCCEEDED(result)) result = RecomputeAssociations();
  return result;
}
