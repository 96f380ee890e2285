// The dimension element: a measured length, angle, radius or diameter of
// the elements it dimensions, drawn as its lines and its text, remeasured
// when they change and saved with its measurement and their ids. Each keeps
// its own parameter block, a copy of the active dimension style's when made.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/dimensions/dimension_layout.h"
#include "host/dimensions/dimension_measure.h"
#include "host/dimensions/dimension_placement.h"
#include "host/dimensions/dimension_text.h"
#include "host/dimensions/iz_dimension.h"
#include "host/dimensions/iz_dimension_properties.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_dynamic_point.h"
#include "host/styles/dim_style_layout.h"

namespace host {

class Document;

struct DimensionOperand {
  IUnknown* element;
  Point2d pick;
  // The caller took the element at an inferred key point.
  bool atKeyPoint = false;
};

// What the factory held when the dimension was made.
struct DimensionCreationOptions {
  LONG axis = 1;
  SHORT angleOption = 0;
  bool operator==(const DimensionCreationOptions&) const = default;
};

class DimensionElement final : public ElementObject<IZDimension, IZDimensionProperties, IZDimensionGraphic> {
 public:
  // Handles and the points a handle object moves: those of the placement,
  // without the text's middle, which stands for the whole dimension.
  static constexpr LONG kDynamicPointCount = 5;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  static constexpr CLSID kClassId = MakeGuid("{3A6D9E15-B27C-4F43-8E90-5C1B7A2F64D8}");
  static ComPtr<DimensionElement> Create() { return ComPtr<DimensionElement>::Adopt(new DimensionElement); }

