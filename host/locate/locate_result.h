// The host's locate result: the hits in list order with the interface
// filter they were asked for.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/locate/iz_locate_hits.h"

namespace host {

class ElementBase;

class LocateResult final : public ComObject<IZLocateInfoArray, IZLocateHits> {
 public:
  static ComPtr<LocateResult> Create(std::vector<IID> filter);

  HRESULT IndexOf(const LocateHit* hit, LONG* index) override;
  HRESULT GetCount(LONG* count) override;
  HRESULT GetHit(LONG index, LocateHit* hit) override;
  HRESULT NextHit(LONG index, LONG* next, LocateHit* hit) override;
  HRESULT VisitAcceptableHits(LONG index, LONG interfaceCount, const IID* const* interfaces, LONG acceptMode,
                              HitVisitor visit, void* context) override;

  const std::vector<IID>& filter() const { return filter_; }
  // Replaces the hits; each record's element is held by the result, and
  // found[i] is the element behind hits[i].
  void SetHits(std::vector<ComPtr<IUnknown>> elements, std::vector<LocateHit> hits, std::vector<ElementBase*> found);

 private:
  explicit LocateResult(std::vector<IID> filter) : filter_(std::move(filter)) {}
  HRESULT HandOut(std::size_t index, LocateHit* hit) const;

  std::vector<IID> filter_;
  std::vector<ComPtr<IUnknown>> elements_;
  std::vector<LocateHit> hits_;
  std::vector<ElementBase*> found_;
};

// The host's result behind the interface, or null for another object.
LocateResult* LocateResultOf(IUnknown* object);

}  // namespace host
