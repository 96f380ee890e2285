// The saved document: what it holds, that it reads back the same, and that a
// damaged file is refused without changing the document, by the reader of a
// whole parsed file and by the streamed reader of its text alike.
#include "host/application/document_file.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>

#include "host/application/application.h"
#include "host/elements/line_element.h"
#include "host/zengine/iz_group.h"

namespace {

using host::ComPtr;
using host::LineElement;

// Tests saving and loading of documents, by two readers that must agree: LoadDocument takes a
// parsed JSON value, LoadDocumentText reads the text as a stream. Tests build a file, mostly as a
// JSON value made from a valid one by small changes, load it and compare what SaveDocument gives
// afterwards. Loading replaces what the document holds, while a refused file must leave it as it
// was. ExpectRefused checks that for both readers, along with their messages, and SaveAndReadBack
// does the round trip through text. Errors name elements, relationships and members counted from
// 1.
class DocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  // Draws a line and files it in the document, where ids are given from 1 in order of filing. The
  // null arguments leave the optional parts of AddObject out.
  void FileLine(double x1, double y1, double x2, double y2, COLORREF color = RGB(0, 0, 0)) {
    auto line = LineElement::Create();
    line->SetStartPoint(x1, y1);
    line->SetEndPoint(x2, y2);
    line->SetColor(color);
    ASSERT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  }

  // `reason` is looked for inside the message, so a case can give just the part that matters;
  // `meaning` names the case when a check fails.
  struct RefusedFile {
    const char* meaning;
    nlohmann::json file;
    const char* reason;
  };

  // Each file is refused for its reason by both readers, the same way, and
  // the document is left as it was.
  void ExpectRefused(std::span<const RefusedFile> cases) {
    // Taken once, before the cases: each refusal is compared with this same state, so a change
    // made by one case would show at once.
    const nlohmann::json before = host::SaveDocument(application_->document());
    for (const RefusedFile& each : cases) {
      std::string error;
      EXPECT_FALSE(host::LoadDocument(application_->document(), each.file, &error)) << each.meaning;
      EXPECT_NE(error.find(each.reason), std::string::npos) << each.meaning << ": " << error;
      // The same value written out as text, so that both readers judge the same content.
      std::istringstream text(each.file.dump(2));
      std::string streamed;
      EXPECT_EQ(host::LoadDocumentText(application_->document(), text, &streamed), host::TextLoad::kRefused) << each.meaning;
      // The messages must be equal in full, not only share the reason.
      EXPECT_EQ(streamed, error) << each.meaning;
      EXPECT_EQ(host::SaveDocument(application_->document()), before) << each.meaning;
    }
  }

  // The document saved as text, read back from that text.
  std::string SaveAndReadBack() {
    // Returns the text as it was before the load. The document then holds what the reader made of
    // it, so a caller that saves again can compare the two.
    const std::string saved = host::SaveDocumentText(application_->document());
    std::istringstream text(saved);
    std::string error;
    EXPECT_EQ(host::LoadDocumentText(application_->document(), text, &error), host::TextLoad::kLoaded) << error;
    return saved;
  }

  ComPtr<host::Application> application_;
};

