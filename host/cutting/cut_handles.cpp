// The table of cut handles. Commands run on one thread, so a plain map serves.
#include "host/cutting/cut_handles.h"

#include <map>

namespace host {
namespace {

struct CutTable {
  std::map<LONG, CutRecord> records;
  LONG next = 1;
};

CutTable& Table() {
  static CutTable table;
  return table;
}

}  // namespace

LONG AddCutRecord(CutRecord record) {
  CutTable& table = Table();
  const LONG handle = table.next++;
  table.records.emplace(handle, std::move(record));
  return handle;
}

CutRecord* FindCutRecord(LONG handle, IUnknown* element) {
  auto& records = Table().records;
  const auto found = records.find(handle);
  if (found == records.end() || found->second.element.Get() != element) return nullptr;
  return &found->second;
}

bool ReleaseCutRecord(LONG handle, IUnknown* element) {
  if (FindCutRecord(handle, element) == nullptr) return false;
  Table().records.erase(handle);
  return true;
}

}  // namespace host
