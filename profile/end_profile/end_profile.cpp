// What each profile status tells the user is one table; the texts are the
// locale library's.
#include "profile/end_profile/end_profile.h"

#include <vector>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "host/partdoc/iz_profile_element.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "platform/mfc/module_state.h"
#include "platform/mfc/string.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "profile/common/feature_profiles.h"
#include "profile/end_profile/profile_merge.h"

// Ends the drawing of a profile in one pass: Activate fetches the feature's profiles from the
// document, checks them in order, folds the empty ones into a drawn one and then acts on the
// status the check gave. A zero status closes the profile window; another one is looked up in the
// table and shown as a message or a yes/no question. The collection is kept in profiles_, which
// the later steps use without a null check, so it must be fetched first. A process-wide mark keeps
// a second activation from starting while an instance holds it.
IMPLEMENT_DYNCREATE(EndProfile, ZMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_EndProfile, RUNTIME_CLASS(EndProfile)};

// The instance whose activation runs; only it lets go of the mark, so a new
// instance cannot start a second run while one is on.
const EndProfile* g_running = nullptr;

enum class Reply { kMessage, kQuestion };

struct StatusText {
  LONG status;
  Reply reply;
  int textId;
};

constexpr int kNoGeometryText = 8;
// Asked for a non-zero status that the table does not list, such as -107.
constexpr int kOtherFaultQuestion = 11;

constexpr StatusText kStatusTexts[] = {
    // status  reply              text
    {-102,     Reply::kMessage,   7},
    {-103,     Reply::kMessage,   9},
    {-104,     Reply::kMessage,   kNoGeometryText},
    {-105,     Reply::kMessage,   12},
    {-109,     Reply::kMessage,   18},
    {-110,     Reply::kMessage,   16},
    {-106,     Reply::kQuestion,  15},
};

}  // namespace

EndProfile::~EndProfile() {
  // An instance that Activate turned away also ends here; the comparison keeps it from clearing
  // the mark of the one that runs.
  if (g_running == this) g_running = nullptr;
}

void EndProfile::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT EndProfile::Activate(LONG) {
  // Being turned away counts as success, also for a second call on the same instance: the mark
  // stays until the destructor, whatever Activate returned.
  if (g_running != nullptr) return S_OK;
  g_running = this;
  HRESULT result = GetContentProfiles(document_, profiles_.Out());
  LONG status = 0;
  if (SUCCEEDED(result)) result = CheckProfiles(&status);
  if (FAILED(result)) return result;
  // Merging happens even when the check found a fault; the status passed to Answer is the one from
  // before the merge.
  result = MergeEmptyProfiles(profiles_.Get());
  // Nothing drawn in any profile is the user's to hear about, not a silent end.
  if (result == E_FAIL) {
    ShowText(kNoGeometryText, MB_OK);
    return S_OK;
  }
  if (FAILED(result)) return result;
  return Answer(status);
}

// The caller must pass *status as 0, since the loop runs only while it is 0. With statuses 0,
// -103, -104 it stops at the second profile and reports -103.
HRESULT EndProfile::CheckProfiles(LONG* status) {
  LONG kind = 0;
  LONG count = 0;
  HRESULT result = profiles_->GetCheckKind(&kind);
  if (SUCCEEDED(result)) result = profiles_->Count(&count);
  for (LONG index = 1; SUCCEEDED(result) && index <= count && *status == 0; ++index) {
    host::ComPtr<IUnknown> profile;
    if (result = GetProfileAt(profiles_.Get(), index, &profile); FAILED(result)) break;
    const auto check = host::QueryPtr<IZProfileCheck>(profile.Get());
    result = check ? check->CheckProfile(kind, status) : E_NOINTERFACE;
  }
  return result;
}

HRESULT EndProfile::Answer(LONG status) {
  if (status == 0) return profiles_->CloseProfileWindow();
  // Starts as the fallback question; a matching table row replaces it.
  StatusText reply{status, Reply::kQuestion, kOtherFaultQuestion};
  for (const StatusText& each : kStatusTexts) {
    if (each.status == status) reply = each;
  }
  if (reply.reply == Reply::kMessage) {
    ShowText(reply.textId, MB_OK);
    return S_OK;
  }
  // Answering no leaves the profiles and the window as they are. A text that cannot be loaded
  // gives 0, which is not IDYES, so nothing is removed without a question having been shown.
  return ShowText(reply.textId, MB_YESNO) == IDYES ? RemoveProfilesAndClose() : S_OK;
}

HRESULT EndProfile::RemoveProfilesAndClose() {
  LONG count = 0;
  HRESULT result = profiles_->Count(&count);
  // Taken first: removing a profile renumbers those after it.
  std::vector<host::ComPtr<IUnknown>> profiles;
  for (LONG index = 1; SUCCEEDED(result) && index <= count; ++index) {
    host::ComPtr<IUnknown> profile;
    if (result = GetProfileAt(profiles_.Get(), index, &profile); SUCCEEDED(result)) profiles.push_back(profile);
  }
  // If any profile could not be fetched, result already holds the failure and nothing is removed.
  // A failed removal skips the remaining ones, but those already removed stay removed.
  for (const host::ComPtr<IUnknown>& profile : profiles) {
    if (SUCCEEDED(result)) result = RemoveAssocObject(profile.Get());
  }
  // Runs once after the last removal, and the window closes only if it succeeds.
  if (SUCCEEDED(result)) result = RecomputeAssociations();
  return SUCCEEDED(result) ? profiles_->CloseProfileWindow() : result;
}

int EndProfile::ShowText(int textId, UINT buttons) {
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  // The resource handle is shared state: it is switched just for the load and put back before the
  // outcome is tested, so the early return cannot leave it changed.
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(resources);
  CString text;
  const BOOL loaded = text.LoadString(static_cast<UINT>(textId));
  AfxSetResourceHandle(previous);
  if (!loaded) return 0;
  return ::MessageBox(nullptr, text, nullptr, buttons | MB_ICONEXCLAMATION);
}
