// Building the properties sheet of a selection: the kind's first page for
// one element, shown modally, and the recompute after it closed.
#include "editing/properties_commands.h"

#include <memory>
#include <vector>

#include "catalogue/class_ids.h"
#include "editing/curve_info_page.h"
#include "editing/general_properties_page.h"
#include "editing/line_symbology_page.h"
#include "editing/properties_sheet.h"
#include "editing/user_attr_page.h"
#include "framework/command/interface_holder.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/module/locale_instance.h"
#include "host/zengine/iz_container.h"

// Shows a modal properties sheet for the current selection and recomputes once it has closed.
// Activate is shared by all kinds: it asks the virtual methods which pages apply, and the macro
// below supplies those answers for each command along with its catalogue registration. The number
// of selected elements decides the rest, since the first page and the attribute page appear only
// for a single element.
IMPLEMENT_DYNAMIC(SkPropertiesCommand, SkMsgTarget)

namespace {
constexpr int kSheetCaptionId = 12433;
}  // namespace

HRESULT SkPropertiesCommand::Activate(LONG flags) {
  if (const HRESULT result = SkMsgTarget::Activate(flags); FAILED(result)) return result;
  LONG count = 0;
  // Having nothing to show is no error: a missing select set, a failed count or a count the
  // command does not open for ends with S_OK and no recompute.
  if (selectSet_ == nullptr || FAILED(selectSet_->GetCount(&count)) || !OpensFor(count)) return S_OK;
  GUserText caption;
  LoadStrings(1, &kSheetCaptionId, &caption);
  CSkPropertiesSheet sheet(caption.Narrow().c_str());
  // This vector owns the pages and the sheet receives plain pointers, so it must live until
  // DoModal has returned.
  std::vector<std::unique_ptr<CPropertyPage>> pages;
  if (count == 1) {
    if (CPropertyPage* first = CreateFirstPage()) pages.emplace_back(first);
  }
  if (ShowsStylePages()) {
    auto symbology = std::make_unique<CSkLinearSymbPage>();
    symbology->SetSelectSet(selectSet_);
    pages.push_back(std::move(symbology));
  }
  InterfaceHolder<IZContainer> container;
  if (ShowsStylePages() && count == 1) {
    // For kinds that give no container the holder stays empty, and the attribute page is handed
    // null.
    if (GivesAttributeContainer()) QueryInterfaceOf(startDocument_, container.Out());
    auto attributes = std::make_unique<CSkUserAttrPage>();
    attributes->SetSelectSet(selectSet_);
    attributes->SetContainer(container.Get());
    pages.push_back(std::move(attributes));
  }
  for (const auto& page : pages) sheet.AddPage(page.get());
  // The sheet can end up without pages: a group command with three elements selected has neither a
  // first page nor style pages, so no dialog opens.
  if (sheet.GetPageCount() > 0) {
    sheet.SetSelectSet(selectSet_);
    sheet.DoModal();
  }
  // DoModal returns only after the sheet has closed, so the recompute sees what was changed in it.
  Recompute();
  return S_OK;
}

HRESULT SkPropertiesCommand::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kOneShotCommandInfo, kind, other);
}

void SkPropertiesCommand::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

// firstPage: the page made for one selected element, of the command's select set.
#define DEFINE_PROPERTIES_COMMAND(name, stylePages, container, firstPage)               \
  IMPLEMENT_DYNCREATE(name, SkPropertiesCommand)                                        \
  namespace {                                                                           \
  const CatalogueFactory g_##name##Factory{catalogue::CLSID_##name, RUNTIME_CLASS(name)}; \
  }                                                                                     \
  bool name::ShowsStylePages() const { return stylePages; }                             \
  bool name::GivesAttributeContainer() const { return container; }                      \
  CPropertyPage* name::CreateFirstPage() {                                              \
    auto* page = firstPage;                                                             \
    page->SetSelectSet(selectSet_);                                                     \
    return page;                                                                        \
  }

// The arguments are the command, whether it shows style pages, whether it passes the container,
// and its first page. The page expression runs anew on each CreateFirstPage call, and Activate
// takes ownership of the result. One selected line gives three pages, several lines give only the
// symbology page, and one group gives only its general page.
DEFINE_PROPERTIES_COMMAND(SkPropertiesGroup, false, false, new CSkGeneralPage(6097))
DEFINE_PROPERTIES_COMMAND(SkPropertiesRectangle, true, true, new CSkGeneralPage(6030))
DEFINE_PROPERTIES_COMMAND(SkPropertiesPoint, true, true, new CSkGeneralPage(6029))
DEFINE_PROPERTIES_COMMAND(SkPropertiesLine, true, true, new CSkGeneralPage(6032))
DEFINE_PROPERTIES_COMMAND(SkPropertiesEllipse, true, true, new CSkGeneralPage(6053))
DEFINE_PROPERTIES_COMMAND(SkPropertiesEllipticalArc, true, false, new CSkGeneralPage(6052))
DEFINE_PROPERTIES_COMMAND(SkPropertiesCurve, true, false, new CSkCurveInfoPage)
DEFINE_PROPERTIES_COMMAND(SkPropertiesCircle, true, true, new CSkGeneralPage(6051))
DEFINE_PROPERTIES_COMMAND(SkPropertiesArc, true, true, new CSkGeneralPage(6020))
