// A running host with an inference engine made by class identifier, filed
// elements to infer against, and the small objects a command hands the
// engine: its point callback and its operand and value enumerators.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/arc_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/line_element.h"
#include "host/inference/inference_engine.h"
#include "host/inference/inferred_relation.h"
#include "host/inference/relationship_classes.h"

namespace inference_test {

using host::ComPtr;

// Moves the dragged key point of the dynamic element, or keeps the point.
class PointCallback final : public host::ComObject<IZPointCallback> {
 public:
  static ComPtr<PointCallback> Create() { return ComPtr<PointCallback>::Adopt(new PointCallback); }
  // Notes the point and the call, then puts the chosen key point there if the element has key
  // points. With `keyPoint` at -1 nothing moves. The point itself is const, so the callback cannot
  // correct it for the engine.
  HRESULT PointChanged(const Point2d* point) override {
    last = *point;
    ++calls;
    if (auto keyPoints = host::QueryPtr<IZKeyPoints>(dynamic); keyPoints && keyPoint >= 0) {
      const Point3d moved{point->x, point->y, 0.0};
      keyPoints->SetKeyPoint(keyPoint, &moved);
    }
    return S_OK;
  }
  // A plain pointer that holds no reference: the test has to keep the element alive for as long as
  // the callback may be called.
  IUnknown* dynamic = nullptr;
  LONG keyPoint = -1;
  Point2d last{0.0, 0.0};
  int calls = 0;
};

// Serves a fixed list through the COM enumerator calls. The list is copied in, but element
// pointers inside operands are not counted while it holds them, so the elements must outlive the
// enumerator.
template <class Interface, class Item>
class ListEnumerator final : public host::ComObject<Interface> {
 public:
  explicit ListEnumerator(std::vector<Item> items) : items_(std::move(items)) {}
  // Hands out up to `count` items and answers S_FALSE when it runs short. With the one value 25.0,
  // the first Next(1) gives it with S_OK, and the second gives S_FALSE with zero fetched.
  HRESULT Next(ULONG count, Item* out, ULONG* fetched) override {
    ULONG copied = 0;
    for (; copied < count && position_ < items_.size(); ++copied, ++position_) {
      out[copied] = items_[position_];
      if constexpr (std::is_same_v<Item, RelationOperand>) {
        // By COM's rule an interface pointer handed out carries a reference the caller must
        // release. Without this the caller's release would take away one that belongs to the test.
        if (out[copied].element != nullptr) out[copied].element->AddRef();
      }
    }
    if (fetched != nullptr) *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    // May run past the end; Next then finds the position beyond the list and returns no items.
    position_ += count;
    return S_OK;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT Clone(Interface**) override { return E_NOTIMPL; }

 private:
  std::vector<Item> items_;
  std::size_t position_ = 0;
};

class InferenceTest : public ::testing::Test {
 protected:
  // 0.1 mm a pixel: a tolerance zone of 4 pixels is 0.4 mm.
  static constexpr double kPixel = 0.1;

  void SetUp() override {
    application_ = host::Application::Start(host::ViewWindow{800, 600, kPixel, 0.0, 0.0});
    ASSERT_TRUE(application_);
    // Comes after the application has started, and TearDown releases the engine before the
    // application shuts down. A failed ASSERT in SetUp keeps the test body from running.
    ASSERT_EQ(ZCoCreateInstance(host::InferenceEngine::kClassId, nullptr, CLSCTX_INPROC_SERVER,
                                IZInferenceEngine::iid, reinterpret_cast<void**>(engine_.Out())),
              S_OK);
    const InferenceLocateSettings settings{4, {0, 0, 0}, 1, 1, 1, 0};
    ASSERT_EQ(engine_->SetLocateSettings(&settings), S_OK);
  }
  void TearDown() override {
    engine_.Reset();
    application_->Shutdown();
  }

  void Enable(host::InferenceClass inference) {
    ASSERT_EQ(engine_->EnableRelationClass(host::RelationshipClassOf(inference).classId), S_OK);
  }
  void EnableAll() {
    for (const host::RelationshipClassInfo& info : host::kRelationshipClasses) {
      ASSERT_EQ(engine_->EnableRelationClass(info.classId), S_OK);
    }
  }

