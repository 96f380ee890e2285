// The dimension commands' kind tables: the sub-type of every command type
// on every element class, and that every one-element kind the ribbon offers
// on a curve has a routine to make it.
#include <gtest/gtest.h>

#include <vector>

#include "annotation/dim_kind_choice.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"

namespace {

constexpr DimElementClass kClasses[] = {DimElementClass::kLine,    DimElementClass::kArc,     DimElementClass::kCircle,
                                        DimElementClass::kBspline, DimElementClass::kEllipse, DimElementClass::kPoint,
                                        DimElementClass::kDimension};

TEST(DimKindChoiceTest, EveryCommandTypeOnEveryClass) {
  // Rows: command types 0-7; columns as kClasses.
  const int expected[8][7] = {
      {1, 6, 0, 0, 0, 0, 0}, {3, 7, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 2}, {0, 4, 5, 0, 0, 0, 0},
      {1, 2, 5, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3, 3}, {1, 1, 1, 1, 1, 1, 1},
  };
  for (int type = 0; type < 8; ++type) {
    for (std::size_t column = 0; column < std::size(kClasses); ++column) {
      EXPECT_EQ(ChooseSubType(static_cast<DimensionCommandType>(type), kClasses[column]), expected[type][column])
          << "type " << type << " class " << column;
    }
  }
  EXPECT_EQ(ChooseSubType(kDimSmart, DimElementClass::kNone), kDimSubNone);
  EXPECT_EQ(ChooseSubType(static_cast<DimensionCommandType>(8), DimElementClass::kLine), kDimSubNone);
  EXPECT_EQ(ChooseSubType(static_cast<DimensionCommandType>(-1), DimElementClass::kLine), kDimSubNone);
}

TEST(DimKindChoiceTest, EveryOneElementKindTheRibbonOffersHasARoutine) {
  // The modes whose buttons the smart command enables for each class
  // (a line: length and angle; an arc: all four; a circle: radius and
  // diameter; a B-spline or an ellipse: radius), and smart itself.
  struct Offered {
    DimElementClass elementClass;
    std::vector<DimensionCommandType> types;
  };
  const Offered offered[] = {
      {DimElementClass::kLine, {kDimSmart, kDimLengthMode, kDimAngleMode}},
      {DimElementClass::kArc, {kDimSmart, kDimLengthMode, kDimAngleMode, kDimRadiusMode, kDimDiameterMode}},
      {DimElementClass::kCircle, {kDimSmart, kDimRadiusMode, kDimDiameterMode}},
      {DimElementClass::kBspline, {kDimSmart, kDimRadiusMode}},
      {DimElementClass::kEllipse, {kDimSmart, kDimRadiusMode}},
  };
  for (const Offered& each : offered) {
    for (DimensionCommandType type : each.types) {
      const DimensionSubType subType = ChooseSubType(type, each.elementClass);
      EXPECT_NE(subType, kDimSubNone) << "type " << type << " class " << static_cast<int>(each.elementClass);
      EXPECT_NE(OneElementRoutine(each.elementClass, subType), nullptr)
          << "type " << type << " class " << static_cast<int>(each.elementClass);
    }
  }
}

TEST(DimKindChoiceTest, ClassesStandForTheirInterfaces) {
  EXPECT_EQ(DimElementClassOf(IZLineGeometry2d::iid), DimElementClass::kLine);
  EXPECT_EQ(DimElementClassOf(IZPointGeometry2d::iid), DimElementClass::kPoint);
  EXPECT_EQ(DimElementClassOf(IZDimension::iid), DimElementClass::kDimension);
  EXPECT_EQ(DimElementClassOf(IID_IUnknown), DimElementClass::kNone);
  for (DimElementClass elementClass : kClasses) {
    EXPECT_EQ(DimElementClassOf(DimElementClassInterface(elementClass)), elementClass);
  }
}

}  // namespace