TEST_F(DocumentFileTest, ASavedDocumentReadsBackTheSame) {
  FileLine(0, 0, 10, 0);
  FileLine(10, 0, 10, 5.25, RGB(255, 0, 0));
  const nlohmann::json saved = host::SaveDocument(application_->document());
  ASSERT_EQ(saved["elements"].size(), 2u);
  EXPECT_EQ(saved["elements"][1]["id"], 2);
  EXPECT_EQ(saved["elements"][1]["kind"], "line");
  // A COLORREF keeps red in its lowest byte, so RGB(255, 0, 0) is saved as 255.
  EXPECT_EQ(saved["elements"][1]["style"]["color"], 255);
  EXPECT_EQ(saved["elements"][1]["geometry"]["end"], nlohmann::json::array({10.0, 5.25}));

  std::string error;
  // Loads into the document that still holds the two lines; the equal save afterwards shows that
  // they were replaced and not added to.
  ASSERT_TRUE(host::LoadDocument(application_->document(), saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(application_->document()), saved);
}

TEST_F(DocumentFileTest, ADamagedFileChangesNothing) {
  FileLine(0, 0, 1, 1);
  // Starts from a valid element and merges the change into it. Objects are merged key by key, so
  // {"style": {"color": ...}} keeps the name, width and dash; an array such as a point is replaced
  // whole. Each case is thus wrong in just the field it names.
  const auto line = [](nlohmann::json change) {
    nlohmann::json element = {{"id", 1},
                              {"kind", "line"},
                              {"owner", 0},
                              {"style", {{"name", "Normal"}, {"color", 0}, {"width", 0.0}, {"dash", 0}}},
                              {"geometry", {{"start", {0.0, 0.0}}, {"end", {1.0, 0.0}}}}};
    element.merge_patch(change);
    return nlohmann::json{{"format", "sketch-document/1"}, {"elements", {element}}};
  };
  // Some limits are met exactly: 16777216 is one above 0xFFFFFF, the largest 24-bit colour. The
  // owner 7 is missing because the file's only element has id 1.
  const RefusedFile cases[] = {
      {"not a document", nlohmann::json::array(), "not a document file"},
      {"unknown kind", line({{"kind", "spaceship"}}), "unknown 'kind'"},
      {"point not a pair", line({{"geometry", {{"start", {1.0}}}}}), "'start' must be a point"},
      {"text for a number", line({{"geometry", {{"end", {"1", 2}}}}}), "'end' must be a point"},
      {"negative id", line({{"id", -3}}), "'id' must be a whole number"},
      {"owner missing", line({{"owner", 7}}), "element 1 (id 1): its 'owner' 7 is not in the file"},
      {"owner itself", line({{"owner", 1}}), "its 'owner' is the element itself"},
      {"format a number", [&] {
         // An empty change gives the valid file, in which the format is then a number instead of a
         // text.
         auto file = line(nlohmann::json::object());
         file["format"] = 1;
         return file;
       }(),
       "not a document file"},
      {"colour out of range", line({{"style", {{"color", 16777216}}}}), "'style' needs"},
      {"next id too low", [&] {
         // The element has id 1, so the next free id must be 2 or more.
         auto file = line(nlohmann::json::object());
         file["nextId"] = 1;
         return file;
       }(),
       "'nextId' must be above"},
      {"member of no element", [&] {
         // Id 9 belongs to no element of this file; the name itself is in order.
         auto file = line(nlohmann::json::object());
         file["members"] = {{{"name", "SymmetricAxis"}, {"element", 9}}};
         return file;
       }(),
       "member 1: 'element' must be the id of an element of the file"},
      {"member name twice", [&] {
         // Both entries name an element that exists, so the repeated name is the only thing to
         // refuse. The error counts members from 1 and reports the second.
         auto file = line(nlohmann::json::object());
         file["members"] = {{{"name", "SymmetricAxis"}, {"element", 1}}, {{"name", "SymmetricAxis"}, {"element", 1}}};
         return file;
       }(),
       "member 2: the name is given twice"},
  };
  ExpectRefused(cases);
}

// Documents of several elements, each a line at first that the case changes.
nlohmann::json DocumentOf(const std::vector<nlohmann::json>& changes) {
  nlohmann::json elements = nlohmann::json::array();
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // Ids follow the position, the first element having id 1, so the cases can refer to each other
    // by place. The end point moves with the index, which makes the lines differ in length: 1, 2,
    // 3 and so on.
    nlohmann::json element = {{"id", i + 1},
                              {"kind", "line"},
                              {"owner", 0},
                              {"style", {{"name", "Normal"}, {"color", 0}, {"width", 0.0}, {"dash", 0}}},
                              {"geometry", {{"start", {0.0, 0.0}}, {"end", {1.0 + i, 0.0}}}}};
    element.merge_patch(changes[i]);
    // merge_patch alone would leave the line's start and end inside the geometry of a group or
    // rectangle, so a changed geometry is put in place of the merged one.
    if (changes[i].contains("geometry")) element["geometry"] = changes[i]["geometry"];  // a kind's own, whole
    elements.push_back(std::move(element));
  }
  return {{"format", "sketch-document/1"}, {"elements", std::move(elements)}};
}

