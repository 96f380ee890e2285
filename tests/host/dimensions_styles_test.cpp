// Dimension styles of the style manager and the parameter block each
// dimension keeps: making, finding, listing and activating styles, their
// blocks whole, a new dimension's copy of the active one, its fields one by
// one, and both saved with the document and read back.
#include <cstring>

#include "host/application/document_file.h"
#include "host/styles/iz_style_data.h"
#include "host/styles/style_ids.h"
#include "host/styles/style_manager.h"
#include "tests/host/dimensions_fixture.h"

namespace {

using host::ComPtr;
using host::DimStyleBlock;

// Exercises the style manager, the parameter block behind a style and the copy of it that a
// dimension keeps. A block is read out with DataOf, changed in place with SetNumber and handed
// back through SetData; until then the style is unaffected. The active style matters only at the
// moment a dimension is made: the dimension copies its block, and from then on the two change
// separately. So a test must fill and activate a style before calling LengthOf if the dimension is
// to show it.
class DimensionStylesTest : public DimensionsTest {
 protected:
  IZStyleManager& Manager() { return document().styleManager(); }
  // The last argument, 1, files the style with the manager so that it can be found by name. With a
  // base, the new style starts with the base's block; without one, with the values of
  // NewDimStyleBlock.
  ComPtr<IUnknown> MakeStyle(const char16_t* name, IUnknown* base = nullptr) {
    ComPtr<IUnknown> style;
    EXPECT_EQ(Manager().CreateStyle(&kDimensionStyleType, name, base, style.Out(), 1), S_OK);
    return style;
  }
  // Reads through the public interface into a zeroed block, so a comparison sees the bytes a
  // client would get.
  static DimStyleBlock DataOf(IUnknown* style) {
    DimStyleBlock block{};
    EXPECT_EQ(host::QueryPtr<IZStyleData>(style)->GetData(block.data(), static_cast<LONG>(block.size())), S_OK);
    return block;
  }
  // Changes only the block passed in. The ASSERT leaves this helper, not the calling test, which
  // goes on after a failed write.
  static void SetNumber(DimStyleBlock& block, const char* name, double value) {
    ASSERT_TRUE(host::WriteDimNumber(block, *host::DimFieldNamed(name), value));
  }
  ComPtr<IUnknown> LengthOf(IUnknown* line) {
    ComPtr<IUnknown> dimension;
    EXPECT_EQ(factory_->CreateLinearDimension(line, dimension.Out()), S_OK);
    return dimension;
  }
};

TEST_F(DimensionStylesTest, StylesAreMadeFoundListedAndActivated) {
  ComPtr<IUnknown> none;
  // Before a style is activated there is no default to fall back on: the manager answers with an
  // error of its own.
  EXPECT_EQ(Manager().GetActiveStyle(&kDimensionStyleType, none.Out()), ZE_NO_ACTIVE_STYLE);
  const ComPtr<IUnknown> ansi = MakeStyle(u"ANSI");
  EXPECT_EQ(DataOf(ansi.Get()), host::NewDimStyleBlock());
  const ComPtr<IUnknown> copy = MakeStyle(u"Copy", ansi.Get());
  ComPtr<IUnknown> taken;
  // A name that is taken and an empty name are both refused, even though the call is otherwise the
  // one MakeStyle uses.
  EXPECT_EQ(Manager().CreateStyle(&kDimensionStyleType, u"ANSI", nullptr, taken.Out(), 1), E_INVALIDARG);
  EXPECT_EQ(Manager().CreateStyle(&kDimensionStyleType, u"", nullptr, taken.Out(), 1), E_INVALIDARG);
  ComPtr<IUnknown> unfiled;
  // With 0 as the last argument the style is made but not filed: below it is not found by name, is
  // missing from the list and cannot be made active.
  EXPECT_EQ(Manager().CreateStyle(&kDimensionStyleType, u"Loose", nullptr, unfiled.Out(), 0), S_OK);

  ComPtr<IUnknown> found;
  EXPECT_EQ(Manager().FindStyleByName(u"Copy", &kDimensionStyleType, found.Out()), S_OK);
  EXPECT_EQ(found.Get(), copy.Get());
  EXPECT_EQ(Manager().FindStyleByName(u"Loose", &kDimensionStyleType, found.Out()), E_INVALIDARG);
  EXPECT_EQ(Manager().FindStyleByName(u"Normal", &kDimensionStyleType, found.Out()), E_INVALIDARG)
      << "line styles are not dimension styles";

  ComPtr<IEnumUnknown> styles;
  ASSERT_EQ(Manager().EnumerateStyles(&kDimensionStyleType, styles.Out()), S_OK);
  std::vector<std::string> names;
  // Next hands over a counted reference, which the loop's last clause releases once the body is
  // done with it; an answer other than S_OK ends the walk.
  for (IUnknown* style = nullptr; styles->Next(1, &style, nullptr) == S_OK; style->Release()) {
    LONG size = 0;
    // The name is fetched in two calls: a null buffer asks for the size, then the buffer of that
    // size is filled. Going through c_str() cuts the copy at its first zero, so a terminator
    // counted in the size does not spoil the comparison.
    ASSERT_EQ(Manager().GetStyleName(style, nullptr, &size), S_OK);
    std::string name(static_cast<std::size_t>(size), '\0');
    ASSERT_EQ(Manager().GetStyleName(style, name.data(), &size), S_OK);
    names.push_back(name.c_str());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ANSI", "Copy"}));

  EXPECT_EQ(Manager().SetActiveStyle(&kDimensionStyleType, unfiled.Get()), E_INVALIDARG);
  EXPECT_EQ(Manager().SetActiveStyle(&kDimensionStyleType, copy.Get()), S_OK);
  ComPtr<IUnknown> active;
  EXPECT_EQ(Manager().GetActiveStyle(&kDimensionStyleType, active.Out()), S_OK);
  EXPECT_EQ(active.Get(), copy.Get());
}

TEST_F(DimensionStylesTest, ABlockIsHandedOverWholeReservedBytesIncluded) {
  const ComPtr<IUnknown> style = MakeStyle(u"ANSI");
  DimStyleBlock block;
  // A pattern that differs from byte to byte, taken modulo 256 (byte 37 is 259 - 256 = 3), so a
  // byte that is dropped, shifted or reset shows up, whether or not a field uses it.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7);
  auto data = host::QueryPtr<IZStyleData>(style.Get());
  // One byte short of the block's 776 is refused outright rather than taken as a partial write.
  EXPECT_EQ(data->SetData(block.data(), 775), E_INVALIDARG);
  ASSERT_EQ(data->SetData(block.data(), 776), S_OK);
  EXPECT_EQ(DataOf(style.Get()), block);
  const ComPtr<IUnknown> copy = MakeStyle(u"Copy", style.Get());
  EXPECT_EQ(DataOf(copy.Get()), block);
}

TEST_F(DimensionStylesTest, ANewDimensionCopiesTheActiveStyleAndKeepsItsOwnCopy) {
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  const ComPtr<IUnknown> plain = LengthOf(line.Get());
  // Compares the whole block, so this covers fields that have no property number as well.
  EXPECT_EQ(DimensionOf(plain.Get())->parameters(), host::NewDimStyleBlock()) << "no style: a new style's values";

  const ComPtr<IUnknown> style = MakeStyle(u"ANSI");
  DimStyleBlock block = DataOf(style.Get());
  SetNumber(block, "TextValue1", 5);
  // The change so far is in the local block; it must be handed back before the dimension is made,
  // or the copy would hold the old value.
  ASSERT_EQ(host::QueryPtr<IZStyleData>(style.Get())->SetData(block.data(), 776), S_OK);
  ASSERT_EQ(Manager().SetActiveStyle(&kDimensionStyleType, style.Get()), S_OK);
  const ComPtr<IUnknown> styled = LengthOf(line.Get());
  auto properties = host::QueryPtr<IZDimensionProperties>(styled.Get());
  double height = 0;
  // Property 52 reads the field named TextValue1, so the 5 written to the style arrives through
  // the dimension's copy.
  ASSERT_EQ(properties->GetNumber(52, &height), S_OK);
  EXPECT_EQ(height, 5);

  ASSERT_EQ(properties->PutNumber(51, 7), S_OK);
  EXPECT_EQ(DataOf(style.Get()), block) << "the style keeps its own block";
  // 256 is the first number that does not fit in a byte.
  EXPECT_EQ(properties->PutNumber(73, 256), E_INVALIDARG);
  EXPECT_EQ(properties->PutNumber(8, 2), E_INVALIDARG) << "no number writes the unit mode";
  EXPECT_EQ(properties->PutNumber(27, 1), E_INVALIDARG) << "27 writes a text";
  ASSERT_EQ(properties->PutNumber(129, 2), S_OK);
  double lineOption = -1;
  // The 2 just put with 129 must not show here. Starting from -1 proves that the 0 was really
  // written by the call.
  ASSERT_EQ(properties->GetNumber(128, &lineOption), S_OK);
  EXPECT_EQ(lineOption, 0) << "the line choice has its own property";

  BSTR text = SysAllocString(u"inches");
  ASSERT_EQ(properties->PutText(27, text), S_OK);
  SysFreeString(text);
  // Writing and reading go by different numbers, 27 and 28. The call puts a new BSTR into `text`,
  // whose old one is already freed, and the test frees this one as well.
  ASSERT_EQ(properties->GetText(28, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"inches");
  SysFreeString(text);
  EXPECT_EQ(properties->GetText(52, &text), E_INVALIDARG);
}

TEST_F(DimensionStylesTest, StylesAndDimensionBlocksAreSavedAndReadBack) {
  const ComPtr<IUnknown> ansi = MakeStyle(u"ANSI");
  const ComPtr<IUnknown> iso = MakeStyle(u"ISO");
  DimStyleBlock block = DataOf(iso.Get());
  SetNumber(block, "Terminator1", 8);
  // Set by position, without a field name; the comparison of the whole block at the end shows that
  // such a byte survives the file too.
  block[683] = 0x5A;
  ASSERT_EQ(host::QueryPtr<IZStyleData>(iso.Get())->SetData(block.data(), 776), S_OK);
  ASSERT_EQ(Manager().SetActiveStyle(&kDimensionStyleType, iso.Get()), S_OK);
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  const ComPtr<IUnknown> dimension = LengthOf(line.Get());
  // Makes the dimension's block differ from its style's, so the two must be saved separately.
  ASSERT_EQ(host::QueryPtr<IZDimensionProperties>(dimension.Get())->PutNumber(51, 5), S_OK);

  const nlohmann::json saved = host::SaveDocument(document());
  ASSERT_TRUE(saved.contains("dimensionStyles"));
  // ANSI still has the values of a new style, and its record is empty: a record lists what
  // differs. ISO's changed Terminator1 is therefore present in its own.
  EXPECT_EQ(saved["dimensionStyles"][0], (nlohmann::json{{"name", "ANSI"}, {"active", false}, {"record", nlohmann::json::object()}}));
  EXPECT_EQ(saved["dimensionStyles"][1]["record"]["Terminator1"], 8);

  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(document()), saved);
  // Asked for after the load, because reading the file builds the list of styles anew.
  host::DimensionStyle* active = document().styleManager().activeDimensionStyle();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->name(), "ISO");
  EXPECT_EQ(active->block(), block);
}

TEST_F(DimensionStylesTest, AFileWithoutStylesOrRecordsLoadsWithNewStyleValues) {
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  const ComPtr<IUnknown> dimension = LengthOf(line.Get());
  nlohmann::json saved = host::SaveDocument(document());
  EXPECT_FALSE(saved.contains("dimensionStyles"));
  // Made after the save, so the file knows nothing of it; loading must clear it away rather than
  // add to what is there.
  MakeStyle(u"Gone");
  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  EXPECT_TRUE(document().styleManager().dimensionStyles().empty());

  // Three lists to refuse: a text as the value of Gap1, one name given twice, and two styles both
  // marked active.
  for (const nlohmann::json& bad : {nlohmann::json{{{"name", "A"}, {"active", true}, {"record", {{"Gap1", "x"}}}}},
                                    nlohmann::json{{{"name", "A"}, {"record", {}}}, {{"name", "A"}, {"record", {}}}},
                                    nlohmann::json{{{"name", "A"}, {"active", true}, {"record", {}}},
                                                   {{"name", "B"}, {"active", true}, {"record", {}}}}}) {
    // Only the style list differs from the file that has just loaded, so nothing else can be the
    // cause of the refusal.
    nlohmann::json file = saved;
    file["dimensionStyles"] = bad;
    EXPECT_FALSE(host::LoadDocument(document(), file, &error)) << bad.dump();
  }
}

}  // namespace