  // With `filed` false the line stays out of the document, as with an element a command is still
  // drawing; the returned pointer is then what keeps it.
  ComPtr<IUnknown> Line(Point2d start, Point2d end, bool filed = true) {
    auto line = host::LineElement::Create();
    Line2d record{};
    EXPECT_EQ(CreateLine2dFromPoints(&record, start, end), 0);
    EXPECT_EQ(line->SetCurve(&record), S_OK);
    return Keep(line->Unknown(), filed);
  }
  ComPtr<IUnknown> Circle(Point2d center, double radius, bool filed = true) {
    auto circle = host::CircleElement::Create();
    Ellipse2d record{};
    // The record is made from full widths, not radii: a circle of radius 3 passes 6 and 6.
    EXPECT_EQ(CreateEllipse2d(&record, center, 2.0 * radius, 2.0 * radius, 0.0), 0);
    EXPECT_EQ(circle->SetCurve(&record), S_OK);
    return Keep(circle->Unknown(), filed);
  }
  // A circular arc counter-clockwise from start to end angle (radians).
  ComPtr<IUnknown> Arc(Point2d center, double radius, double startAngle, double sweep) {
    auto arc = host::ArcElement::Create();
    // Equal radii make the arc circular. The last angle is a sweep measured from the start: 0.5
    // with a sweep of 2.0 ends at 2.5 radians.
    Arc2d record{center, {1.0, 0.0}, radius, radius, startAngle, sweep, 1};
    EXPECT_EQ(arc->SetCurve(&record), S_OK);
    return Keep(arc->Unknown(), true);
  }

  // The up to two relations one inference gave. The pointers from relation() are valid only while
  // this object holds the relations.
  struct Inferred {
    ComPtr<IZInferredRelation> first, second;
    const host::InferredRelationship* relation(int i) const {
      auto* object = static_cast<host::InferredRelation*>((i == 0 ? first : second).Get());
      return object != nullptr ? &object->relationship() : nullptr;
    }
    // Reads through relation() without a null check, so a test must know the relation is there,
    // for instance from count(), before asking.
    host::InferenceClass inference(int i) const { return relation(i)->relationshipClass->inference; }
    int count() const { return (first ? 1 : 0) + (second ? 1 : 0); }
  };

  // The cursor is set first because Infer takes no point of its own. Without a callback of the
  // test's own, the fixture's is used, which moves whatever Drag last gave it.
  Inferred InferAt(Point2d cursor, PointCallback* callback = nullptr) {
    Inferred out;
    EXPECT_EQ(engine_->SetCursorPoint(view(), &cursor), S_OK);
    EXPECT_EQ(engine_->Infer(callback != nullptr ? callback : callback_.Get(), view(), nullptr, out.first.Out(),
                             out.second.Out()),
              S_OK);
    return out;
  }

  // Registers a relation in the two steps a command uses: the operands first, then the values
  // under the id received. Kinds without values, such as a fix, skip the second step. It expects
  // success, so tests of refusals call the engine directly.
  LONG Register(LONG kind, std::vector<RelationOperand> operands, std::vector<double> values = {}) {
    auto enumerator = ComPtr<IZEnumOperands>::Adopt(
        new ListEnumerator<IZEnumOperands, RelationOperand>(std::move(operands)));
    LONG id = 0;
    EXPECT_EQ(engine_->AddRelation(kind, enumerator.Get(), &id), S_OK);
    if (!values.empty()) {
      auto numbers = ComPtr<IZEnumValues>::Adopt(new ListEnumerator<IZEnumValues, double>(std::move(values)));
      EXPECT_EQ(engine_->SetRelationValues(id, numbers.Get()), S_OK);
    }
    return id;
  }

  // The element the engine moves, with the key point that follows the cursor.
  void Drag(IUnknown* element, LONG keyPoint) {
    // Engine and callback must be told the same element and key point; otherwise the engine would
    // solve for one point while the callback moved another.
    ASSERT_EQ(engine_->SetDynamicElement(element, nullptr), S_OK);
    ASSERT_EQ(engine_->SetDragKeyPoint(keyPoint), S_OK);
    callback_->dynamic = element;
    callback_->keyPoint = keyPoint;
  }
  // What a command does on a pointer move: the key point to the cursor, then inference.
  Inferred MoveTo(IUnknown* element, LONG keyPoint, Point2d cursor) {
    auto keyPoints = host::QueryPtr<IZKeyPoints>(element);
    const Point3d moved{cursor.x, cursor.y, 0.0};
    // The element is moved before inferring, so the relations have to pull it back from where the
    // pointer put it.
    EXPECT_EQ(keyPoints->SetKeyPoint(keyPoint, &moved), S_OK);
    return InferAt(cursor);
  }

  static Point2d KeyPoint(IUnknown* element, LONG index) {
    Point3d point{};
    LONG type = 0;
    EXPECT_EQ(host::QueryPtr<IZKeyPoints>(element)->GetKeyPoint(index, &point, nullptr, nullptr, &type), S_OK);
    return {point.x, point.y};
  }

  IUnknown* view() { return application_->view().Unknown(); }

  ComPtr<host::Application> application_;
  ComPtr<IZInferenceEngine> engine_;
  ComPtr<PointCallback> callback_ = PointCallback::Create();

 private:
  // Sharing gives the caller a reference of its own, so an unfiled element lives on after the
  // local pointer in Line or Circle is gone.
  ComPtr<IUnknown> Keep(IUnknown* element, bool filed) {
    if (filed) {
      EXPECT_EQ(application_->document().AddObject(element, nullptr, nullptr, nullptr), S_OK);
    }
    return ComPtr<IUnknown>::Share(element);
  }
};

}  // namespace inference_test
