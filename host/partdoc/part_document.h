// The part document of the host: the solid parts beside a drawing, reached
// by the part exchange through its automation extension, and the part
// environment: base planes, reference axes and features, reached by scripts.
// A drawing document keeps its part document as the named member
// "PartDocument"; the features are filed in the drawing.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/dispatchkit/own_dispatch.h"
#include "host/partdoc/feature.h"
#include "host/partdoc/part_automation.h"
#include "host/partdoc/profile_plane.h"
#include "host/partdoc/ih_part_doc_auto_extension.h"
#include "host/partdoc/models.h"
#include "host/zengine/iz_document.h"

namespace host {

class Document;

class PartDocument final : public ComObject<IZDocument, _IHPartDocAutoExtension, IZPartDocumentAutomation> {
 public:
  // The drawing files the features and owns the part document; without
  // one (exchange alone) features are filed nowhere.
  static ComPtr<PartDocument> Create(Document* drawing = nullptr);
  HRESULT QueryInterface(REFIID riid, void** object) override;

  // A part document shows no views of its own here: S_FALSE and null.
  HRESULT GetViews(IUnknown** views) override;
  HRESULT GetModels(IUnknown** models) override;
  HRESULT RefPlanes(IDispatch** planes) override;
  HRESULT RefAxes(IDispatch** axes) override;
  HRESULT Features(IDispatch** features) override;

  Models& models() { return *models_.Get(); }
  const Models& models() const { return *models_.Get(); }
  const BasePlanes& planes() const { return planes_; }
  // A new feature of the type, filed in the drawing, last of the features.
  ComPtr<Feature> AddFeature(LONG type);
  const std::vector<ComPtr<Feature>>& features() const { return features_; }
  // The reference axes, in the order they were made.
  const std::vector<ComPtr<IUnknown>>& axes() const { return axes_; }
  void AddAxis(ComPtr<IUnknown> axis) { axes_.push_back(std::move(axis)); }

 private:
  explicit PartDocument(Document* drawing) : drawing_(drawing) {}
  Document* drawing_;
  ComPtr<Models> models_ = Models::Create();
  BasePlanes planes_ = CreateBasePlanes();
  std::vector<ComPtr<Feature>> features_;
  std::vector<ComPtr<IUnknown>> axes_;
  dispatchkit::OwnDispatch dispatch_;
};

// The drawing's part document, made and added as its member when it has none.
PartDocument& PartDocumentOf(Document& document);
// Null when the drawing has none.
PartDocument* FindPartDocument(const Document& document);

}  // namespace host