// A group has no shape of its own, but its geometry is still given, as an empty object.
const nlohmann::json kGroup = {{"kind", "group"}, {"geometry", nlohmann::json::object()}};

// `owner` is an id, and so the one-based position in DocumentOf: Grouped(2) belongs to the second
// element of the list, whether that comes earlier or later.
nlohmann::json Grouped(int owner) {
  nlohmann::json group = kGroup;
  group["owner"] = owner;
  return group;
}

const nlohmann::json kRectangle = {
    {"kind", "rectangle"}, {"geometry", {{"origin", {1.0, 2.0}}, {"angle", 0.0}, {"width", 3.0}, {"height", 2.0}}}};

// A length dimension of the first line measuring the elements of `ids`.
nlohmann::json Dimension(nlohmann::json ids, int owner = 0) {
  nlohmann::json picks = nlohmann::json::array();
  // One pick for each measured element, so the two lists stay equally long whatever `ids` holds.
  // An entry of `ids` is either a plain id or an object that names a member of the element.
  for (std::size_t i = 0; i < ids.size(); ++i) picks.push_back({0.0, 0.0});
  return {{"kind", "dimension"},
          {"owner", owner},
          {"geometry",
           {{"measures", "length"},
            {"points", {{0.0, 0.0}, {1.0, 0.0}}},
            {"elements", std::move(ids)},
            {"picks", std::move(picks)},
            {"driving", false},
            {"secondFlag", false}}}};
}

TEST_F(DocumentFileTest, AFileWhoseElementsNameWhatIsNotThereOrHoldThemselvesIsRefused) {
  // Gives the document some content, so that "left as it was" is more than an empty document
  // staying empty.
  FileLine(0, 0, 1, 1);
  // The kind is a number where a name is expected; the rest of the piece is well formed.
  const nlohmann::json piece = {{"kind", 7}, {"start", {0.0, 0.0}}, {"end", {1.0, 0.0}}};
  const nlohmann::json boundary = {
      {"kind", "boundary"}, {"geometry", {{"fill", {0.5, 0.5}}, {"loops", {{piece, piece, piece}}}}}};
  // The loop below the document runs through ids 2, 4 and 3: element 2 is owned by 4, 4 by 3 and 3
  // by 2, while element 1 stands apart. A check that only compared an element with its direct
  // owner would miss it. Measuring counts like owning in this search, so two dimensions that
  // measure each other, or one that measures the group holding it, are loops as well.
  const RefusedFile cases[] = {
      {"lines owning each other", DocumentOf({{{"owner", 2}}, {{"owner", 1}}}),
       "element 1 (id 1): 'owner' 2 leads back to the element itself"},
      {"groups owning each other", DocumentOf({Grouped(2), Grouped(1)}),
       "'owner' 2 leads back to the element itself"},
      {"a loop of owners below the document", DocumentOf({kGroup, Grouped(4), Grouped(2), Grouped(3)}),
       "leads back to the element itself"},
      {"a number as a boundary piece's kind", DocumentOf({boundary}), "a loop's curve needs a 'kind'"},
      {"a dimension measuring itself", DocumentOf({Dimension({1})}),
       "element 1 (id 1): 'elements' names the element itself"},
      {"a dimension measuring a missing element", DocumentOf({nlohmann::json::object(), Dimension({9})}),
       "element 2 (id 2): 'elements' names 9, which is not in the file"},
      {"a member of a missing element", DocumentOf({nlohmann::json::object(), Dimension({{{"id", 9}, {"member", "Side 1"}}})}),
       "'elements' names 9, which is not in the file"},
      {"a length dimension of a group", DocumentOf({kGroup, Dimension({1})}),
       "element 2 (id 2): 'elements' names 1, a group: a length or direction is measured on a line"},
      {"a radius dimension of a line",
       [] {
         auto file = DocumentOf({nlohmann::json::object(), Dimension({1})});
         file["elements"][1]["geometry"]["measures"] = "radius";
         return file;
       }(),
       "element 2 (id 2): 'elements' names 1, a line: a radius is measured on an arc"},
      {"a member the element lacks", DocumentOf({kRectangle, Dimension({{{"id", 1}, {"member", "l9"}}})}),
       "element 2 (id 2): 'elements' names 1, which has no member 'l9'"},
      {"dimensions measuring each other", DocumentOf({Dimension({2}), Dimension({1})}),
       "leads back to the element itself"},
      {"a dimension measuring the group that holds it", DocumentOf({kGroup, Dimension({1}, 1)}),
       "leads back to the element itself"},
      {"a corner whose leg is itself",
       DocumentOf({{{"kind", "fillet"},
                    {"geometry",
                     {{"center", {0.0, 0.0}},
                      {"axis", 0.0},
                      {"radius", 1.0},
                      {"startAngle", 0.0},
                      {"sweepAngle", 1.0},
                      {"sense", "counterclockwise"},
                      {"corner", {1.0, 1.0}},
                      {"legs", {1, 0}}}}}}),
       "'legs' names the element itself"},
      {"a relationship naming a missing element",
       [] {
         // The only element has id 1, so 9 leads nowhere. The error counts relationships and
         // operands from 1.
         auto file = DocumentOf({nlohmann::json::object()});
         file["relations"] = {{{"kind", "horizontal"}, {"operands", {{{"element", 9}, {"keyPoint", -1}}}}}};
         return file;
       }(),
       "relationship 1: operand 1: its 'element' 9 is not in the file"},
      {"a relationship naming a key point the element lacks",
       [] {
         // Here the element exists and only the key point is out of range: -1 is the lowest number
         // allowed, and 40 is above what a line has.
         auto file = DocumentOf({nlohmann::json::object()});
         file["relations"] = {{{"kind", "horizontal"}, {"operands", {{{"element", 1}, {"keyPoint", 40}}}}}};
         return file;
       }(),
       "relationship 1: operand 1: its 'keyPoint' must be from -1 to"},
  };
  ExpectRefused(cases);
}