  const char* KindName() const override { return "dimension"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<ElementLabel> Labels() const override;
  bool PlainlyFartherThan(Point2d point, double distance) const override;
  // DrivingColor of its parameters while it drives, else DrivenColor.
  COLORREF DrawnColour() const override;
  // Its handles are no points to connect to: relationships, inference and
  // cutting, which read KeyPoints, find none, while IZKeyPoints answers the
  // handles. The measured points are hidden, the jog point too unless
  // jogged; the text's middle takes the whole dimension along.
  std::vector<KeyPoint> KeyPoints() const override { return {}; }
  std::optional<KeyPoint> KeyPointAt(int index) const override;
  int KeyPointCount() const override { return kDimensionHandleCount; }
  std::vector<KeyPoint> Handles() const;
  // The measured points come from the elements: only the placement moves.
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  nlohmann::json SaveGeometry() const override;
  bool LoadGeometry(const nlohmann::json& geometry, std::string* error) override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;
  std::vector<NamedElement> NamedElements() const override;
  std::string RefusedNamedKinds(const std::function<IUnknown*(int)>& loadedElement) const override;

  HRESULT GetValue(double* value) override;
  HRESULT SetDriving(BOOL driving) override;
  HRESULT GetDriving(BOOL* driving) override;
  HRESULT SetSecondFlag(BOOL on) override;
  HRESULT GetSecondFlag(BOOL* on) override;
  HRESULT SetPrefix(BSTR text) override { return SetText(text, &texts_.prefix); }
  HRESULT GetPrefix(BSTR* text) override { return GiveText(texts_.prefix, text); }
  HRESULT SetSuffix(BSTR text) override { return SetText(text, &texts_.suffix); }
  HRESULT GetSuffix(BSTR* text) override { return GiveText(texts_.suffix, text); }
  HRESULT SetOverrideText(BSTR text) override { return SetText(text, &texts_.overrideText); }
  HRESULT GetOverrideText(BSTR* text) override { return GiveText(texts_.overrideText, text); }
  using IZElement2d::GetDisplayText;
  HRESULT GetDisplayText(BSTR* text) override { return GiveText(DisplayText(), text); }
  HRESULT GetSubType(SHORT* subType) override;
  HRESULT SetJog(BOOL jog) override;
  HRESULT GetJog(BOOL* jog) override;
  HRESULT SetDisplayType(LONG type) override;
  HRESULT GetDisplayType(LONG* type) override;
  HRESULT SetUpperTolerance(BSTR text) override { return SetText(text, &texts_.upperTolerance); }
  HRESULT GetUpperTolerance(BSTR* text) override { return GiveText(texts_.upperTolerance, text); }
  HRESULT SetLowerTolerance(BSTR text) override { return SetText(text, &texts_.lowerTolerance); }
  HRESULT GetLowerTolerance(BSTR* text) override { return GiveText(texts_.lowerTolerance, text); }
  HRESULT SetToleranceClass(BSTR text) override { return SetText(text, &texts_.toleranceClass); }
  HRESULT GetToleranceClass(BSTR* text) override { return GiveText(texts_.toleranceClass, text); }
  HRESULT SetSuperfix(BSTR text) override { return SetText(text, &texts_.superfix); }
  HRESULT GetSuperfix(BSTR* text) override { return GiveText(texts_.superfix, text); }
  HRESULT SetSubfix(BSTR text) override { return SetText(text, &texts_.subfix); }
  HRESULT GetSubfix(BSTR* text) override { return GiveText(texts_.subfix, text); }
  HRESULT PlaceAt(double x, double y, LONG reserved1, LONG reserved2, LONG modifier) override;
  HRESULT PlaceJogAt(double x, double y, LONG reserved1, LONG reserved2, LONG modifier) override;
  HRESULT PlaceJogPointAt(double x, double y, LONG reserved1, LONG reserved2, LONG modifier) override;
  HRESULT GetDimensionRange(Range2d* range) override;
  HRESULT SetValue(double value) override;
  HRESULT BeginDragAt(double x, double y, LONG reserved1, LONG reserved2, LONG* context) override;
  HRESULT DragTo(double x, double y, LONG reserved1, LONG reserved2, LONG context, LONG modifier) override;
  const DimensionPlacement& placement() const { return placement_; }
  // While driving: how far the elements as they are now measure from the
  // value held (radians wrapped for an angle); none when they give no
  // measurement or the dimension is driven.
  std::optional<double> HeldValueResidual() const override;

  HRESULT GetNumber(LONG getMethod, double* value) override;
  HRESULT PutNumber(LONG putMethod, double value) override;
  HRESULT GetText(LONG getMethod, BSTR* text) override;
  HRESULT PutText(LONG putMethod, BSTR text) override;
  const DimStyleBlock& parameters() const { return parameters_; }
  void SetParameters(const DimStyleBlock& block) { parameters_ = block; }
  const DimensionCreationOptions& creationOptions() const { return options_; }
  void SetCreationOptions(const DimensionCreationOptions& options) { options_ = options; }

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
  // Either form of the saved geometry.
  template <class Geometry>
  bool LoadSaved(const Geometry& geometry, std::string* error);
  static HRESULT SetText(BSTR text, std::string* kept);
  static HRESULT GiveText(const std::string& text, BSTR* out);

  Measurement measurement_{DimensionKind::kLength, {Point2d{0.0, 0.0}, Point2d{0.0, 0.0}}};
  std::vector<ComPtr<IUnknown>> elements_;  // counted: a dimension keeps what it measures
  std::vector<Point2d> picks_;
  std::vector<bool> atKeyPoints_;  // one for each pick
  // The kept elements with their picks, as Measure takes them.
  std::vector<MeasuredOperand> MeasuredOperands() const;
  // What a saved dimension measures, until the loaded document gives it back:
  // a filed element's id, or a named member of one (a rectangle's side).
  struct SavedOperand {
    int id = 0;
    std::string member;
  };
  std::vector<SavedOperand> loadedIds_;
  // The saved operand itself: `holder`, or its member of the saved name.
  static ComPtr<IUnknown> OperandIn(IUnknown* holder, const SavedOperand& saved);
  // What the parameters make of the dimension's drawing.
  DimensionLook Look() const;
  std::array<Point2d, kDimensionHandleCount> HandlePoints() const;
  // Places the dimension through its placement point moved there, the jog
  // point moved by as much.
  void ShiftPlacementTo(Point2d placementPoint);

  // The IZDynamicPoint of the dimension, apart because its count is not the key points'.
  class DynamicPoints final : public IZDynamicPoint {
   public:
    explicit DynamicPoints(DimensionElement& owner) : owner_(owner) {}
    HRESULT QueryInterface(REFIID riid, void** object) override { return owner_.QueryInterface(riid, object); }
    ULONG AddRef() override { return owner_.AddRef(); }
    ULONG Release() override { return owner_.Release(); }
    HRESULT GetCount(LONG* count) override;
    HRESULT GetPoint(LONG index, Point3d* point, LONG* flags, LONG* state) override;
    HRESULT SetPoint(LONG index, const Point3d* point) override;

   private:
    DimensionElement& owner_;
  };
  DynamicPoints dynamicPoints_{*this};
  // Where a drag of the dimension on its own began, and what was placed then.
  struct DragStart {
    Point2d pointer;
    Point2d moved;  // the placement point or the jog point
  };
  std::optional<DragStart> dragStart_;

  bool driving_ = false;
  // The value a driving dimension holds through the relationship solve.
  double heldValue_ = 0.0;
  bool secondFlag_ = false;
  DimensionTexts texts_;
  DimensionPlacement placement_;
  DimensionCreationOptions options_;
  DimStyleBlock parameters_ = NewDimStyleBlock();
};

}  // namespace host
