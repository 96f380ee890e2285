// What every element of a document is besides its kind: its identity, the
// document it is filed in, its owner, its style, and the operations each
// kind implements on its own geometry. The document and the file format
// work on elements through this class.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/curves2d/curve_records.h"
#include "host/elements/geometry_fields.h"
#include "host/styles/style_user.h"
#include "host/vecmath/points_vectors.h"
#include "host/vecmath/range.h"
#include "host/vecmath/transform2d.h"
#include "host/zengine/filed_object.h"
#include "platform/com/unknown.h"

struct IZDynamicPoint;

namespace host {

class Document;
class AttributeSets;

// A line of text an element shows besides its curves.
struct ElementLabel {
  Point2d origin;  // lower-left corner
  double height;   // millimetres
  std::string text;  // UTF-8
};

struct KeyPoint {
  Point2d point;
  LONG type;  // a KeyPointType
  double parameter;
};

// A curve record the element hands out, freed with what it owns.
class OwnedCurve {
 public:
  OwnedCurve() = default;
  // Takes over a record allocated with the task allocator.
  OwnedCurve(void* record, int kind) : curve_{record, kind} {}
  OwnedCurve(OwnedCurve&& other) noexcept : curve_(other.curve_) { other.curve_ = {}; }
  OwnedCurve& operator=(OwnedCurve&& other) noexcept;
  OwnedCurve(const OwnedCurve&) = delete;
  OwnedCurve& operator=(const OwnedCurve&) = delete;
  ~OwnedCurve();

  const TypedCurve2d& get() const { return curve_; }
  // Hands the record to the caller.
  TypedCurve2d Release();

 private:
  TypedCurve2d curve_{nullptr, 0};
};

// A new record of the kind holding a copy of value (a flat record kind);
// empty when memory runs out.
template <class Record>
OwnedCurve MakeFlatCurve(const Record& value, int kind);

class ElementBase : public DocumentFiling, public StyleUser {
 public:
  virtual ~ElementBase();

  // The element's COM identity.
  virtual IUnknown* Identity() = 0;
  // The kind's name in saved documents: "line", "point" ...
  virtual const char* KindName() const = 0;
  virtual CLSID ClassId() const = 0;

  virtual std::vector<OwnedCurve> Curves() const = 0;
  // Hands each curve of Curves() to visit in turn, the records living for
  // the call only; kinds drawn in great numbers answer without allocating.
  virtual void VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const;
  virtual std::vector<KeyPoint> KeyPoints() const = 0;
  // One key point and the count of them: kinds with many answer these
  // without building the whole list, so a walk over them stays linear.
  virtual std::optional<KeyPoint> KeyPointAt(int index) const;
  virtual int KeyPointCount() const { return static_cast<int>(KeyPoints().size()); }
  // E_INVALIDARG for an index the kind does not have; ZE_KEYPOINT_REFUSED
  // when the point cannot go there.
  virtual HRESULT MoveKeyPoint(int index, Point2d to) = 0;
  // The matrix is invertible.
  virtual void ApplyTransform(const Matrix2d& matrix) = 0;
  // The saved geometry, as JSON or in flat form: a kind gives one of each
  // pair, and the other answers from it.
  virtual nlohmann::json SaveGeometry() const;
  virtual void SaveGeometryFields(GeometryFields& geometry) const;
  // Refuses (false, with the reason) anything but a well-formed geometry.
  virtual bool LoadGeometry(const nlohmann::json& geometry, std::string* error);
  virtual bool LoadGeometryFields(const GeometryFields& geometry, std::string* error);
  // The ids of other elements the loaded geometry names (what a dimension
  // measures, a corner's legs), with the field that names them, so that the
  // loader can refuse a file whose names are missing or loop back.
  struct NamedElement {
    int id;
    const char* field;
  };
  virtual std::vector<NamedElement> NamedElements() const { return {}; }
  // Empty when every element it names, found among the loaded ones by id
  // (all there), is of a kind it takes; else why, naming the field.
  virtual std::string RefusedNamedKinds(const std::function<IUnknown*(int)>&) const { return {}; }

  // Texts drawn after the curves; most kinds show none.
  virtual std::vector<ElementLabel> Labels() const { return {}; }
  // The colour its curves and texts are drawn in: its style's, unless its
  // kind takes another from its own state.
  virtual COLORREF DrawnColour() const { return style().color; }
  // How far the elements a driving dimension measures are from the value it
  // holds, for the relationship solve; none for an element that holds none.
  virtual std::optional<double> HeldValueResidual() const { return std::nullopt; }

  Range2d Range() const;
  // True when every curve plainly lies farther than distance from the point,
  // told without making the curves; false when that cannot tell.
  virtual bool PlainlyFartherThan(Point2d, double) const { return false; }
  // True for an element whose look is that of its own filed members, which
  // are drawn themselves; its curves still serve its range and locate.
  virtual bool IsDrawnByItsMembers() const { return false; }
  // The name its owner gives a member that is not filed itself (empty for
  // none), so that what refers to the member can be saved and found again.
  virtual std::u16string NameOfMember(const ElementBase&) const { return {}; }

  IZDynamicPoint* dynamicPointSource() const { return dynamicSource_; }
  void SetDynamicPointSource(IZDynamicPoint* source) { dynamicSource_ = source; }
  // A working copy that follows a preview: views draw it only through the
  // display lists that hold it, and the spatial index leaves it out (set
  // through ShowAsTemporaryGraphics, which tells the index).
  bool shownAsTemporary() const { return shownAsTemporary_; }
  void SetShownAsTemporary(bool temporary) { shownAsTemporary_ = temporary; }
  // An element being placed: found, indexed and saved as any other, but
  // each view draws it over its kept picture instead of into it, so that
  // following the pointer repaints nothing beneath (set through
  // ShowAsWorkingElement, which tells the index).
  bool drawnOverPicture() const { return drawnOverPicture_; }
  void SetDrawnOverPicture(bool over) { drawnOverPicture_ = over; }

  // The user's attribute sets, kept here for the attributes library, which
  // makes them on first use: elements without any carry nothing.
  std::shared_ptr<AttributeSets>& attributeSetsSlot() { return attributeSets_; }
  const AttributeSets* attributeSetsIfAny() const { return attributeSets_.get(); }

 protected:
  ElementBase() = default;

 private:
  std::shared_ptr<AttributeSets> attributeSets_;
  IZDynamicPoint* dynamicSource_ = nullptr;  // held by its registrant, which clears it
  bool shownAsTemporary_ = false;
  bool drawnOverPicture_ = false;
};

// A host-private interface: the element behind any of its interfaces.
struct IZHostElement : IUnknown {
  static constexpr IID iid = MakeGuid("{18C3F375-DF44-49DF-8A8D-D4A655E8122A}");
  virtual ElementBase* Element() = 0;

 protected:
  ~IZHostElement() = default;
};

// The element behind an object, or null when it is not a host element.
ElementBase* ElementOf(IUnknown* object);

}  // namespace host

#include "host/elements/element_base_inline.h"
