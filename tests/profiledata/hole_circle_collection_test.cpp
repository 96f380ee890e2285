// The hole-circle collection through its member names, as scripts use it:
// Item by every kind of index, Count, Add, and the enumerator's walk.
#include <gtest/gtest.h>

#include "catalogue/class_ids.h"
#include "host/elements/element_base.h"
#include "host/elements/group_element.h"
#include "host/elements/iz_hole_circle2d.h"
#include "host/elements/line_element.h"
#include "host/zengine/filed_object.h"
#include "host/zengine/iz_container.h"
#include "platform/com/enum_variant.h"
#include "tests/profiledata/automation_fixture.h"

namespace {

using automation_test::Long;
using automation_test::Method;
using automation_test::Real;
using automation_test::Text;
using host::ComPtr;

// The document holds a hole circle, a line and another hole circle, in that order. Positions in
// the collection count hole circles only, so the third element added is item 2.
class HoleCircleCollectionTest : public automation_test::AutomationTest {
 protected:
  // The base set-up runs first because document() reads the application that it starts.
  void SetUp() override {
    AutomationTest::SetUp();
    holes_ = CollectionOf(document());
    first_ = Add(1, 2);
    // An element of another class between the two: no item of the collection.
    line_ = host::LineElement::Create();
    host::QueryPtr<IZContainer>(document())->AddObject(line_->Unknown(), nullptr, nullptr, nullptr);
    second_ = Add(3, 4);
  }
  // The test's references are dropped before the base shuts the application down, so none of them
  // outlives the host.
  void TearDown() override {
    first_.Reset();
    second_.Reset();
    holes_.Reset();
    line_.Reset();
    AutomationTest::TearDown();
  }

