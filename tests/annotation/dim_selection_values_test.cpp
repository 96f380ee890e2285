// Gathering the selected dimensions' values: what they share is shown, what
// differs is blanked, by the rules of each value; other elements are skipped.
#include "annotation/dim_selection_values.h"

#include <functional>
#include <string>
#include <vector>

#include "tests/host/dimensions_fixture.h"

namespace {

using host::ComPtr;

// Tests build dimensions on lines and circles with the factory of the base fixture, adjust them
// through their interfaces, and hand them to Gather, which returns what GatherDimensionValues
// makes of the selection. A blanked result looks different by field: 0 for the value and sub-type,
// -1 for format and precision, an empty string for texts, and kDimClassMixed for the class. The
// helpers return owning pointers, and a selection has to hold them for as long as its elements are
// in use.
class DimSelectionValuesTest : public DimensionsTest {
 protected:
  ComPtr<IUnknown> Length(double length) {
    ComPtr<IUnknown> made;
    EXPECT_EQ(factory_->CreateLinearDimension(Line({0, 0}, {length, 0}).Get(), made.Out()), S_OK);
    return made;
  }
  ComPtr<IUnknown> Angle(double degrees) {
    const double radians = degrees * kPi / 180.0;
    ComPtr<IUnknown> made;
    EXPECT_EQ(factory_->CreateAngularDimension(Line({0, 0}, {10 * std::cos(radians), 10 * std::sin(radians)}).Get(),
                                               made.Out()),
              S_OK);
    return made;
  }
  ComPtr<IUnknown> Radius(double radius) {
    ComPtr<IUnknown> made;
    EXPECT_EQ(factory_->CreateRadialDimension(Circle({0, 0}, radius).Get(), made.Out()), S_OK);
    return made;
  }
  // The temporary reference ends with the return, so the raw pointer is good only while the
  // caller's made keeps the element alive.
  static IZDimension* Dim(const ComPtr<IUnknown>& made) { return host::QueryPtr<IZDimension>(made.Get()).Get(); }
  // Taking the setter as a member pointer lets one helper serve override, tolerance and affix
  // texts. The helper owns the string and frees it after the call.
  static void SetText(const ComPtr<IUnknown>& made, HRESULT (IZDimension::*set)(BSTR), const char16_t* text) {
    BSTR value = SysAllocString(text);
    EXPECT_EQ((Dim(made)->*set)(value), S_OK);
    SysFreeString(value);
  }
  // The put argument is the number of a style field's write method, such as 15 for AngularFormat.
  static void SetNumber(const ComPtr<IUnknown>& made, LONG put, double value) {
    EXPECT_EQ(host::QueryPtr<IZDimensionProperties>(made.Get())->PutNumber(put, value), S_OK);
  }
  // The vector passed on holds borrowed pointers; selected keeps the elements alive until the call
  // is over.
  static DimSelectionValues Gather(const std::vector<ComPtr<IUnknown>>& selected) {
    std::vector<IUnknown*> elements;
    for (const ComPtr<IUnknown>& each : selected) elements.push_back(each.Get());
    DimSelectionValues values;
    EXPECT_EQ(GatherDimensionValues(elements, &values), S_OK);
    return values;
  }
};

TEST_F(DimSelectionValuesTest, ValueSubTypeAndClassAreKeptOnlyWhereEveryDimensionShares) {
  struct Case {
    const char* what;
    // A function rather than a ready list, so each row creates its own dimensions only when its
    // turn comes.
    std::function<std::vector<ComPtr<IUnknown>>()> select;
    double value;
    SHORT subType;
    int angularClass;
  };
  // Value, sub-type and class are judged separately. A length of 10 and a radius of 10 agree in
  // value and class, so 10 stays while the sub-type drops to 0; lengths of 10 and 10.5 keep
  // sub-type 1 but lose the value.
  const Case cases[] = {
      {"one length", [&] { return std::vector{Length(40)}; }, 40, 1, kDimClassLinear},
      {"equal lengths", [&] { return std::vector{Length(40), Length(40)}; }, 40, 1, kDimClassLinear},
      {"different lengths", [&] { return std::vector{Length(10), Length(10.5)}; }, 0, 1, kDimClassLinear},
      {"a length and a radius", [&] { return std::vector{Length(10), Radius(10)}; }, 10, 0, kDimClassLinear},
      {"a length and an angle", [&] { return std::vector{Length(40), Angle(30)}; }, 0, 0, kDimClassMixed},
      {"a line among them is skipped", [&] { return std::vector{Length(40), Line({0, 0}, {5, 0}), Length(40)}; }, 40,
       1, kDimClassLinear},
      {"two angles", [&] { return std::vector{Angle(30), Angle(45)}; }, 0, 3, kDimClassAngular},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const DimSelectionValues values = Gather(each.select());
    EXPECT_NEAR(values.value, each.value, 1e-9);
    EXPECT_EQ(values.subType, each.subType);
    EXPECT_EQ(values.angularClass, each.angularClass);
  }
}

TEST_F(DimSelectionValuesTest, NoDimensionAtAllBlanksEverything) {
  const DimSelectionValues values = Gather({Line({0, 0}, {5, 0})});
  EXPECT_EQ(values.dimensionCount, 0);
  EXPECT_EQ(values.angularClass, kDimClassMixed);
  EXPECT_EQ(values.format, -1);
  EXPECT_EQ(values.precision, -1);
  EXPECT_EQ(values.affixes[kDimPrefix], "");
}

TEST_F(DimSelectionValuesTest, FormatAndPrecisionByClassAndUnitMode) {
  struct Case {
    const char* what;
    std::function<std::vector<ComPtr<IUnknown>>()> select;
    int format;
    int precision;
  };
  const auto angleWith = [&](double degrees, double format, double unitMode, double precision) {
    ComPtr<IUnknown> made = Angle(degrees);
    // UnitMode has no write number in the layout, so it is set in a copy of the parameter block
    // that is then put back.
    host::DimStyleBlock block = DimensionOf(made.Get())->parameters();
    host::WriteDimNumber(block, *host::DimFieldNamed("UnitMode"), unitMode);
    DimensionOf(made.Get())->SetParameters(block);
    SetNumber(made, 15, format);
    // Which precision field applies depends on class, format and unit mode, so the write number is
    // looked up with the same three values; a fixed number would set a field that some rows do not
    // read.
    SetNumber(made, DimPrecisionWriteNumber(kDimClassAngular, static_cast<int>(format), static_cast<int>(unitMode)),
              precision);
    return made;
  };
  // Two lengths blank both results even when they are equal. Angles of format 1 keep the format
  // while only the precisions differ. For format 2 the unit mode counts too: modes 1 and 2 blank
  // the format although both dimensions have 2, while their shared precision 2 stays.
  const Case cases[] = {
      {"one length reads its precision", [&] { return std::vector{Length(40)}; }, 1, 3},
      {"two lengths blank both", [&] { return std::vector{Length(40), Length(40)}; }, -1, -1},
      {"degrees of one precision", [&] { return std::vector{angleWith(30, 1, 1, 2), angleWith(45, 1, 1, 2)}; }, 1, 2},
      {"degrees of two precisions", [&] { return std::vector{angleWith(30, 1, 1, 2), angleWith(45, 1, 1, 4)}; }, 1,
       -1},
      {"degrees and another format", [&] { return std::vector{angleWith(30, 1, 1, 2), angleWith(45, 2, 1, 2)}; }, -1,
       2},
      {"another format, two unit modes", [&] { return std::vector{angleWith(30, 2, 1, 2), angleWith(45, 2, 2, 2)}; },
       -1, 2},
      {"another format, second unit mode", [&] { return std::vector{angleWith(30, 2, 2, 3), angleWith(45, 2, 2, 4)}; },
       2, -1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const DimSelectionValues values = Gather(each.select());
    EXPECT_EQ(values.format, each.format);
    EXPECT_EQ(values.precision, each.precision);
  }
  EXPECT_NE(Gather({angleWith(30, 1, 2, 2)}).unitMode, -1) << "the unit mode is read for degrees too";
}

TEST_F(DimSelectionValuesTest, OverrideToleranceAndAffixTextsAreKeptWhereShared) {
  const ComPtr<IUnknown> a = Length(40), b = Length(40), c = Length(40);
  // The texts differ on purpose: overrideShown is still 1 below, so it tells that each dimension
  // has an override, not that the overrides agree.
  SetText(a, &IZDimension::SetOverrideText, u"12");
  SetText(b, &IZDimension::SetOverrideText, u"13");
  for (const ComPtr<IUnknown>& each : {a, b}) {
    ASSERT_EQ(Dim(each)->SetDisplayType(2), S_OK);
    SetText(each, &IZDimension::SetUpperTolerance, u"0.1");
    SetText(each, &IZDimension::SetPrefix, u"2x");
  }
  SetText(a, &IZDimension::SetSuffix, u"A");
  SetText(b, &IZDimension::SetSuffix, u"B");
  // Only a gets a lower tolerance, so that text is blanked while toleranceCommon stays 1 on the
  // shared display type 2.
  SetText(a, &IZDimension::SetLowerTolerance, u"0.2");
  DimSelectionValues values = Gather({a, b});
  EXPECT_EQ(values.overrideShown, 1);
  EXPECT_EQ(values.toleranceCommon, 1);
  EXPECT_EQ(values.upperTolerance, "0.1");
  EXPECT_EQ(values.lowerTolerance, "");
  EXPECT_EQ(values.affixes[kDimPrefix], "2x");
  EXPECT_EQ(values.affixes[kDimSuffix], "");

  // The display types are now 2, 2 and 3, so neither the tolerances nor the class are common to
  // all three.
  ASSERT_EQ(Dim(c)->SetDisplayType(3), S_OK);
  values = Gather({a, b, c});
  EXPECT_EQ(values.overrideShown, 0) << "the third has no override";
  EXPECT_EQ(values.toleranceCommon, 0);
  EXPECT_EQ(values.classCommon, 0);

  // Nothing here clears the text "12" on a; making the dimension driving is enough to take
  // overrideShown from 1 to 0.
  ASSERT_EQ(Dim(a)->SetDriving(TRUE), S_OK);
  values = Gather({a});
  EXPECT_EQ(values.driving, 1);
  EXPECT_EQ(values.overrideShown, 0) << "a driving dimension shows its value";
}

}  // namespace
