// The three inference menu entries: their stored option, its flip, and the
// checked state the host shows beside each entry.
#include "relationships/inference_menu_toggle.h"

#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/command/command_state_table.h"
#include "framework/document/document_helpers.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/relation_prefs.h"

// Serves three menu entries with one command class and one state callback, told apart by the
// entry's name. Initialize turns the name into entryId_, and Activate reads the stored option,
// flips it and writes it back. The callback reads the same option through ReadOption, so the check
// mark and the next flip start from the same value. Nothing is cached between calls; the
// preferences are the only shared state.
IMPLEMENT_DYNCREATE(KestrovaMenuToggle, SkMsgTarget)

namespace {

constexpr int kDisplayEntry = 10210;
constexpr int kRememberEntry = 10512;
constexpr int kAlignmentEntry = 11302;

struct MenuEntry {
  const char* name;
  int id;
};
// The state registrations below take their names from here by index, so a new entry needs a
// registration of its own and a case in both switches.
constexpr MenuEntry kEntries[] = {
    {"VIEW_DISPLAY_CNSTR", kDisplayEntry},
    {"TOOLS_REMEMBER_CNSTR", kRememberEntry},
    {"TOOLS_ALIGNHORIZONTALORVERTICAL", kAlignmentEntry},
};

// The entry's stored option; the remember and alignment entries answer from
// one kind each, though a flip writes several.
constexpr RelationKind kRememberShownKind = 1;
constexpr RelationKind kAlignmentKinds[] = {6, 7};

// The match is exact and case-sensitive. A null or unknown name gives -1, which the callers take
// as no entry.
int EntryIdOf(const char* name) {
  if (name == nullptr) return -1;
  for (const MenuEntry& entry : kEntries) {
    if (std::strcmp(entry.name, name) == 0) return entry.id;
  }
  return -1;
}

// Answers 0, which means off, for an unknown entry and for a read that writes nothing.
LONG ReadOption(SkRelationPrefs& prefs, int entryId) {
  LONG value = 0;
  switch (entryId) {
    case kDisplayEntry:
      prefs.GetConstraintDisplay(&value);
      break;
    case kRememberEntry:
      prefs.GetRememberFlag(kRememberShownKind, &value);
      break;
    case kAlignmentEntry:
      prefs.GetInferFlag(kAlignmentKinds[0], &value);
      break;
    default:
      break;
  }
  return value;
}

// Answers with no state unless a state is asked for, the command set is this class's and the name
// is in the table. Any nonzero option counts as checked.
int KestrovaToggleCommandActive(std::intptr_t, std::intptr_t, std::intptr_t queryState, const GUID* commandSet,
                                const char* commandName, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
  if (queryState == 0 || commandSet == nullptr || *commandSet != catalogue::CLSID_KestrovaMenuToggle) {
    return kCommandNoState;
  }
  const int entryId = EntryIdOf(commandName);
  if (entryId < 0) return kCommandNoState;
  SkRelationPrefs prefs;
  return ReadOption(prefs, entryId) != 0 ? kCommandChecked : kCommandAvailable;
}

const CatalogueFactory g_factory{catalogue::CLSID_KestrovaMenuToggle, RUNTIME_CLASS(KestrovaMenuToggle)};
const CommandStateRegistration g_displayState{catalogue::CLSID_KestrovaMenuToggle, kEntries[0].name,
                                              &KestrovaToggleCommandActive};
const CommandStateRegistration g_rememberState{catalogue::CLSID_KestrovaMenuToggle, kEntries[1].name,
                                               &KestrovaToggleCommandActive};
const CommandStateRegistration g_alignmentState{catalogue::CLSID_KestrovaMenuToggle, kEntries[2].name,
                                                &KestrovaToggleCommandActive};

}  // namespace

// The entry is looked up even when the base class fails, and the base's result is what the caller
// gets.
HRESULT KestrovaMenuToggle::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  entryId_ = EntryIdOf(argument);
  return result;
}

HRESULT KestrovaMenuToggle::Activate(LONG flags) {
  SkMsgTarget::Activate(flags);
  if (entryId_ < 0) return S_OK;
  SkRelationPrefs prefs;
  // Any nonzero value flips to 0. For an entry with several kinds, the one that was read decides
  // for them all: with alignment kind 6 on and 7 off, both end up off.
  const LONG flipped = ReadOption(prefs, entryId_) == 0 ? 1 : 0;
  // Write failures are not the user's to hear of: the entry shows what was stored.
  switch (entryId_) {
    case kDisplayEntry:
      prefs.SetConstraintDisplay(flipped);
      // The display option changes what is drawn, so the windows have to be refreshed; the other
      // two entries need no redraw.
      RefreshAllDocumentWindows();
      break;
    case kRememberEntry:
      // Reading looks at one kind only, so writing every kind keeps the check mark true for the
      // whole set.
      for (RelationKind kind = 0; kind < kRelationKindCount; ++kind) prefs.SetRememberFlag(kind, flipped);
      break;
    case kAlignmentEntry:
      for (RelationKind kind : kAlignmentKinds) prefs.SetInferFlag(kind, flipped);
      break;
    default:
      break;
  }
  return S_OK;
}

HRESULT KestrovaMenuToggle::GetInfo(LONG* kind, LONG* other) { return AnswerCommandInfo(kOneShotCommandInfo, kind, other); }

void KestrovaMenuToggle::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }
