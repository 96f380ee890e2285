// Reading, editing and writing back the dimension parameters around one
// run of the sheet, and the page the user last had open.
#include "annotation/dim_parameter_commands.h"

#include <string>

#include "annotation/dim_environment_kind.h"
#include "annotation/dim_par_sheet.h"
#include "annotation/dim_style_transfer.h"
#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/pref_accessor.h"
#include "platform/trace.h"

// Runs the parameter sheet for two commands that differ only in where the record comes from and
// goes to. Each Activate fills kept_, copies it to working_ and calls RunSheet, which edits
// working_ and takes it into kept_ on OK alone. Only then is kept_ written back. Initialize has to
// run first, as it finds the environment kind that selects the pages.
IMPLEMENT_DYNCREATE(CSetDimPar, ZMsgTarget)
IMPLEMENT_DYNCREATE(SkDimPropCmd, ZMsgTarget)

namespace {

const CatalogueFactory g_setFactory{catalogue::CLSID_CSetDimPar, RUNTIME_CLASS(CSetDimPar)};
const CatalogueFactory g_propertiesFactory{catalogue::CLSID_SkDimPropCmd, RUNTIME_CLASS(SkDimPropCmd)};

constexpr int kCaptionId = 12112;
constexpr const char* kSection = "Dimension";
constexpr const char* kStartPageKey = "ParameterPropertyPage";

// Failure gives 0, the first page. The number is not checked against a page set here; RunSheet
// does that.
LONG ReadStartPage() {
  SkPrefAccessor prefs;
  LONG page = 0;
  if (FAILED(prefs.Open(SkPrefAccessor::kFirstStore)) || FAILED(prefs.GetLong(kSection, kStartPageKey, &page))) return 0;
  return page;
}

void StoreStartPage(int page) {
  SkPrefAccessor prefs;
  if (SUCCEEDED(prefs.Open(SkPrefAccessor::kFirstStore))) prefs.SetLong(kSection, kStartPageKey, page);
}

}  // namespace

HRESULT DimParameterCommand::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  return ReadDimEnvironmentKind(&kind_);
}

HRESULT DimParameterCommand::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kOneShotCommandInfo, kind, other);
}

void DimParameterCommand::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

bool DimParameterCommand::RunSheet(DimFlagSet* flags) {
  // Kinds without pages must leave here, because the fallback to page 1 below needs a set of at
  // least two.
  const int pages = CDimParSheet::PageCount(kind_);
  if (pages == 0) {
    platform::Trace("dimension style", "no parameter sheet in environment kind " + std::to_string(kind_));
    return false;
  }
  GUserText caption;
  LoadStrings(1, &kCaptionId, &caption);
  LONG start = ReadStartPage();
  // A page the set does not have opens the sheet on its second page.
  if (start < 0 || start >= pages) start = 1;
  CDimParSheet sheet(caption.Narrow().c_str(), nullptr, static_cast<UINT>(start));
  sheet.SetEnvironmentKind(kind_);
  sheet.SetFlags(flags);
  int page = static_cast<int>(start);
  sheet.Run(working_, page);
  if (sheet.changed()) kept_.Assign(working_);
  // The page is stored after Cancel too. It is a bare index: 2 is the secondary units in the
  // detail set but the lines page in the profile set.
  StoreStartPage(page);
  return sheet.changed();
}

HRESULT CSetDimPar::Activate(LONG flags) {
  const HRESULT result = ZMsgTarget::Activate(flags);
  kept_ = DimStyleRecord();
  // An unreadable style would show, and on OK write, a record of zeros.
  if (!ReadCurrentDimStyle(kept_, document_)) {
    platform::Trace("dimension style", "the current dimension style cannot be read");
    return result;
  }
  kept_.CopyTo(working_);
  if (RunSheet(nullptr)) WriteCurrentDimStyle(kept_, document_);
  return result;
}

HRESULT SkDimPropCmd::Activate(LONG flags) {
  const HRESULT result = ZMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  LONG count = 0;
  // Without a selection set, or with nothing selected, no sheet opens.
  if (selectSet_ == nullptr || FAILED(selectSet_->GetCount(&count)) || count == 0) return result;
  kept_ = DimStyleRecord();
  DimFlagSet gathered;
  GatherFromSelection(kept_, selectSet_, gathered);
  kept_.CopyTo(working_);
  // The flag set filled while gathering goes through the sheet and on to the write-back, so it has
  // to outlive RunSheet.
  if (RunSheet(&gathered)) ApplyToSelection(kept_, selectSet_, gathered);
  return S_OK;
}
