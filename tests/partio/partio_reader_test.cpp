// The part reader: the bodies of every part saved into one temporary SAT
// file, handed out as one element and deleted when the element is freed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/comkit/com_object.h"
#include "host/partdoc/ih_models.h"
#include "host/partdoc/ih_part_doc_auto_extension.h"
#include "host/partdoc/iz_translator_reader.h"
#include "host/solidkernel/entity_list.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_reader.h"
#include "host/zengine/iz_document.h"
#include "tests/partio/exchange_fixture.h"

namespace {

using exchange_test::ExchangeTest;
using exchange_test::FixturePath;
namespace fs = std::filesystem;

// The fixture creates the part reader directly through COM, without the converter, so the tests
// see the raw element array. Elements attaches a source and asks for its elements. The reader then
// saves the bodies of the source's parts into a temporary SAT file and describes it in one
// element. Free gives back the elements first and their array last, and freeing an element also
// deletes its file. Most checks compare the array, the debug trace and the list of temporary
// files.
class PartReaderTest : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    ASSERT_EQ(ZCoCreateInstance(catalogue::CLSID_PartReader, nullptr, CLSCTX_INPROC_SERVER, IZTranslatorReader::iid,
                                reinterpret_cast<void**>(reader_.Out())),
              S_OK);
  }
  void TearDown() override {
    // The reader goes first, because it was last attached to the document that belongs to the base
    // fixture.
    reader_.Reset();
    ExchangeTest::TearDown();
  }

  // Parts are added to those already in the document, so repeated calls build up a larger source.
  void AddParts(const char* fixture) {
    std::string error;
    ASSERT_TRUE(document_->models().AddFromSatText(exchange_test::ReadText(FixturePath(fixture)), &error)) << error;
  }

  // The elements the reader hands out for source.
  std::vector<TranslatorElement*> Elements(IUnknown* source, TranslatorElement*** array) {
    reader_->AttachSource(source);
    LONG count = -1;
    // The answer is 0 even when nothing could be gathered, so a null array is the only sign of
    // failure. Callers must set the array to null before the call.
    EXPECT_EQ(reader_->GetElements(kAcisBodyElements, &count, array), 0);
    // Only the pointers are copied. The elements stay the reader's until Free is called, and count
    // is not used when the array is null.
    return *array == nullptr ? std::vector<TranslatorElement*>() : std::vector<TranslatorElement*>(*array, *array + count);
  }

  void Free(TranslatorElement** array, LONG count) {
    // Elements are freed before the array that lists them, as their addresses could not be found
    // afterwards. An answer of 1 means success in both calls.
    for (LONG i = 0; i < count; ++i) EXPECT_EQ(reader_->FreeElements(kAcisBodyElements, 1, &array[i]), 1);
    EXPECT_EQ(reader_->FreeArray(array), 1);
  }

  host::ComPtr<IZTranslatorReader> reader_;
};

TEST_F(PartReaderTest, ThreePartsGiveOneTemporaryFileHoldingTheirThreeBodies) {
  // This file adds two parts and the next one adds a third, which gives the three bodies counted
  // below.
  AddParts("cube_and_prism.sat");
  AddParts("cube.sat");
  TranslatorElement** array = nullptr;
  const auto elements = Elements(document_->Unknown(), &array);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]->kind, kElementSatFile);
  EXPECT_NE(elements[0]->temporary, 0);
  const fs::path file = platform::BstrToUtf8(elements[0]->path);
  // In the system's temporary folder, readable by the user alone.
  ASSERT_EQ(TempFiles(), std::vector<fs::path>{file});
  struct stat status{};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  // The mask keeps the permission bits alone: 0600 is read and write for the owner and nothing for
  // group or others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ENTITY_LIST bodies;
  ASSERT_TRUE(RestoreSatText(exchange_test::ReadText(file), bodies).ok());
  EXPECT_EQ(bodies.count(), 3);
  // Restoring the text created entities outside the document, and the test has to discard their
  // stores itself.
  DiscardEntityStoresOf(bodies);
  Free(array, 1);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PartReaderTest, EachConversionWritesAFileOfAFreshName) {
  AddParts("cube.sat");
  TranslatorElement** first = nullptr;
  TranslatorElement** second = nullptr;
  const auto one = Elements(document_->Unknown(), &first);
  // The first result is still held during the second call, so both files exist at once and
  // attaching again must not delete the first.
  const auto two = Elements(document_->Unknown(), &second);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_NE(platform::BstrToUtf8(one[0]->path), platform::BstrToUtf8(two[0]->path));
  EXPECT_EQ(TempFiles().size(), 2u);
  Free(first, 1);
  Free(second, 1);
  EXPECT_TRUE(TempFiles().empty());
}

