// The delete command: the select set's elements leave the document, and
// with them what relates them (relationships, dimensions on them).
#include "transform/delete_command.h"

#include <vector>

#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/document/assoc_helpers.h"
#include "framework/modify/res_message_wnd.h"
#include "framework/module/locale_instance.h"
#include "host/comkit/com_object.h"
#include "host/comkit/object_enumerator.h"
#include "host/elements/iz_element2d.h"
#include "host/relations/relations_of_elements.h"
#include "host/zassoc/steps.h"
#include "platform/com/enum_unknown.h"
#include "platform/win32/messages.h"
#include "transform/relation_lists.h"

// Deletes the whole selection as soon as the command is activated, then stops the command.
// Activate either reports an empty selection or brackets DeleteSelection in one association step
// and recomputes afterwards. DeleteSelection works from its own list of the selected elements, and
// DeleteElement removes the relations on each one before the element itself.
IMPLEMENT_DYNCREATE(SkDeleteCmd, ZMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkDeleteCmd, RUNTIME_CLASS(SkDeleteCmd)};

// Activate passes the first and last of these ids, 12213 and 12214, straight to the message
// window, not the strings loaded into texts_.
constexpr int kTextIds[4] = {12213, 12211, 12212, 12214};
constexpr int kCaption = 12213;
constexpr int kNothingSelected = 12214;

// The relationships and dimensions that hold the element, counted.
std::vector<host::ComPtr<IUnknown>> RelationsOn(IUnknown* element) {
  // The vector takes its own references, so the relations stay valid after the lists go out of
  // scope and while the caller deletes them one by one. A failed read gives an empty vector, not
  // an error.
  std::vector<host::ComPtr<IUnknown>> relations;
  const auto one = host::ObjectEnumerator::Create({host::ComPtr<IUnknown>::Share(element)});
  RelationLists lists;
  if (FAILED(lists.Read(one->Unknown()))) return relations;
  for (LONG i = 0; i < lists.insideCount; ++i) relations.push_back(host::ComPtr<IUnknown>::Share(lists.inside[i]));
  for (LONG i = 0; i < lists.outsideCount; ++i) relations.push_back(host::ComPtr<IUnknown>::Share(lists.outside[i]));
  return relations;
}

}  // namespace

SkDeleteCmd::SkDeleteCmd() { LoadStrings(4, kTextIds, texts_); }

void SkDeleteCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkDeleteCmd::GetInfo(LONG* kind, LONG* other) { return AnswerCommandInfo(kOneShotCommandInfo, kind, other); }

HRESULT SkDeleteCmd::Activate(LONG flags) {
  HRESULT result = ZMsgTarget::Activate(flags);
  LONG count = 0;
  if (SUCCEEDED(result)) result = selectSet_->GetCount(&count);
  if (SUCCEEDED(result) && count == 0) {
    HINSTANCE resources = nullptr;
    GetResourceInstance(&resources);
    SkResMessageWnd().ShowMessage(resources, kNothingSelected, kCaption, MB_OK);
  } else if (SUCCEEDED(result)) {
    // The step is closed whatever the walk met, so no bracket is left open.
    BeginAssocStep();
    result = DeleteSelection();
    EndAssocStep();
    // Recomputes even after a failed deletion, because elements deleted before the failure are
    // already gone. The deletion's error takes precedence over the one from recomputing.
    const HRESULT recomputed = Recompute();
    if (SUCCEEDED(result)) result = recomputed;
  }
  // Every path comes through here, including a failed activation and an empty selection, so the
  // command does not stay active.
  if (commandManager_ != nullptr) commandManager_->StopCommand();
  return result;
}

HRESULT SkDeleteCmd::Deactivate(LONG flags) {
  ClearPrompt();
  return ZMsgTarget::Deactivate(flags);
}

// Copies the selection into a vector first, because the loop takes elements out of the select set
// as it goes. If the third of five fails, the first two are deleted and out of the set, while the
// other three stay selected.
HRESULT SkDeleteCmd::DeleteSelection() {
  std::vector<host::ComPtr<IUnknown>> elements;
  host::ComPtr<IUnknown> enumerator;
  HRESULT result = selectSet_->Enumerate(enumerator.Out());
  if (FAILED(result)) return result;
  const auto walk = host::QueryPtr<IEnumUnknown>(enumerator.Get());
  IUnknown* next = nullptr;
  while (walk && walk->Next(1, &next, nullptr) == S_OK) elements.push_back(host::ComPtr<IUnknown>::Adopt(next));
  for (const host::ComPtr<IUnknown>& element : elements) {
    result = DeleteElement(element.Get());
    if (FAILED(result)) return result;
    selectSet_->Remove(element.Get());
  }
  return selectSet_->RemoveAll();
}

// Relations are read afresh for each element, after the deletions before it, not gathered once for
// the whole selection. A relation that cannot be deleted stops the work with its element still in
// place.
HRESULT SkDeleteCmd::DeleteElement(IUnknown* element) {
  for (const host::ComPtr<IUnknown>& relation : RelationsOn(element)) {
    if (const HRESULT result = DeleteRelation(relation.Get()); FAILED(result)) return result;
  }
  // Elements with the 2D interface delete themselves; any other object is removed through the
  // association helper.
  if (auto shape = host::QueryPtr<IZElement2d>(element)) return shape->Delete();
  return RemoveAssocObjectAndRecompute(element);
}