// A profile's relationships and names bind its own elements only.
TEST_F(DocumentFileTest, AProfileWhoseContentNamesWhatItDoesNotHoldIsRefused) {
  FileLine(0, 0, 1, 1);
  // Has no `owner`, unlike the elements of the document's own list.
  const auto profileLine = [](int id) {
    return nlohmann::json{{"id", id},
                          {"kind", "line"},
                          {"style", {{"name", "Normal"}, {"color", 0}, {"width", 0.0}, {"dash", 0}}},
                          {"geometry", {{"start", {0.0, 0.0}}, {"end", {1.0, 0.0}}}}};
  };
  // The first profile holds element 4, the second 5 and 6, and the change is merged into the
  // second. Naming 4 there refers to an element that is in the file but not in that profile.
  const auto twoProfiles = [&](nlohmann::json secondContent) {
    nlohmann::json second = {{"plane", "Top"}, {"elements", {profileLine(5), profileLine(6)}}};
    second.merge_patch(secondContent);
    const nlohmann::json first = {{"plane", "Top"}, {"elements", {profileLine(4)}}};
    const nlohmann::json feature = {{"type", 2}, {"done", false}, {"profileSets", {{{"profiles", {first, second}}}}}};
    return nlohmann::json{
        {"format", "sketch-document/1"}, {"elements", nlohmann::json::array()}, {"features", {feature}}};
  };
  // Both operands are well formed, so what is wrong in the case is only where the elements live.
  const auto operand = [](int id) { return nlohmann::json{{"element", id}, {"keyPoint", -1}}; };
  // The messages give the path to the fault, feature, set and profile, counted from 1; the changed
  // profile is therefore number 2.
  const RefusedFile cases[] = {
      {"a relationship across profiles",
       twoProfiles({{"relations", {{{"kind", "collinear"}, {"operands", {operand(5), operand(4)}}}}}}),
       "feature 1: profile set 1: profile 2: "},
      {"a name for an element of another profile",
       twoProfiles({{"members", {{{"name", "ReferenceAxis"}, {"element", 4}}}}}),
       "feature 1: profile set 1: profile 2: member 1: 'element' must be the id"},
      {"one name twice",
       twoProfiles(
           {{"members", {{{"name", "ReferenceAxis"}, {"element", 5}}, {{"name", "ReferenceAxis"}, {"element", 6}}}}}),
       "member 2: the name is given twice"},
  };
  ExpectRefused(cases);
}