// A models collection whose model does not own a part.
class ForeignModels final : public host::ComObject<IZDocument, _IHPartDocAutoExtension, IHModels> {
 public:
  static host::ComPtr<ForeignModels> Create() { return host::ComPtr<ForeignModels>::Adopt(new ForeignModels); }
  HRESULT GetViews(IUnknown** views) override {
    *views = nullptr;
    return S_FALSE;
  }
  HRESULT GetModels(IUnknown** models) override {
    // The caller releases what it receives, so the object adds a reference before handing itself
    // out.
    AddRef();
    *models = static_cast<IHModels*>(this);
    return S_OK;
  }
  HRESULT GetCount(LONG* count) override {
    *count = 1;
    return S_OK;
  }
  HRESULT Item(VARIANT, IUnknown** model) override {
    // The object returns itself as the model whatever the index. It implements only the three
    // interfaces in its base list, so the reader's query for the part owner fails.
    AddRef();
    *model = static_cast<IHModels*>(this);
    return S_OK;
  }
  HRESULT AddFromSatFile(BSTR, IUnknown**) override { return E_NOTIMPL; }

 private:
  ForeignModels() = default;
};

TEST_F(PartReaderTest, NothingIsHandedOutWhenThePartsCannotBeGathered) {
  struct Case {
    const char* name;
    IUnknown* source;
    std::vector<std::string> debug;
  };
  // These pointers must outlive the loop, because the cases keep plain IUnknown pointers without a
  // reference.
  auto foreign = ForeignModels::Create();
  auto empty = host::PartDocument::Create();
  auto notADocument = host::Models::Create();
  const Case cases[] = {
      {"a model that owns no part", foreign->Unknown(), {"Failed in QI for IZMMpartOwner in ZMGetActiveMParts\n"}},
      {"no parts", empty->Unknown(), {}},
      {"not a document", notADocument->Unknown(), {}},
      {"no source", nullptr, {}},
  };
  for (const Case& each : cases) {
    trace_.Clear();
    TranslatorElement** array = nullptr;
    EXPECT_TRUE(Elements(each.source, &array).empty()) << each.name;
    EXPECT_EQ(array, nullptr) << each.name;
    // Only the model without a part leaves a debug text; the other sources are passed over
    // silently.
    EXPECT_EQ(trace_.TextsOf("debug"), each.debug) << each.name;
  }
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(PartReaderTest, AnUnwritableTemporaryFolderHandsOutNothingAndTheConversionFails) {
  AddParts("cube.sat");
  // The folder is never created, so opening the temporary file fails there.
  setenv("TMPDIR", (folder_ / "no such folder").c_str(), 1);
  TranslatorElement** array = nullptr;
  EXPECT_TRUE(Elements(document_->Unknown(), &array).empty());
  // The trace is compared before the conversion below, which runs the same export again.
  EXPECT_EQ(trace_.TextsOf("debug"), std::vector<std::string>{"Cannot open file for write\n"});
  // The converter no longer answers a transfer of nothing as a success.
  EXPECT_EQ(Convert(host::kPartDocumentFormat, host::kAcisBodyFormat, (folder_ / "out.sat").string()), E_FAIL);
  EXPECT_FALSE(fs::exists(folder_ / "out.sat"));
}

TEST_F(PartReaderTest, AnsweredCodesOfTheCallsTheConverterMakes) {
  USHORT flags = 0;
  EXPECT_EQ(reader_->GetCapabilities(&flags), 1);
  EXPECT_EQ(flags, kAcisBodyElements);
  // The reader accepts the name without opening the file, so a missing one is no error here.
  EXPECT_EQ(reader_->SetOptionFile("no such file"), 1);
  LONG count = 42;
  EXPECT_EQ(reader_->GetElementCount(kAcisBodyElements, &count), 0);
  // The 42 is still there, which shows that the call answers 0 without writing a count.
  EXPECT_EQ(count, 42);
  EXPECT_EQ(reader_->AttachSource(document_->Unknown()), 0);
  EXPECT_EQ(reader_->Detach(), 1);
  // Elements of another type are not the reader's to free.
  TranslatorElement kept{kElementSatFile, 1, nullptr};
  TranslatorElement* array[] = {&kept};
  EXPECT_EQ(reader_->FreeElements(0x1000, 1, array), 1);
  // The answer above is 1 although nothing was freed. The element lives on the stack, so the
  // reader must neither release it nor clear its slot.
  EXPECT_EQ(array[0], &kept);
  // Freeing a null array is accepted, which suits a caller whose GetElements gave nothing.
  EXPECT_EQ(reader_->FreeArray(nullptr), 1);
}

}  // namespace
