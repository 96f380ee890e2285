// The dimension handle object's drags: a press on a selected dimension off
// its handles hands the drag to the dimension, which moves its placement by
// the pointer's motion and nothing else; without operands, or on nothing, a
// press starts no drag.
#include "annotation/dim_hso.h"

#include "host/dimensions/dimension_element.h"
#include "host/helper/extension_object.h"
#include "tests/editing/hso_fixture.h"

namespace {

class DimHsoTest : public HandleObjectTest<HdlSvcObjectDim2D> {
 protected:
  // A length of the line (0, 0)-(40, 0), its dimension line at y = 10.
  IUnknown* LengthDimension() {
    line_ = FileLine({0, 0}, {40, 0});
    host::ComPtr<IUnknown> extension;
    EXPECT_EQ(GetExtensionObject(kDimensionFactoryExtensionId, application_->document().Unknown(), extension.Out()),
              S_OK);
    IUnknown* made = nullptr;
    EXPECT_EQ(host::QueryPtr<IZDimensionFactory>(extension.Get())->CreateLinearDimension(line_, &made), S_OK);
    return Keep(made);
  }
  static double Offset(IUnknown* dimension) {
    return dynamic_cast<host::DimensionElement*>(host::ElementOf(dimension))->placement().offset.value_or(10.0);
  }
  IUnknown* line_ = nullptr;
};

TEST_F(DimHsoTest, APressOnTheDimensionMovesItsPlacementByThePointersMotion) {
  IUnknown* dimension = AddOperand(LengthDimension());
  Drag(HandleHit{dimension, 0, 0.0}, 0, {Pixel({20, 10}), Pixel({20, 12}), Pixel({23, 15})});
  EXPECT_NEAR(Offset(dimension), 15, 1e-9);
  double value = 0.0;
  ASSERT_EQ(host::QueryPtr<IZDimension>(dimension)->GetValue(&value), S_OK);
  EXPECT_NEAR(value, 40, 1e-9) << "the line is not moved";
}

TEST_F(DimHsoTest, NoOperandsOrAPressOnNothingStartsNoDrag) {
  IUnknown* dimension = LengthDimension();
  HandleHit onIt{dimension, 0, 0.0};
  EXPECT_EQ(handles()->BeginDrag(&onIt, 0, 0, 100, 100), S_FALSE);
  AddOperand(dimension);
  HandleHit onNothing{nullptr, kWholeElement, 0.0};
  EXPECT_EQ(handles()->BeginDrag(&onNothing, 0, 0, 100, 100), S_FALSE);
  EXPECT_NEAR(Offset(dimension), 10, 1e-9);
}

}  // namespace