TEST_F(DocumentFileTest, ADimensionOfARectanglesSideLoads) {
  // The counterpart of the refused member 'l9': 'l0' is a side the rectangle does have, and the
  // same dimension loads.
  const nlohmann::json file = DocumentOf({kRectangle, Dimension({{{"id", 1}, {"member", "l0"}}})});
  std::string error;
  EXPECT_TRUE(host::LoadDocument(application_->document(), file, &error)) << error;
}

TEST_F(DocumentFileTest, DirectionsSaveAgainAsTheSameBytes) {
  // Angles whose direction read back as an angle came out one unit in the last place lower each time.
  const nlohmann::json file = DocumentOf({
      {{"kind", "rectangle"},
       {"geometry", {{"origin", {1.0, 2.0}}, {"angle", 3.5786400938491663}, {"width", 3.0}, {"height", 2.0}}}},
      {{"kind", "ellipse"},
       {"geometry",
        {{"center", {0.0, 0.0}},
         {"orientation", -0.24932161631429262},
         {"primaryRadius", 2.0},
         {"secondaryRadius", 1.0},
         {"sense", "counterclockwise"}}}},
      {{"kind", "rectangle"},
       {"geometry", {{"origin", {1.0, 2.0}}, {"angle", -40.25}, {"width", 3.0}, {"height", 2.0}}}},
  });
  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), file, &error)) << error;
  // The first save is the reference, not the file above, because the question is whether loading
  // and saving again still changes a number. The dump prints doubles with enough digits to read
  // back exactly, so a difference in the last place changes the text. The angle -40.25 lies more
  // than a full turn away from zero.
  const std::string first = host::SaveDocument(application_->document()).dump();
  ASSERT_TRUE(host::LoadDocument(application_->document(), nlohmann::json::parse(first), &error)) << error;
  EXPECT_EQ(host::SaveDocument(application_->document()).dump(), first);
}

TEST_F(DocumentFileTest, NestingDeeperThanTheCallStackLoadsAndSavesBack) {
  // Far more levels than a function calling itself for each one could be sure to have stack for,
  // so both loading and saving have to work without such recursion.
  constexpr int kDepth = 100'000;
  std::vector<nlohmann::json> changes(kDepth, kGroup);
  // Index i has id i + 1, so owner i is the group just before it. Index 0 keeps owner 0 and is the
  // outermost group; the line added last sits in the innermost one.
  for (int i = 1; i < kDepth; ++i) changes[static_cast<std::size_t>(i)]["owner"] = i;
  changes.push_back({{"owner", kDepth}});
  const nlohmann::json file = DocumentOf(changes);
  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), file, &error)) << error;
  const nlohmann::json saved = host::SaveDocument(application_->document());
  ASSERT_EQ(saved["elements"].size(), file["elements"].size());
  // Compared one element at a time, so a failure prints that element instead of the whole chain.
  for (std::size_t i = 0; i < file["elements"].size(); ++i) {
    ASSERT_EQ(saved["elements"][i].dump(), file["elements"][i].dump()) << i;
  }
}

TEST_F(DocumentFileTest, OwnersComeBackWithTheirMembersInFileOrder) {
  // Members listed before their owner and deeper than it: each still lands in its own group.
  const nlohmann::json file = DocumentOf({Grouped(3), {{"owner", 1}}, kGroup, {{"owner", 3}}});
  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), file, &error)) << error;
  const nlohmann::json saved = host::SaveDocument(application_->document());
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(saved["elements"][i]["owner"], file["elements"][i]["owner"]) << i;
  const auto outer = host::QueryPtr<IZGroup>(application_->document().FindElement(3));
  ASSERT_TRUE(outer);
  LONG count = 0;
  outer->GetMemberCount(&count);
  EXPECT_EQ(count, 2);
}

