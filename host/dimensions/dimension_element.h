// The dimension element: a measured length, angle, radius or diameter of
// the elements it dimensions, drawn as its lines and its text, remeasured
// when they change and saved with its measurement and their ids.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/dimensions/dimension_measure.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/element_object.h"

namespace host {

class Document;

struct DimensionOperand {
  IUnknown* element;
  Point2d pick;
};

class DimensionElement final : public ElementObject<IZDimension> {
 public:
  static constexpr CLSID kClassId = MakeGuid("{3A6D9E15-B27C-4F43-8E90-5C1B7A2F64D8}");
  static ComPtr<DimensionElement> Create() { return ComPtr<DimensionElement>::Adopt(new DimensionElement); }

  const char* KindName() const override { return "dimension"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<ElementLabel> Labels() const override;
  std::vector<KeyPoint> KeyPoints() const override { return {}; }
  // A dimension goes where its elements are; it has no handle of its own.
  HRESULT MoveKeyPoint(int, Point2d) override { return E_INVALIDARG; }
  void ApplyTransform(const Matrix2d& matrix) override;
  nlohmann::json SaveGeometry() const override;
  bool LoadGeometry(const nlohmann::json& geometry, std::string* error) override;
  std::vector<NamedElement> NamedElements() const override;
  std::string RefusedNamedKinds(const std::function<IUnknown*(int)>& loadedElement) const override;

  HRESULT GetValue(double* value) override;
  HRESULT SetDriving(BOOL driving) override;
  HRESULT GetDriving(BOOL* driving) override;
  HRESULT SetSecondFlag(BOOL on) override;
  HRESULT GetSecondFlag(BOOL* on) override;
  HRESULT SetPrefix(BSTR text) override { return SetText(text, &prefix_); }
  HRESULT GetPrefix(BSTR* text) override { return GiveText(prefix_, text); }
  HRESULT SetSuffix(BSTR text) override { return SetText(text, &suffix_); }
  HRESULT GetSuffix(BSTR* text) override { return GiveText(suffix_, text); }
  HRESULT SetOverrideText(BSTR text) override { return SetText(text, &overrideText_); }
  HRESULT GetOverrideText(BSTR* text) override { return GiveText(overrideText_, text); }
  HRESULT GetDisplayText(BSTR* text) override { return GiveText(DisplayText(), text); }

  // Measures the elements and keeps them. E_INVALIDARG, with nothing
  // changed, when they are not elements this kind measures.
  HRESULT Dimension(DimensionKind kind, std::span<const DimensionOperand> operands);
  // Measures the kept elements again; S_FALSE, keeping the old measurement,
  // when they no longer give one (a line turned to meet a parallel one).
  HRESULT Remeasure();
  // After loading: takes the elements of the saved ids back from the
  // document; false, keeping the ids, when one of them is not there.
  bool TakeBackElements(const Document& document);
  const Measurement& measurement() const { return measurement_; }
  std::vector<IUnknown*> measuredElements() const;
  std::string DisplayText() const;

 private:
  DimensionElement() = default;
  static HRESULT SetText(BSTR text, std::string* kept);
  static HRESULT GiveText(const std::string& text, BSTR* out);

  Measurement measurement_{DimensionKind::kLength, {Point2d{0.0, 0.0}, Point2d{0.0, 0.0}}};
  std::vector<ComPtr<IUnknown>> elements_;  // counted: a dimension keeps what it measures
  std::vector<Point2d> picks_;
  // What a saved dimension measures, until the loaded document gives it back:
  // a filed element's id, or a named member of one (a rectangle's side).
  struct SavedOperand {
    int id = 0;
    std::string member;
  };
  std::vector<SavedOperand> loadedIds_;
  // The saved operand itself: `holder`, or its member of the saved name.
  static ComPtr<IUnknown> OperandIn(IUnknown* holder, const SavedOperand& saved);
  bool driving_ = false;
  bool secondFlag_ = false;
  std::string prefix_;
  std::string suffix_;
  std::string overrideText_;
};

}  // namespace host
