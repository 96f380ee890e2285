// Dimensions of an element that is not filed itself but belongs to one that
// is, as a rectangle's sides belong to the rectangle.
#include "host/application/document_file.h"
#include "host/elements/iz_rectangle2d.h"
#include "host/elements/rectangle_element.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "tests/host/dimensions_fixture.h"

namespace {

using host::ComPtr;
using host::RectangleElement;

// Dimensions the sides of a rectangle, which are reached through the rectangle and are not filed
// themselves. A change goes from the rectangle, once it is marked modified, through
// RecomputeAssociations to the dimension's value. In a saved document the dimension names the
// rectangle's id and the side's member name, and loading must restore the link from these two. The
// last tests check that a bad reference, or a rectangle of no document, is refused and leaves the
// document as it was.
class DimensionsOfMembersTest : public DimensionsTest {
 protected:
  // 30 wide along +x, 12 high, from the origin.
  ComPtr<RectangleElement> Rectangle() {
    ComPtr<RectangleElement> rectangle = RectangleElement::Create();
    const Box2d box{{0, 0}, {1, 0}, 30, 12};
    EXPECT_EQ(host::QueryPtr<IZRectangleGeometry2d>(rectangle->Unknown())->SetGeometry(&box), S_OK);
    return rectangle;
  }
};

TEST_F(DimensionsOfMembersTest, ASideOfAFiledRectangleTakesALengthThatFollowsTheRectangle) {
  const ComPtr<RectangleElement> rectangle = Rectangle();
  File(rectangle->Unknown());
  // Side 2 runs along the width of 30 and side 3 along the height of 12. These are plain pointers
  // into the rectangle, valid only while it lives.
  IUnknown* widthSide = rectangle->side(2).Unknown();
  IUnknown* heightSide = rectangle->side(3).Unknown();
  ComPtr<IUnknown> width;
  ComPtr<IUnknown> height;
  ASSERT_EQ(factory_->CreateLinearDimension(widthSide, width.Out()), S_OK);
  ASSERT_EQ(factory_->CreateLinearDimension(heightSide, height.Out()), S_OK);
  EXPECT_TRUE(document().IsFiled(width.Get()));
  EXPECT_NEAR(ValueOf(width.Get()), 30, 1e-9);
  EXPECT_NEAR(ValueOf(height.Get()), 12, 1e-9);
  // Recomputed once before the change, so that what the next recompute does comes from the new
  // width.
  ASSERT_EQ(RecomputeAssociations(), S_OK);

  // Only the rectangle is marked changed: its sides are not filed.
  ASSERT_EQ(host::QueryPtr<IZRectangle2d>(rectangle->Unknown())->SetWidth(45), S_OK);
  // The mark comes after the new width is set and before the recompute, which then carries 45 to
  // the dimension.
  ASSERT_EQ(MarkAssocObjectModified(rectangle->Unknown(), nullptr), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_NEAR(ValueOf(width.Get()), 45, 1e-9);
  EXPECT_EQ(DimensionOf(width.Get())->DisplayText(), "45");
  // The other side kept its length, so its dimension must still read 12 after the same recompute.
  EXPECT_NEAR(ValueOf(height.Get()), 12, 1e-9);
}

TEST_F(DimensionsOfMembersTest, ASavedSideDimensionNamesItsRectangleAndFollowsItAgainAfterLoading) {
  const ComPtr<RectangleElement> rectangle = Rectangle();
  File(rectangle->Unknown());
  ComPtr<IUnknown> width;
  ASSERT_EQ(factory_->CreateLinearDimension(rectangle->side(2).Unknown(), width.Out()), S_OK);
  const int rectangleId = host::ElementOf(rectangle->Unknown())->id();
  const nlohmann::json saved = host::SaveDocument(document());
  nlohmann::json measured;
  for (const nlohmann::json& element : saved["elements"]) {
    if (element["kind"] == "dimension") measured = element["geometry"]["elements"];
  }
  // One reference is saved, with the id of the filed rectangle and the member name; side 2 goes by
  // the name l2.
  EXPECT_EQ(measured, nlohmann::json::parse(R"([{"id": )" + std::to_string(rectangleId) + R"(, "member": "l2"}])"));

  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  // Saving again must give the same content, so neither ids nor references change on the way
  // through a load.
  EXPECT_EQ(host::SaveDocument(document()), saved);
  // The load builds the document's elements from the file, so the rectangle is looked up by its
  // saved id and the earlier pointer is not used.
  IUnknown* loaded = document().FindElement(rectangleId);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(host::QueryPtr<IZRectangle2d>(loaded)->SetWidth(45), S_OK);
  ASSERT_EQ(MarkAssocObjectModified(loaded, nullptr), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  // Stays 0 if the loaded document has no dimension, and the check below then fails.
  double value = 0;
  for (const ComPtr<IUnknown>& element : document().filed()) {
    if (dynamic_cast<host::DimensionElement*>(host::ElementOf(element.Get())) != nullptr) value = ValueOf(element.Get());
  }
  EXPECT_NEAR(value, 45, 1e-9);
}

TEST_F(DimensionsOfMembersTest, ASavedMemberReferenceMustNameAMember) {
  const ComPtr<RectangleElement> rectangle = Rectangle();
  File(rectangle->Unknown());
  ComPtr<IUnknown> width;
  ASSERT_EQ(factory_->CreateLinearDimension(rectangle->side(2).Unknown(), width.Out()), S_OK);
  const nlohmann::json before = host::SaveDocument(document());
  // The references lack a member, have an empty one, pair a good name with a negative id, or give
  // the member as a number.
  for (const char* reference : {R"({"id": 1})", R"({"id": 1, "member": ""})", R"({"id": -1, "member": "l0"})",
                                R"({"id": 1, "member": 7})"}) {
    // Each round starts from a copy of the good file, so the reference is the only thing wrong
    // with it.
    nlohmann::json file = before;
    for (nlohmann::json& element : file["elements"]) {
      if (element["kind"] == "dimension") element["geometry"]["elements"] = {nlohmann::json::parse(reference)};
    }
    std::string error;
    EXPECT_FALSE(host::LoadDocument(document(), file, &error)) << reference;
    // The message must speak of the member, so a load that fails for some other reason does not
    // pass.
    EXPECT_NE(error.find("member"), std::string::npos) << error;
    // A refused load must leave the document untouched, and the next round depends on that too.
    EXPECT_EQ(host::SaveDocument(document()), before) << reference;
  }
}

TEST_F(DimensionsOfMembersTest, ASideOfARectangleOfNoDocumentIsRefused) {
  const ComPtr<RectangleElement> rectangle = Rectangle();
  LONG before = 0;
  document().GetCount(&before);
  ComPtr<IUnknown> dimension;
  // The rectangle was never filed, so its side has no filed owner that the dimension could follow
  // or be saved with.
  EXPECT_EQ(factory_->CreateLinearDimension(rectangle->side(0).Unknown(), dimension.Out()), E_INVALIDARG);
  EXPECT_FALSE(dimension);
  LONG after = 0;
  document().GetCount(&after);
  EXPECT_EQ(after, before);
}

}  // namespace
