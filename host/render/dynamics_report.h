// Reports of what a drag changes, for the display lists: while a batch is
// open, the association engine hands over what each recompute pass changed,
// and every live view set offers it to each list attached to it.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/render/iz_display_list.h"

namespace host {

class ViewSet;

// View sets join at their creation and leave at their destruction.
void JoinDynamicsReports(ViewSet* viewSet);
void LeaveDynamicsReports(ViewSet* viewSet);

// The records a list reads one after the other, each with the flags given;
// every object handed out is counted for the receiver.
class DynamicsChanges final : public ComObject<IZEnumDynamicsChanges> {
 public:
  struct Change {
    ComPtr<IUnknown> object;
    BYTE flags;
  };
  static ComPtr<DynamicsChanges> Create(std::vector<Change> changes) {
    return ComPtr<DynamicsChanges>::Adopt(new DynamicsChanges(std::move(changes)));
  }
  HRESULT Next(ULONG count, DynamicsChangeRecord* records, ULONG* fetched) override;

 private:
  explicit DynamicsChanges(std::vector<Change> changes) : changes_(std::move(changes)) {}
  std::vector<Change> changes_;
  std::size_t next_ = 0;
};

}  // namespace host