TEST_F(DocumentFileTest, TheTextIsTheWholeDumpAndReadsBackAsTheSameBytes) {
  // An empty document is tried first, since its empty lists are written without elements to
  // separate.
  const std::string empty = SaveAndReadBack();
  // The text has to match the dump of the whole value to the byte, with an indent of 2 and a line
  // break at the end, although it is produced by a function of its own.
  EXPECT_EQ(empty, host::SaveDocument(application_->document()).dump(2) + "\n");
  // Mixes kinds and levels: a line, a group, a group within it, a dimension of the line and a
  // rectangle. Preferences and relations are added so that the sections besides the elements are
  // written too.
  auto file = DocumentOf({nlohmann::json::object(), kGroup, Grouped(2), Dimension({1}), kRectangle});
  file["preferences"] = {{{"key", "Units"}, {"type", "I4"}, {"value", 3}}};
  file["relations"] = {{{"kind", "horizontal"}, {"operands", {{{"element", 1}, {"keyPoint", -1}}}}}};
  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), file, &error)) << error;
  const std::string saved = SaveAndReadBack();
  EXPECT_EQ(saved, host::SaveDocument(application_->document()).dump(2) + "\n");
  // A second save of the document read back gives the same bytes, so saving has no effect on the
  // document.
  EXPECT_EQ(host::SaveDocumentText(application_->document()), saved);
}

TEST_F(DocumentFileTest, TheStreamedReaderTakesTheTextAsTheWholeParseDoes) {
  struct Case {
    const char* meaning;
    const char* text;
    host::TextLoad result;
    std::size_t elements;
  };
  // The text of one valid element, used to build files that a JSON value could not express, such
  // as a key given twice.
  const std::string line = DocumentOf({nlohmann::json::object()})["elements"][0].dump();
  // The first list has a line and the second is empty. As in a whole parse the last one wins, so
  // the reader must discard what it has already read.
  const std::string twice = R"({"elements": [)" + line + R"(], "format": "sketch-document/1", "elements": []})";
  // The format comes after the elements here, so it can be judged only when the object has been
  // read to its end.
  const std::string listAfterScalars = R"({"nextId": 5, "elements": [)" + line + R"(], "format": "sketch-document/1"})";
  // kNotJson means that the text does not parse, kRefused that it parses but is no valid document.
  // The pointers from c_str() need the strings above to stay alive while the cases run.
  const Case cases[] = {
      {"cut short", R"({"format": "sketch-document/1", "elements": [)", host::TextLoad::kNotJson, 0},
      {"text after the value", R"({"format": "sketch-document/1", "elements": []} x)", host::TextLoad::kNotJson, 0},
      {"not an object", R"([{"format": "sketch-document/1"}])", host::TextLoad::kRefused, 0},
      {"elements not a list", R"({"format": "sketch-document/1", "elements": {"id": 1}})", host::TextLoad::kRefused, 0},
      {"a list given twice keeps the last", twice.c_str(), host::TextLoad::kLoaded, 0},
      {"entries in any order", listAfterScalars.c_str(), host::TextLoad::kLoaded, 1},
  };
  for (const Case& each : cases) {
    std::istringstream text(each.text);
    std::string error;
    EXPECT_EQ(host::LoadDocumentText(application_->document(), text, &error), each.result) << each.meaning << ": " << error;
    // The number of elements is compared only after a load; in the other cases the 0 just fills
    // the field.
    if (each.result == host::TextLoad::kLoaded) {
      EXPECT_EQ(host::SaveDocument(application_->document())["elements"].size(), each.elements) << each.meaning;
    }
  }
}