  // The owner goes in as the outer object of the creation call. COM allows only IUnknown to be
  // asked for together with an outer object, so IDispatch is queried in a second step. A null
  // owner gives a collection that belongs to nothing.
  static ComPtr<IDispatch> CollectionOf(IUnknown* owner) {
    ComPtr<IUnknown> collection;
    EXPECT_EQ(CoCreateInstance(catalogue::CLSID_HoleCircleCollection, owner, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(collection.Out())),
              S_OK);
    return host::QueryPtr<IDispatch>(collection.Get());
  }
  // The result variant carries a reference for the caller. Adopt takes it over without counting
  // again, which is why the variant is not cleared here. Without a collection argument the new
  // hole circle goes to the document's own collection.
  ComPtr<IDispatch> Add(double x, double y, IDispatch* collection = nullptr) {
    VARIANT result;
    EXPECT_EQ(Method(collection != nullptr ? collection : holes_.Get(), u"Add", {Real(x), Real(y)}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_DISPATCH);
    return ComPtr<IDispatch>::Adopt(result.pdispVal);
  }
  // The number an element is filed under, which is not its position in the collection; the item
  // test builds element names from it.
  static int IdOf(IUnknown* element) { return host::FilingOf(element)->id(); }

  ComPtr<IDispatch> holes_;
  ComPtr<IDispatch> first_;
  ComPtr<IDispatch> second_;
  ComPtr<host::LineElement> line_;
};

TEST_F(HoleCircleCollectionTest, AddMakesAHoleCircleOfTheOwnerWithTheDefaultSizes) {
  const auto holeCircle = host::QueryPtr<IZHoleCircle2d>(first_.Get());
  ASSERT_TRUE(holeCircle);
  HoleCircleData data{};
  ASSERT_EQ(holeCircle->GetGeometry(&data), S_OK);
  EXPECT_EQ(data.centerX, 1);
  EXPECT_EQ(data.centerY, 2);
  // Only the centre was passed to Add, so these three sizes are the ones it fills in itself.
  EXPECT_EQ(data.size1, 0.01);
  EXPECT_EQ(data.size2, 0.02);
  EXPECT_EQ(data.size3, 0.03);
  EXPECT_EQ(host::FilingOf(first_.Get())->owner(), document());
  // Made without a style: the default hole look, derived from the document's style.
  const host::ElementStyle& look = host::ElementOf(first_.Get())->style();
  EXPECT_EQ(look.color, 255u);
  EXPECT_EQ(look.width, 1.0);
  EXPECT_EQ(look.dashLengths, (std::vector<double>{10.0, 5.0}));
  VARIANT count;
  // Written in lower case here and as "Count" further down: member names are found whatever their
  // case.
  ASSERT_EQ(Method(holes_.Get(), u"count", {}, &count), S_OK);
  EXPECT_EQ(count.vt, VT_I4);
  EXPECT_EQ(count.lVal, 2);
}

struct ItemCase {
  const char* meaning;
  // A text or array index owns memory. The test that builds the table frees it after the last
  // case.
  VARIANT index;
  HRESULT expected;
  int item;  // 1 or 2: which hole circle; 0: none
};

TEST_F(HoleCircleCollectionTest, ItemTakesEveryIndexFormAsItsRulesSay) {
  // The names are put together at run time because the numbers are known only once the elements
  // are filed. The digits are plain ASCII, so widening them one by one is enough.
  const std::u16string secondName = u"Hole Circle " + [&] {
    const std::string digits = std::to_string(IdOf(second_.Get()));
    return std::u16string(digits.begin(), digits.end());
  }();
  const std::string lineDigits = std::to_string(IdOf(line_->Unknown()));
  const std::u16string lineName = u"Line " + std::u16string(lineDigits.begin(), lineDigits.end());
  VARIANT yes;
  yes.vt = VT_BOOL;
  yes.boolVal = VARIANT_TRUE;
  VARIANT empty{};
  VARIANT null;
  null.vt = VT_NULL;
  VARIANT array;
  array.vt = VT_ARRAY | VT_R8;
  array.parray = SafeArrayCreateVector(VT_R8, 0, 1);
  // Plain values are brought to a 16-bit index first: 2.5 and 1.5 both round to 2, true becomes
  // -1, and 40000 is over the limit of 32767. An index below 1 is an error, while one past the end
  // is S_FALSE with no item. A text such as "Hole Circle 7" is taken by the element's filed number
  // instead, and finds nothing if that element is of another class.
  const ItemCase cases[] = {
      {"VT_I4 1: the first", Long(1), S_OK, 1},
      {"VT_R8 2.5 rounds to even: the second", Real(2.5), S_OK, 2},
      {"VT_R8 1.5 rounds to even: the second", Real(1.5), S_OK, 2},
      {"a text holding a number: the second", Text(u"2"), S_OK, 2},
      {"past the last hole circle", Long(3), S_FALSE, 0},
      {"zero", Long(0), DISP_E_BADINDEX, 0},
      {"VT_BOOL true is -1", yes, DISP_E_BADINDEX, 0},
      {"VT_EMPTY is 0", empty, DISP_E_BADINDEX, 0},
      {"VT_I4 40000 does not fit VT_I2", Long(40000), DISP_E_BADINDEX, 0},
      {"null", null, DISP_E_TYPEMISMATCH, 0},
      {"an array", array, DISP_E_TYPEMISMATCH, 0},
      {"a name and the number of a hole circle", Text(secondName.c_str()), S_OK, 2},
      {"a name and the number of an element of another class", Text(lineName.c_str()), S_FALSE, 0},
      {"a name without a number", Text(u"Hole"), DISP_E_BADINDEX, 0},
  };
  for (const ItemCase& each : cases) {
    SCOPED_TRACE(each.meaning);
    VARIANT result;
    EXPECT_EQ(Method(holes_.Get(), u"Item", {each.index}, &result), each.expected);
    // Having no item may show as an untouched empty variant or as a null dispatch pointer; both
    // forms are accepted.
    if (each.item == 0) {
      EXPECT_TRUE(result.vt == VT_EMPTY || (result.vt == VT_DISPATCH && result.pdispVal == nullptr));
    } else {
      ASSERT_EQ(result.vt, VT_DISPATCH);
      IDispatch* expected = each.item == 1 ? first_.Get() : second_.Get();
      // COM promises one fixed pointer per object only for IUnknown, so the two are compared by
      // identity and not by their dispatch pointers.
      EXPECT_EQ(host::IdentityOf(result.pdispVal).Get(), host::IdentityOf(expected).Get());
    }
    VariantClear(&result);
  }
  // The copy is shallow, so clearing it frees the text or array that the table entry still points
  // to. This has to stay after the loop that uses the indexes.
  for (const ItemCase& each : cases) {
    VARIANT index = each.index;
    VariantClear(&index);
  }
}

TEST_F(HoleCircleCollectionTest, TheEnumeratorWalksSkipsResetsAndClones) {
  VARIANT result;
  ASSERT_EQ(Method(holes_.Get(), u"_NewEnum", {}, &result), S_OK);
  ASSERT_EQ(result.vt, VT_UNKNOWN);
  // The query takes a reference of its own, so clearing the result gives back only the one that
  // _NewEnum handed out.
  auto walk = host::QueryPtr<IEnumVARIANT>(result.punkVal);
  VariantClear(&result);
  ASSERT_TRUE(walk);
  const auto same = [](const VARIANT& item, IDispatch* expected) {
    return item.vt == VT_DISPATCH && host::IdentityOf(item.pdispVal).Get() == host::IdentityOf(expected).Get();
  };

  VARIANT items[3];
  ULONG fetched = 9;
  // Without a place for the fetched count a caller may ask for one item at most. The refused call
  // must not move the walk, as the next one still gets both items.
  EXPECT_EQ(walk->Next(2, items, nullptr), E_INVALIDARG);
  // Three are asked for and two exist, so the answer is S_FALSE with a count of 2. The 9 put in
  // beforehand shows that the count is really written, and only the two filled entries are
  // cleared.
  EXPECT_EQ(walk->Next(3, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_TRUE(same(items[0], first_.Get()));
  EXPECT_TRUE(same(items[1], second_.Get()));
  VariantClear(&items[0]);
  VariantClear(&items[1]);
  EXPECT_EQ(walk->Next(1, items, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);

  ASSERT_EQ(walk->Reset(), S_OK);
  // Leaves the walk between the two items, so that the clone made next has a position other than
  // the start to copy.
  ASSERT_EQ(walk->Skip(1), S_OK);
  ComPtr<IEnumVARIANT> clone;
  ASSERT_EQ(walk->Clone(clone.Out()), S_OK);
  ASSERT_EQ(walk->Next(1, items, nullptr), S_OK);
  EXPECT_TRUE(same(items[0], second_.Get()));
  VariantClear(&items[0]);
  // The original has just taken its last item, so there is nothing left to skip.
  EXPECT_EQ(walk->Skip(1), S_FALSE);
  // The clone starts where the original stood and goes on by itself.
  ASSERT_EQ(clone->Next(1, items, nullptr), S_OK);
  EXPECT_TRUE(same(items[0], second_.Get()));
  VariantClear(&items[0]);
}

TEST_F(HoleCircleCollectionTest, CollectionsOfDifferentOwnersListOnlyTheirOwn) {
  // The group is itself filed in the document, so the hole circle made in it lies below the
  // document without being one of the document's own.
  auto group = host::GroupElement::Create();
  host::QueryPtr<IZContainer>(document())->AddObject(group->Unknown(), nullptr, nullptr, nullptr);
  const auto grouped = CollectionOf(group->Unknown());
  const auto inGroup = Add(5, 6, grouped.Get());
  EXPECT_EQ(host::FilingOf(inGroup.Get())->owner(), group->Unknown());

  VARIANT result;
  ASSERT_EQ(Method(holes_.Get(), u"_NewEnum", {}, &result), S_OK);
  auto ofDocument = host::QueryPtr<IEnumVARIANT>(result.punkVal);
  VariantClear(&result);
  ASSERT_EQ(Method(grouped.Get(), u"_NewEnum", {}, &result), S_OK);
  auto ofGroup = host::QueryPtr<IEnumVARIANT>(result.punkVal);
  VariantClear(&result);

  VARIANT item;
  // The two walks are read in turns, which shows that each keeps its own position: the group ends
  // after one item while the document still has its second to give.
  ASSERT_EQ(ofGroup->Next(1, &item, nullptr), S_OK);
  EXPECT_EQ(host::IdentityOf(item.pdispVal).Get(), host::IdentityOf(inGroup.Get()).Get());
  VariantClear(&item);
  ASSERT_EQ(ofDocument->Next(1, &item, nullptr), S_OK);
  EXPECT_EQ(host::IdentityOf(item.pdispVal).Get(), host::IdentityOf(first_.Get()).Get());
  VariantClear(&item);
  EXPECT_EQ(ofGroup->Next(1, &item, nullptr), S_FALSE);
  ASSERT_EQ(ofDocument->Next(1, &item, nullptr), S_OK);
  EXPECT_EQ(host::IdentityOf(item.pdispVal).Get(), host::IdentityOf(second_.Get()).Get());
  VariantClear(&item);
}

// Without an owner there is nothing to list, and the members report that as an error rather than
// as a count of zero or an empty walk.
TEST_F(HoleCircleCollectionTest, ACollectionWithoutAnOwnerHasNoMembers) {
  const auto lonely = CollectionOf(nullptr);
  VARIANT result;
  EXPECT_EQ(Method(lonely.Get(), u"Count", {}, &result), DISP_E_PARAMNOTFOUND);
  EXPECT_EQ(Method(lonely.Get(), u"Item", {Long(1)}, &result), DISP_E_PARAMNOTFOUND);
  EXPECT_EQ(Method(lonely.Get(), u"_NewEnum", {}, &result), DISP_E_PARAMNOTFOUND);
}

}  // namespace
