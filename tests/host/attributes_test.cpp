// The attributes library on a loaded circle: its sets saved and read back
// with it, saved forms refused with their reason, values kept as their
// type, and a buffer too small answered with the size it needs and no
// change made.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/attributes/attributes.h"
#include "host/comkit/com_object.h"
#include "tests/editing/element_json.h"

namespace {

using nlohmann::json;

// Loads a document with one circle, hangs attribute sets on it as JSON, and works on them both
// through the COM-style interfaces and by saving the document. Each test starts its own
// application, loads through Load, finds the circle by its id and, where it needs a set, takes the
// first one the enumerator gives. The sets belong to the element, so what the interface adds shows
// up in the next SaveDocument. The order of this data matters: tests count on Props being first
// and on its three attributes keeping their places.
const json kSavedSets = json::parse(R"([
  {"name": "Props", "attributes": [
    {"name": "Material", "text": "Steel"}, {"name": "Count", "integer": 3}, {"name": "Mass", "real": 2.5}]},
  {"name": "Parts list", "collection": true}])");

class AttributesTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  // Gives back the loader's error text, empty when the load succeeded, so a test can compare it
  // with "" or search it for a reason. A null json leaves the 'attributes' key out altogether,
  // which is not the same input as an empty list. The id 1 given to CircleJson must agree with the
  // one Circle() looks up.
  std::string Load(const json& attributes) {
    json circle = CircleJson(1, 0, 0, 5);
    if (!attributes.is_null()) circle["attributes"] = attributes;
    std::string error;
    host::LoadDocument(application_->document(), {{"format", "sketch-document/1"}, {"elements", {circle}}}, &error);
    return error;
  }
  IUnknown* Circle() { return application_->document().FindElement(1); }
  // Works because the first saved set, Props, is a plain one: QueryPtr gives an empty pointer for
  // an object without IZAttributeSet, as a collection would be.
  host::ComPtr<IZAttributeSet> FirstSet() {
    host::ComPtr<IEnumUnknown> sets;
    EXPECT_EQ(EnumAttributeSets(Circle(), sets.Out()), S_OK);
    host::ComPtr<IUnknown> first;
    EXPECT_EQ(sets->Next(1, first.Out(), nullptr), S_OK);
    return host::QueryPtr<IZAttributeSet>(first.Get());
  }

  // Held through the whole test; TearDown shuts the application down while this reference still
  // keeps the object alive.
  host::ComPtr<host::Application> application_;
};

TEST_F(AttributesTest, SetsAreSavedWithTheirElementAndReadBackTheSame) {
  ASSERT_EQ(Load(kSavedSets), "");
  const json saved = host::SaveDocument(application_->document());
  // JSON lists compare in order, so this also proves that sets and attributes keep their sequence.
  // The key of each value ("text", "integer", "real") shows that its type was kept.
  EXPECT_EQ(saved["elements"][0]["attributes"], kSavedSets);
  // The written text reads back to the same document.
  std::istringstream text(host::SaveDocumentText(application_->document()));
  std::string error;
  // The text is loaded into the document that already holds the circle. The comparison after it
  // would fail if loading added a second circle instead of replacing the content.
  ASSERT_EQ(host::LoadDocumentText(application_->document(), text, &error), host::TextLoad::kLoaded) << error;
  EXPECT_EQ(host::SaveDocument(application_->document()), saved);
  // An element without sets saves none.
  ASSERT_EQ(Load(nullptr), "");
  EXPECT_FALSE(host::SaveDocument(application_->document())["elements"][0].contains("attributes"));
}

