// A feature of the part (protrusion, hole, pattern ...): its profile sets as
// members, the type it was started as, and whether its profile is finished.
#pragma once

#include <string>

#include "host/dispatchkit/own_dispatch.h"
#include "host/comkit/object_for_owner.h"
#include "host/partdoc/part_automation.h"
#include "host/partdoc/part_class_ids.h"
#include "host/partdoc/part_group_object.h"

namespace host {

// The feature types 1 to 9 by name: "Protrusion" ... "Circular Pattern";
// empty outside.
std::u16string FeatureTypeName(LONG type);

class Feature final : public PartGroupObject<IZFeatureAutomation, IZKeptObjects> {
 public:
  static ComPtr<Feature> Create(LONG type);

  HRESULT QueryInterface(REFIID riid, void** object) override;
  CLSID ClassId() const override { return CLSID_Feature; }
  HRESULT ProfileSets(IDispatch** sets) override;
  HRESULT GetType(LONG* type) override;
  HRESULT GetCaption(BSTR* caption) override;
  HRESULT GetDone(SHORT* done) override;
  HRESULT FindKept(REFCLSID clsid, IUnknown** object) override { return kept_.Find(clsid, object); }
  HRESULT Keep(REFCLSID clsid, IUnknown* object) override {
    kept_.Keep(clsid, object);
    return S_OK;
  }

  LONG type() const { return type_; }
  bool done() const { return done_; }
  // The axis a profile command set for the feature, or null.
  IUnknown* referenceAxis() const { return referenceAxis_.Get(); }
  void SetReferenceAxis(IUnknown* axis) { referenceAxis_ = ComPtr<IUnknown>::Share(axis); }
  void MarkDone() { done_ = true; }

 private:
  explicit Feature(LONG type) : type_(type) {}
  LONG type_;
  bool done_ = false;
  KeptObjects kept_;
  ComPtr<IUnknown> referenceAxis_;
  dispatchkit::OwnDispatch dispatch_;
};

}  // namespace host
