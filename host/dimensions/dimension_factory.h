// The dimension factory: the document extension that makes dimension
// elements, files them, relates them to what they measure, and keeps the
// overrides callers set on it. One factory per document.
#pragma once

#include <span>

#include "host/comkit/com_object.h"
#include "host/dimensions/dimension_element.h"
#include "host/dimensions/iz_dimension.h"

namespace host {

class Document;

class DimensionFactory final : public ComObject<IZDimensionFactory> {
 public:
  // The document's factory, made at the first request.
  static ComPtr<IUnknown> CreateFor(Document& document);

  HRESULT CreateLinearDimension(IUnknown* element, IUnknown** dimension) override;
  HRESULT CreateAngularDimension(IUnknown* element, IUnknown** dimension) override;
  HRESULT CreateRadialDimension(IUnknown* element, IUnknown** dimension) override;
  HRESULT CreateSecondRadialDimension(IUnknown* element, IUnknown** dimension) override;
  HRESULT CreateDiameterDimension(IUnknown* element, IUnknown** dimension) override;
  HRESULT CreateDistanceBetween(IUnknown* first, DimPick firstPick, LONG firstFlag, IUnknown* second,
                                DimPick secondPick, LONG secondFlag, IUnknown** dimension) override;
  HRESULT CreateAngleBetween(IUnknown* first, DimPick firstPick, LONG firstFlag, IUnknown* second, DimPick secondPick,
                             LONG secondFlag, IUnknown** dimension) override;
  HRESULT CreateThreeElementAngle(IUnknown* vertex, DimPick vertexPick, LONG vertexFlag, IUnknown* first,
                                  DimPick firstPick, LONG firstFlag, IUnknown* second, DimPick secondPick,
                                  LONG secondFlag, IUnknown** dimension) override;
  HRESULT GetOverride(IZDimensionOverride** override) override;
  HRESULT SetOverride(IZDimensionOverride* override) override;
  HRESULT ClearOverride() override;
  HRESULT GetDispatchOverride(IUnknown** override) override;
  HRESULT SetDispatchOverride(IUnknown* override) override;
  HRESULT ClearDispatchOverride() override;
  HRESULT SetAxis(LONG axis) override;
  HRESULT GetAxis(LONG* axis) override;
  HRESULT SetAngleOption(SHORT option) override;
  HRESULT GetAngleOption(SHORT* option) override;

  // The document goes: the factory, still held by a caller, makes nothing more.
  void Orphan() { document_ = nullptr; }

 private:
  explicit DimensionFactory(Document& document) : document_(&document) {}

  // Of the first kind that the first element answers; the elements picked
  // at their middle when no pick is given.
  HRESULT Make(std::span<const DimensionKind> kinds, std::span<const DimensionOperand> operands, const char* call,
               IUnknown** dimension);
  HRESULT MakeOne(std::span<const DimensionKind> kinds, IUnknown* element, const char* call, IUnknown** dimension);

  Document* document_;  // not counted: the document owns its factory
  ComPtr<IZDimensionOverride> override_;
  ComPtr<IUnknown> dispatchOverride_;
  DimensionCreationOptions options_;
};

}  // namespace host