TEST_F(AttributesTest, MalformedSavedSetsAreRefusedWithTheirReason) {
  // The reasons are fragments of the expected message, matched anywhere in it, so the wording
  // around them may change. 4294967296 is 2 to the power 32, one more than even an unsigned 32-bit
  // integer can hold.
  const struct {
    const char* attributes;
    const char* reason;
  } cases[] = {
      {R"({"name": "A"})", "'attributes' must be a list"},
      {R"([{"attributes": []}])", "attribute set 1: needs a 'name'"},
      {R"([{"name": "A", "attributes": []}, {"name": "A", "collection": true}])", "the name 'A' is used twice"},
      {R"([{"name": "A", "collection": true, "attributes": []}])", "a collection holds no 'attributes'"},
      {R"([{"name": "A", "attributes": [{"name": "x", "text": 5}]}])", "attribute 1 needs one 'text'"},
      {R"([{"name": "A", "attributes": [{"name": "x", "integer": 4294967296}]}])", "'integer' (32-bit)"},
      {R"([{"name": "A", "attributes": [{"name": "x", "integer": 1, "real": 1.0}]}])", "needs one"},
      {R"([{"name": "A", "attributes": [{"name": "x", "text": "a"}, {"name": "x", "text": "b"}]}])",
       "'x' is given twice"},
  };
  for (const auto& each : cases) {
    // An accepted load returns an empty string, in which no reason is found, so input wrongly let
    // through fails here as well.
    EXPECT_NE(Load(json::parse(each.attributes)).find(each.reason), std::string::npos) << each.attributes;
  }
}

TEST_F(AttributesTest, AddedValuesMustReadAsTheirType) {
  ASSERT_EQ(Load(kSavedSets), "");
  const host::ComPtr<IZAttributeSet> set = FirstSet();
  // A value must be used up whole by its type: "1.5" is no integer, "2.5 mm" has text left over,
  // and 99999999999 exceeds the 32-bit limit of 2147483647. An unknown type is told apart from a
  // bad value by E_INVALIDARG. The cases share one name, and three of them succeed, so adding
  // under a name already in use is not refused.
  const struct {
    USHORT type;
    const char* value;
    HRESULT result;
  } cases[] = {
      {kAttributeInteger, "12", S_OK},
      {kAttributeInteger, "1.5", DISP_E_TYPEMISMATCH},
      {kAttributeInteger, "99999999999", DISP_E_TYPEMISMATCH},
      {kAttributeReal, "-0.25", S_OK},
      {kAttributeReal, "2.5 mm", DISP_E_TYPEMISMATCH},
      {kAttributeReal, "inf", DISP_E_TYPEMISMATCH},
      {kAttributeText, "", S_OK},
      {7, "1", E_INVALIDARG},
  };
  std::vector<std::byte> buffer(4096);
  for (const auto& each : cases) {
    const ZAttributeDescriptor descriptor{each.type, 1, 0};
    ULONG needed = 0;
    EXPECT_EQ(set->AddAttribute(0, &descriptor, "Value", 0, buffer.data(), 4096, &needed, each.value), each.result)
        << each.value;
  }
}

TEST_F(AttributesTest, ABufferTooSmallAsksForTheSizeAndChangesNothing) {
  ASSERT_EQ(Load(kSavedSets), "");
  const host::ComPtr<IZAttributeSet> set = FirstSet();
  const std::string longText(5000, 'x');
  const ZAttributeDescriptor text{kAttributeText, 1, 0};
  std::vector<std::byte> buffer(4096);
  ULONG needed = 0;
  // The 5000 characters cannot fit in 4096 bytes, so the call fails but still fills in needed,
  // which is what the caller grows its buffer by.
  ASSERT_EQ(set->AddAttribute(0, &text, "Note", 0, buffer.data(), 4096, &needed, longText.c_str()),
            TYPE_E_BUFFERTOOSMALL);
  ASSERT_GT(needed, 5000u);
  const ZAttributeList* list = nullptr;
  ULONG listed = 0;
  ASSERT_EQ(set->GetAttributes(buffer.data(), 4096, &listed, &list), S_OK);
  // Material, Count and Mass alone: the failed call left no trace of Note.
  EXPECT_EQ(list->count, 3u);
  // Given the size asked for, the attribute is kept whole and listed after the others.
  buffer.resize(needed);
  ASSERT_EQ(set->AddAttribute(0, &text, "Note", 0, buffer.data(), needed, &needed, longText.c_str()), S_OK);
  // The size stated by the caller counts, not the real one: the buffer now has more than 5000
  // bytes, yet 4096 is refused. The call serves to get the size of the whole list into listed.
  EXPECT_EQ(set->GetAttributes(buffer.data(), 4096, &listed, &list), TYPE_E_BUFFERTOOSMALL);
  buffer.resize(listed);
  // The resize may have moved the storage, so the list is fetched again before anything is read
  // from it.
  ASSERT_EQ(set->GetAttributes(buffer.data(), listed, &listed, &list), S_OK);
  ASSERT_EQ(list->count, 4u);
  EXPECT_EQ(list->attributes[3].text, longText);
  EXPECT_EQ(list->attributes[1].type, kAttributeInteger);
  EXPECT_EQ(list->attributes[1].integer, 3);
  // A misaligned buffer is refused rather than written.
  buffer.resize(listed + 1);
  // The extra byte keeps the whole range inside the storage although it starts one byte in, so the
  // alignment is the only thing wrong with the call.
  EXPECT_EQ(set->GetAttributes(buffer.data() + 1, listed, &listed, &list), E_INVALIDARG);
}