// Entries are read field by field from the text, geometry in flat form:
// whatever shape a field has, and a key given twice, the text reads as the
// whole parse of it does, to the same document or the same refusal.
TEST_F(DocumentFileTest, EntriesOfAnyShapeReadAsTheWholeParseReadsThem) {
  // Written as raw text because a parsed value keeps one entry for a key: a repeated key, or a
  // particular order, can be tested only this way.
  const std::string style = R"("style": {"color": 0, "dash": 0, "name": "Normal", "width": 0.0})";
  // `more` goes in after the geometry and before the element is closed, so a case can add unknown
  // fields or repeat geometry, style or id with another value.
  const auto entry = [&](const std::string& kind, const std::string& geometry, const std::string& more = "") {
    return R"({"format": "sketch-document/1", "elements": [{"id": 1, "kind": ")" + kind + R"(", "owner": 0, )" + style +
           R"(, "geometry": )" + geometry + more + "}]}";
  };
  // No expected result is written beside the texts. Some load and some are refused, and the whole
  // parse decides which. The lists vary one thing at a time: points with one, three or nested
  // numbers, a field repeated with the same or another type, and elements that are not objects.
  const std::string texts[] = {
      entry("line", R"({"start": [0, 0], "end": [1.5, 2]})"),
      entry("line", R"({"start": [0, 0], "end": [1, 2], "start": [3, 4]})"),
      entry("line", R"({"start": [0, 0, 0], "end": [1, 2]})"),
      entry("line", R"({"start": [[0], 0], "end": [1, 2]})"),
      entry("line", R"({"start": [0], "end": [1, 2]})"),
      entry("line", R"({"start": [], "end": [1, 2]})"),
      entry("line", R"({"start": {"x": 0, "y": 0}, "end": [1, 2]})"),
      entry("line", R"({"start": [0, 0], "end": [1, 2], "extra": [[1, [2]], {"a": [3]}]})"),
      entry("line", R"([0, 0])"),
      entry("line", R"({"start": [0, 0], "end": [1, 2]})", R"(, "geometry": 5)"),
      entry("line", R"(5)", R"(, "geometry": {"start": [0, 0], "end": [1, 2]}, "id": 2, "note": {"a": [1]})"),
      entry("circle", R"({"center": [0, 0], "radius": [1, 2], "orientation": 0, "sense": "clockwise"})"),
      entry("circle", R"({"center": [0, 0], "radius": 1, "orientation": 0, "sense": ["clockwise"]})"),
      entry("text-box", R"({"origin": [0, 0], "width": 4, "height": 2, "text": ["a", "b"]})"),
      entry("group", R"([])"),
      entry("bspline", R"({"form": 1, "knots": [0, 0, 1, 1], "order": 2, "poles": [[0, 0], [1, 1]]})"),
      entry("bspline", R"({"form": 1, "knots": [0, 0, 1, 1], "order": 2, "poles": [[0, 0], [1, 1]], "order": "2"})"),
      entry("line", R"({"start": [0, 0], "end": [1, 2]})", R"(, "style": [1, 2])"),
      entry("line", R"({"start": [0, 0], "end": [1, 2]})", R"(, "style": {"color": 0, "dash": 0, "name": "Normal", "width": [0, 1]})"),
      entry("line", R"({"start": [0, 0], "end": [1, 2]})", R"(, "style": {"color": 0, "dash": 0, "name": "Normal", "width": 1, "dash": 2})"),
      // Entry after entry the same fields change their kind of number, the look its width and name.
      R"({"format": "sketch-document/1", "elements": [)"
      R"({"id": 1, "kind": "line", "owner": 0, "style": {"color": 0, "dash": 0, "name": "Normal", "width": 0},)"
      R"( "geometry": {"start": [1, 2], "end": [3.5, 4]}},)"
      R"({"id": 2, "kind": "line", "owner": 0, "style": {"color": 0, "dash": 0, "name": "Thin", "width": 0.25},)"
      R"( "geometry": {"start": [-1, -2], "end": [-3, 4.5]}},)"
      R"({"id": 3, "kind": "line", "owner": 0, "style": {"color": 0, "dash": 0, "name": "Normal", "width": -0.0},)"
      R"( "geometry": {"end": [7, -8], "start": [0.5, 6]}}]})",
      // A list is read over the one the entry before had in the same field,
      // longer, shorter or of another shape.
      R"({"format": "sketch-document/1", "elements": [)"
      R"({"id": 1, "kind": "bspline", "owner": 0, )" + style +
          R"(, "geometry": {"form": 1, "knots": [0, 0, 0.5, 1, 1], "order": 2, "poles": [[0, 0], [1, 1], [2, 0]]}},)"
          R"({"id": 2, "kind": "bspline", "owner": 0, )" + style +
          R"(, "geometry": {"form": 1, "knots": [0, 0, 1, 1], "order": 2, "poles": [[5, 5], [6, 7]]}},)"
          R"({"id": 3, "kind": "line", "owner": 0, )" + style +
          R"(, "geometry": {"start": [0, 0], "end": [1, 2], "knots": [[1], {"a": 2}], "poles": 3}},)"
          R"({"id": 4, "kind": "bspline", "owner": 0, )" + style +
          R"(, "geometry": {"form": 1, "knots": [0, 0, 0, 1, 1, 1], "order": 3, "poles": [[1, 0], [2, 3], [4, 0]]}}]})",
      R"({"format": "sketch-document/1", "elements": [7, null]})",
      R"({"format": "sketch-document/1", "elements": [[{"id": 1}]]})",
  };
  for (const std::string& text : texts) {
    std::string whole;
    // The whole parse goes first and sets the standard for the result, the message and the
    // document. The streamed reader then loads over it, so stale content would count as a
    // difference if the two disagreed.
    const bool wholeLoads = host::LoadDocument(application_->document(), nlohmann::json::parse(text), &whole);
    const nlohmann::json wholeSaved = host::SaveDocument(application_->document());
    std::istringstream stream(text);
    std::string streamed;
    const host::TextLoad loaded = host::LoadDocumentText(application_->document(), stream, &streamed);
    // json::parse has accepted the text already, so a failure can only be kRefused and never
    // kNotJson.
    EXPECT_EQ(loaded, wholeLoads ? host::TextLoad::kLoaded : host::TextLoad::kRefused) << text;
    EXPECT_EQ(streamed, whole) << text;
    // Holds for refused texts as well, because neither reader may change the document then.
    EXPECT_EQ(host::SaveDocument(application_->document()), wholeSaved) << text;
  }
}

