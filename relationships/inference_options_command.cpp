// Showing the options sheet and remembering the page it was left at, also
// when it was cancelled.
#include "relationships/inference_options_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/pref_accessor.h"
#include "framework/preferences/pref_keys.h"
#include "relationships/inference_options_sheet.h"

IMPLEMENT_DYNCREATE(KestrovaDlg, SkMsgTarget)

namespace {
const CatalogueFactory g_factory{catalogue::CLSID_KestrovaDlg, RUNTIME_CLASS(KestrovaDlg)};

constexpr int kCaptionId = 12239;
constexpr const char* kLastActivePage = "LastActivePage";
}  // namespace

HRESULT KestrovaDlg::Activate(LONG flags) {
  SkMsgTarget::Activate(flags);
  GUserText caption;
  LoadStrings(1, &kCaptionId, &caption);
  SkPrefAccessor prefs;
  prefs.Open(SkPrefAccessor::kFirstStore);
  LONG page = 0;
  if (FAILED(prefs.GetLong(kRelationSection, kLastActivePage, &page))) page = 0;
  // A page the sheet does not have opens it on its first.
  CKestrovaSheet sheet(caption.Narrow().c_str(), page == 1 ? 1u : 0u);
  sheet.DoModal();
  prefs.SetLong(kRelationSection, kLastActivePage, sheet.GetActiveIndex());
  return S_OK;
}

HRESULT KestrovaDlg::GetInfo(LONG* kind, LONG* other) { return AnswerCommandInfo(kOneShotCommandInfo, kind, other); }

void KestrovaDlg::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }
