// The part document's models: parts made from SAT files, one per body, the
// collection's items, and the parts kept in the document file.
#include <gtest/gtest.h>

#include "host/application/document_file.h"
#include "host/partdoc/iz_mmpart_owner.h"
#include "host/partdoc/part_document.h"
#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/zengine/document.h"
#include "tests/host/partdoc_fixture.h"

namespace {

using partdoc_test::Fixture;
using partdoc_test::FixturePath;

// Follows bodies from SAT text into a document's parts and from there into the saved drawing and
// back. The number of kept entity stores is taken before the work and compared afterwards, so a
// body left behind by a part or by a failed read shows up. The file tests pass what SaveDocument
// gives to LoadDocument, either unchanged or with its "parts" member replaced. The string made
// here belongs to the caller, who frees it with SysFreeString.
BSTR Path(const std::string& path) { return platform::BstrFromUtf8(path); }

TEST(PartDocumentModels, EveryBodyOfASatFileBecomesAPartOfItsOwn) {
  const size_t storesBefore = KeptEntityStoreCount();
  {
    // Document, collection and parts live in this inner block, so all their references are gone
    // before the last store count is compared.
    auto document = host::PartDocument::Create();
    IUnknown* collection = nullptr;
    ASSERT_EQ(document->GetModels(&collection), S_OK);
    auto models = host::QueryPtr<IHModels>(collection);
    // GetModels hands out a reference of its own; models holds another, so this one is given back
    // at once.
    collection->Release();
    BSTR path = Path(FixturePath("cube_and_prism.sat"));
    host::ComPtr<IUnknown> first;
    ASSERT_EQ(models->AddFromSatFile(path, first.Out()), S_OK);
    SysFreeString(path);
    LONG count = 0;
    EXPECT_EQ(models->GetCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    // The file's store is gone; each part keeps one of its own.
    EXPECT_EQ(KeptEntityStoreCount(), storesBefore + 2);

    // Item takes its index as a VARIANT and counts from 1.
    VARIANT index;
    index.vt = VT_I4;
    for (LONG i : {1, 2}) {
      index.lVal = i;
      host::ComPtr<IUnknown> model;
      ASSERT_EQ(models->Item(index, model.Out()), S_OK);
      EXPECT_TRUE(host::QueryPtr<IZMMpartOwner>(model.Get()));
      auto data = host::QueryPtr<IZMGetPartData>(model.Get());
      ENTITY* body = nullptr;
      ASSERT_EQ(data->GetBody(&body, 0), S_OK);
      EXPECT_EQ(body->type_name(), "body");
      // The body is lent: it goes back through ReturnBody, which also sets the caller's pointer to
      // null.
      data->ReturnBody(&body);
      EXPECT_EQ(body, nullptr);
      if (i == 1) {
        // Pointers to different interfaces of one COM object may differ, so the two are compared
        // by identity. The part that AddFromSatFile answers is the first of the two it added.
        EXPECT_EQ(host::IdentityOf(model.Get()).Get(), host::IdentityOf(first.Get()).Get());
      }
    }
    host::ComPtr<IUnknown> none;
    // With two parts, 0 and 3 are the nearest indices outside the range on either side.
    for (LONG outside : {0, 3}) {
      index.lVal = outside;
      EXPECT_EQ(models->Item(index, none.Out()), DISP_E_BADINDEX);
    }
    index.vt = VT_BSTR;
    index.bstrVal = nullptr;
    EXPECT_EQ(models->Item(index, none.Out()), DISP_E_TYPEMISMATCH);
  }
  EXPECT_EQ(KeptEntityStoreCount(), storesBefore);
}

TEST(PartDocumentModels, AFileThatGivesNoBodyAddsNothingAndSaysWhy) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // A sound header shared by the cases, so that each fails for what follows it.
  const std::string header =
      "700 0 1 0 \n@4 Test @8 ACIS 7.0 @24 Mon Jan 05 10:00:00 2026 \n1 9.9999999999999995e-007 1e-010 \n";
  // The first text has a single record that points to $5, the second reads well but holds just a
  // point, and the third stops before the # that ends a record.
  const Case cases[] = {
      {"a reference out of the file", header + "body $-1 -1 $-1 $5 $-1 $-1 #\nEnd-of-ACIS-data\n", "refers to record $5"},
      {"no body", header + "point $-1 -1 $-1 1 2 3 #\nEnd-of-ACIS-data\n", "holds no body"},
      {"truncated", header + "body $-1 -1 $-1 $-1 $-1", "is not ended by #"},
  };
  const size_t storesBefore = KeptEntityStoreCount();
  auto models = host::Models::Create();
  for (const Case& each : cases) {
    std::string error;
    EXPECT_FALSE(models->AddFromSatText(each.text, &error)) << each.name;
    EXPECT_NE(error.find(each.reason), std::string::npos) << each.name << ": " << error;
  }
  BSTR missing = Path("/nonexistent/part.sat");
  host::ComPtr<IUnknown> part;
  // The HRESULT says only that it failed; the reason is left in lastError().
  EXPECT_EQ(models->AddFromSatFile(missing, part.Out()), E_FAIL);
  SysFreeString(missing);
  EXPECT_NE(models->lastError().find("cannot be read"), std::string::npos);
  EXPECT_TRUE(models->parts().empty());
  EXPECT_EQ(KeptEntityStoreCount(), storesBefore);
}

TEST(PartDocumentFile, TheDrawingsPartsAreSavedAndLoadedWithIt) {
  auto drawing = host::Document::Create();
  // FindPartDocument only looks, while PartDocumentOf below makes the part document when there is
  // none. Both checks must therefore come first: a drawing that never had parts is saved without
  // the "parts" member.
  EXPECT_EQ(host::FindPartDocument(*drawing.Get()), nullptr);
  EXPECT_FALSE(host::SaveDocument(*drawing.Get()).contains("parts"));
  std::string error;
  ASSERT_TRUE(host::PartDocumentOf(*drawing.Get()).models().AddFromSatText(Fixture("cube_and_prism.sat"), &error))
      << error;
  EXPECT_EQ(&host::PartDocumentOf(*drawing.Get()), host::FindPartDocument(*drawing.Get()));
  const nlohmann::json saved = host::SaveDocument(*drawing.Get());
  ASSERT_TRUE(saved.contains("parts"));
  EXPECT_EQ(saved["parts"].size(), 2u);

  auto loaded = host::Document::Create();
  ASSERT_TRUE(host::LoadDocument(*loaded.Get(), saved, &error)) << error;
  const host::PartDocument* parts = host::FindPartDocument(*loaded.Get());
  ASSERT_NE(parts, nullptr);
  ASSERT_EQ(parts->models().parts().size(), 2u);
  // Saving the loaded drawing must give the same JSON again, so nothing is lost or reworded on the
  // way.
  EXPECT_EQ(host::SaveDocument(*loaded.Get())["parts"], saved["parts"]);
  drawing->Close();
  loaded->Close();
}

TEST(PartDocumentFile, ADamagedPartRefusesTheWholeFile) {
  auto drawing = host::Document::Create();
  std::string error;
  // Gives the drawing one part, so that the count at the end can tell an untouched drawing from an
  // emptied one.
  ASSERT_TRUE(host::PartDocumentOf(*drawing.Get()).models().AddFromSatText(Fixture("cube.sat"), &error)) << error;
  struct Case {
    const char* name;
    nlohmann::json parts;
    const char* reason;
  };
  // The file with two bodies is accepted by AddFromSatText, which splits it into two parts, but a
  // saved part must hold exactly one. For the damaged text only the place is checked, because the
  // rest of the message is the SAT reader's own.
  const Case cases[] = {
      {"not a list", "cube", "'parts' must be a list"},
      {"no SAT text", nlohmann::json::array({nlohmann::json::object()}), "part 1: 'sat' must be"},
      {"two bodies in one part", nlohmann::json::array({{{"sat", Fixture("cube_and_prism.sat")}}}),
       "part 1: a part holds one body"},
      {"damaged text", nlohmann::json::array({{{"sat", "700 0 1 0 \n"}}}), "part 1: "},
  };
  for (const Case& each : cases) {
    // Each round starts from a sound save and replaces just the parts, so a refusal can only come
    // from them.
    nlohmann::json file = host::SaveDocument(*drawing.Get());
    file["parts"] = each.parts;
    error.clear();
    EXPECT_FALSE(host::LoadDocument(*drawing.Get(), file, &error)) << each.name;
    EXPECT_NE(error.find(each.reason), std::string::npos) << each.name << ": " << error;
  }
  // Nothing changed: the drawing keeps its one part.
  EXPECT_EQ(host::FindPartDocument(*drawing.Get())->models().parts().size(), 1u);
  drawing->Close();
}

}  // namespace
