// Geometry, file form and automation part of the hole circle element.
#include "host/elements/hole_circle_element.h"

#include <algorithm>
#include <cmath>

#include "catalogue/class_ids.h"
#include "host/comkit/create_instance.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {

// Keeps a centre and three sizes in one record and derives from it the circle that is drawn,
// transformed and handed out as an ellipse record. The first size is that circle's diameter; the
// other two do not shape it. Loading and both setters check their input before they write to the
// record, so a refusal leaves the element as it was. Creation also tries to aggregate an
// automation object, and interface queries are shared between it and the element.
ComPtr<HoleCircleElement> HoleCircleElement::Create() {
  auto element = ComPtr<HoleCircleElement>::Adopt(new HoleCircleElement);
  // Without the automation library the element still works, unscripted.
  ZCoCreateInstance(catalogue::CLSID_HoleCircleObject, element->Unknown(), CLSCTX_INPROC_SERVER, IID_IUnknown,
                    reinterpret_cast<void**>(element->automation_.Out()));
  return element;
}

HRESULT HoleCircleElement::QueryInterface(REFIID riid, void** object) {
  if (riid != IID_IDispatch) {
    // The element answers first, and only E_NOINTERFACE sends the query on. IUnknown therefore
    // comes from the element, which keeps one COM identity for the pair.
    const HRESULT own = ElementObject::QueryInterface(riid, object);
    if (own != E_NOINTERFACE || !automation_) return own;
  }
  // IDispatch goes straight to the automation part; the element is asked for it only when there is
  // no such part.
  if (automation_) return automation_->QueryInterface(riid, object);
  return ElementObject::QueryInterface(riid, object);
}

Ellipse2d HoleCircleElement::Circle() const {
  const double radius = data_.size1 / 2.0;
  return {{data_.centerX, data_.centerY}, {1.0, 0.0}, radius, radius, 1};
}

std::vector<OwnedCurve> HoleCircleElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(Circle(), kCurveKindEllipse));
  return curves;
}

std::vector<KeyPoint> HoleCircleElement::KeyPoints() const {
  return {{{data_.centerX, data_.centerY}, kKeyPointOrdinary, 0.0}};
}

HRESULT HoleCircleElement::MoveKeyPoint(int index, Point2d to) {
  // The centre is the one key point, so dragging it moves the circle and leaves the sizes alone.
  if (index != 0) return E_INVALIDARG;
  data_.centerX = to.x;
  data_.centerY = to.y;
  return S_OK;
}

void HoleCircleElement::ApplyTransform(const Matrix2d& matrix) {
  const Ellipse2d moved = TransformEllipseRecord(matrix, Circle());
  // The ratio has to be taken before the loop below changes size1, which Circle() reads. With
  // size1 at 10 and a matrix that doubles lengths, the radius goes from 5 to 10, the scale is 2
  // and size1 becomes 20.
  const double scale = moved.majorRadius / Circle().majorRadius;
  data_.centerX = moved.center.x;
  data_.centerY = moved.center.y;
  // Sizes that are not used stay -1.0.
  for (double* size : {&data_.size1, &data_.size2, &data_.size3}) {
    if (*size > 0.0) *size *= scale;
  }
}

nlohmann::json HoleCircleElement::SaveGeometry() const {
  return {{"center", PointToJson({data_.centerX, data_.centerY})},
          {"sizes", nlohmann::json::array({data_.size1, data_.size2, data_.size3})}};
}

bool HoleCircleElement::LoadGeometry(const nlohmann::json& geometry, std::string* error) {
  Point2d center{};
  if (!PointFromJson(geometry, "center", &center, error)) return false;
  const auto sizes = geometry.find("sizes");
  // The tests run in this order so that the elements are looked at only once the value is known to
  // be an array of three.
  if (sizes == geometry.end() || !sizes->is_array() || sizes->size() != 3 ||
      !std::all_of(sizes->begin(), sizes->end(), [](const nlohmann::json& size) { return size.is_number(); })) {
    *error = "a hole circle's \"sizes\" are three numbers: the hole's diameter, then two more or -1";
    return false;
  }
  const HoleCircleData data{center.x, center.y, (*sizes)[0].get<double>(), (*sizes)[1].get<double>(),
                            (*sizes)[2].get<double>()};
  // The stored size is a diameter, so it is halved for the radius test; the other two sizes are
  // taken as read.
  if (!IsValidRadius(data.size1 / 2.0)) {
    *error = "a hole circle's first size must be a diameter above the distance tolerance";
    return false;
  }
  data_ = data;
  return true;
}

HRESULT HoleCircleElement::GetGeometry(HoleCircleData* data) { return GiveRecord(data_, data); }

HRESULT HoleCircleElement::SetGeometry(const HoleCircleData* data) {
  if (data == nullptr) return E_POINTER;
  if (!IsValidRadius(data->size1 / 2.0)) return E_INVALIDARG;
  data_ = *data;
  return S_OK;
}

HRESULT HoleCircleElement::GetGeometry(Ellipse2d* circle) { return GiveRecord(Circle(), circle); }

HRESULT HoleCircleElement::SetGeometry(const Ellipse2d* circle) {
  if (circle == nullptr) return E_POINTER;
  // Radii that differ by less than the distance tolerance pass as a circle, and the major one is
  // then used.
  if (!IsValidEllipseRecord(*circle) || std::fabs(circle->majorRadius - circle->minorRadius) >= GetDistanceTolerance()) {
    return E_INVALIDARG;
  }
  data_.centerX = circle->center.x;
  data_.centerY = circle->center.y;
  // The second and third sizes keep their values, and the record's axis direction is not stored,
  // since Circle() gives +x.
  data_.size1 = 2.0 * circle->majorRadius;
  return S_OK;
}

}  // namespace host
