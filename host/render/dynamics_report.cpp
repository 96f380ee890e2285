// Offering the changes of a drag to the lists of every live view set.
#include "host/render/dynamics_report.h"

#include <algorithm>

#include "host/elements/element_base.h"
#include "host/render/shown_document.h"
#include "host/render/view_set.h"
#include "host/zassoc/objects.h"

namespace host {
namespace {

std::vector<ViewSet*>& LiveViewSets() {
  static std::vector<ViewSet*> viewSets;
  return viewSets;
}

void ReportToViewSets(const std::vector<ComPtr<IUnknown>>& changed) {
  // A copy: a list's answer may close a view.
  const std::vector<ViewSet*> viewSets = LiveViewSets();
  for (ViewSet* viewSet : viewSets) {
    if (std::find(LiveViewSets().begin(), LiveViewSets().end(), viewSet) != LiveViewSets().end()) {
      viewSet->ReportDynamics(changed);
    }
  }
}

}  // namespace

void JoinDynamicsReports(ViewSet* viewSet) {
  if (LiveViewSets().empty()) SetAssocDynamicsReporter(&ReportToViewSets);
  LiveViewSets().push_back(viewSet);
}

void LeaveDynamicsReports(ViewSet* viewSet) {
  std::erase(LiveViewSets(), viewSet);
  if (LiveViewSets().empty()) SetAssocDynamicsReporter(nullptr);
}

HRESULT DynamicsChanges::Next(ULONG count, DynamicsChangeRecord* records, ULONG* fetched) {
  if (records == nullptr && count > 0) return E_POINTER;
  ULONG given = 0;
  for (; given < count && next_ < changes_.size(); ++given, ++next_) {
    const Change& change = changes_[next_];
    records[given] = DynamicsChangeRecord{ComPtr<IUnknown>(change.object).Detach(), {}, {}, change.flags};
  }
  if (fetched != nullptr) *fetched = given;
  return given == count ? S_OK : S_FALSE;
}

// An object shows when it is an element drawn in a document one of the
// views shows; its geometry is what the engine says changed.
void ViewSet::ReportDynamics(const std::vector<ComPtr<IUnknown>>& changed) {
  std::vector<DynamicsChanges::Change> changes;
  for (const ComPtr<IUnknown>& object : changed) {
    const ElementBase* element = ElementOf(object.Get());
    const bool shown = element != nullptr && !element->IsDrawnByItsMembers() &&
                       std::any_of(views_.begin(), views_.end(), [&](const ViewEntry& entry) {
                         return element->document() != nullptr && DocumentShownIn(*entry.view) == element->document();
                       });
    changes.push_back({object, static_cast<BYTE>(kDynamicsChangeGeometry | (shown ? kDynamicsChangeShown : 0))});
  }
  // Held for the report: a list may take itself or others out as it answers.
  std::vector<ComPtr<IZDisplayList>> lists;
  for (const Attachment& attachment : attachments_) lists.push_back(QueryPtr<IZDisplayList>(attachment.displayList));
  for (const ComPtr<IZDisplayList>& list : lists) {
    // Lists that take no reports say so at its start.
    if (!list || FAILED(list->BeginDynamicsReport(0, nullptr, 0))) continue;
    list->ShowChangedObjects(0, DynamicsChanges::Create(changes).Get(), 0);
    list->EndDynamicsReport(0);
  }
}

}  // namespace host