// Elements one after the other mostly share a look; one that differs only
// in its width, colour or a dash length keeps its own.
TEST_F(DocumentFileTest, EachElementKeepsItsOwnLook) {
  // Leaves `dashes` out when there are none, which is how the saved form has it; an empty list
  // would make the later comparison of texts fail.
  const auto look = [](double width, int color, std::vector<double> dashes) {
    nlohmann::json saved = {{"name", "Normal"}, {"color", color}, {"width", width}, {"dash", 0}};
    if (!dashes.empty()) saved["dashes"] = dashes;
    return saved;
  };
  // Neighbours differ in as little as possible: the width alone, the colour alone, then one dash
  // length, 2.0 against 3.0. The plain look returns in between and at the end, so a reader that
  // carries over the look of the element before without comparing these fields would give some
  // element the wrong one.
  const nlohmann::json looks[] = {look(0.0, 0, {}),  look(0.25, 0, {}),    look(0.0, 0, {}),   look(0.0, 255, {}),
                                  look(0.0, 0, {1.0, 2.0}), look(0.0, 0, {1.0, 3.0}), look(0.0, 0, {})};
  nlohmann::json file = {{"format", "sketch-document/1"}, {"elements", nlohmann::json::array()}};
  for (const nlohmann::json& each : looks) {
    // The id comes from the size of the list before the element is added, so ids run from 1.
    file["elements"].push_back({{"id", file["elements"].size() + 1},
                                {"kind", "line"},
                                {"owner", 0},
                                {"style", each},
                                {"geometry", {{"start", {0.0, 0.0}}, {"end", {1.0, 0.0}}}}});
  }
  // Uses the streamed reader, and SaveAndReadBack then takes its saved text through that reader
  // once more.
  std::istringstream text(file.dump(2));
  std::string error;
  ASSERT_EQ(host::LoadDocumentText(application_->document(), text, &error), host::TextLoad::kLoaded) << error;
  const std::string saved = SaveAndReadBack();
  const nlohmann::json elements = nlohmann::json::parse(saved)["elements"];
  ASSERT_EQ(elements.size(), std::size(looks));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // Compared as text because JSON values treat 0 and 0.0 as equal, while their dumps differ; a
    // width that came back as a whole number would be noticed.
    EXPECT_EQ(elements[i]["style"].dump(), looks[i].dump()) << "element " << i + 1;
  }
  // The document now comes from the text in `saved`, so equal bytes here show that the looks
  // survive a second round as well.
  EXPECT_EQ(host::SaveDocumentText(application_->document()), saved);
}

}  // namespace