TEST_F(AttributesTest, FormattingGivesTheShortestTextOfEachValue) {
  ASSERT_EQ(Load(kSavedSets), "");
  const host::ComPtr<IZAttributeSet> set = FirstSet();
  std::vector<std::byte> buffer(4096);
  const ZAttributeList* list = nullptr;
  ULONG needed = 0;
  ASSERT_EQ(set->GetAttributes(buffer.data(), 4096, &needed, &list), S_OK);
  ZAttributeFormatContext context{};
  ASSERT_EQ(GetAttributeFormatContext(nullptr, &context), S_OK);
  // Lines up with the attributes of Props by index. An attribute added to that set needs its text
  // here too, or the loop below reads past the end of this array.
  const char* expected[] = {"Steel", "3", "2.5"};
  char text[64];
  for (ULONG i = 0; i < list->count; ++i) {
    const char* name = nullptr;
    const char* value = nullptr;
    ASSERT_EQ(FormatAttribute(&list->attributes[i], &context, text, sizeof text, &needed, &name, &value), S_OK);
    EXPECT_STREQ(name, list->attributes[i].name);
    EXPECT_STREQ(value, expected[i]);
  }
  // Five bytes would be too few as well, so the answer shows that missing output pointers are
  // noticed before the size is looked at.
  EXPECT_EQ(FormatAttribute(&list->attributes[0], &context, text, 5, &needed, nullptr, nullptr), E_POINTER);
  const char* name = nullptr;
  const char* value = nullptr;
  EXPECT_EQ(FormatAttribute(&list->attributes[0], &context, text, 5, &needed, &name, &value), TYPE_E_BUFFERTOOSMALL);
  // Name and value share the buffer, each with its terminator: 8 + 5 + 2 = 15 bytes.
  EXPECT_EQ(needed, std::strlen("Material") + std::strlen("Steel") + 2);
}

TEST_F(AttributesTest, SetsAreOpenedOnceAndNamedOnce) {
  ASSERT_EQ(Load(kSavedSets), "");
  host::ComPtr<IZAttributeSet> standard;
  host::ComPtr<IZAttributeSet> again;
  ASSERT_EQ(OpenAttributeSets(Circle(), standard.Out()), S_OK);
  ASSERT_EQ(OpenAttributeSets(Circle(), again.Out()), S_OK);
  // The second call finds the set the first one made; one object answers both.
  EXPECT_EQ(standard.Get(), again.Get());
  ZAttributeSetCreation creation{Circle(), "Parts list", 0};
  host::ComPtr<IZAttributeSet> named;
  // The name belongs to a collection, yet a plain set may not take it: both kinds draw on the same
  // names within an element.
  EXPECT_EQ(CreateAttributeSetA(0, &creation, named.Out()), E_INVALIDARG);
  creation.name = "";
  EXPECT_EQ(CreateAttributeSetA(0, &creation, named.Out()), E_INVALIDARG);
  creation.name = "Extra";
  host::ComPtr<IUnknown> collection;
  ASSERT_EQ(CreateAttributeSetB(0, &creation, collection.Out()), S_OK);
  // A collection is created through its own call and does not offer the interface of a plain set.
  EXPECT_FALSE(host::QueryPtr<IZAttributeSet>(collection.Get()));
  const json saved = host::SaveDocument(application_->document())["elements"][0]["attributes"];
  // Two loaded sets, the one OpenAttributeSets made, and Extra. The two refused creations added
  // nothing, and new sets go to the end.
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved[2], json::parse(R"({"name": "STD_ATTR_SET_NAME", "attributes": []})"));
  EXPECT_EQ(saved[3], json::parse(R"({"name": "Extra", "collection": true})"));
}

}  // namespace
