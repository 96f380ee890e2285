// The part writer: SAT files into the part document, rescaled by the option
// file's default units, and the elements it refuses.
#include <gtest/gtest.h>

#include "host/partdoc/iz_translator_writer.h"
#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/planar_facets.h"
#include "tests/partio/exchange_fixture.h"

namespace {

using exchange_test::ExchangeTest;
using exchange_test::FixturePath;
namespace fs = std::filesystem;

using PartWriterTest = ExchangeTest;

// The corners of every facet of the document's parts, as one box.
struct Box {
  // The box starts inside out, with low far above high, so the first corner sets every side. A
  // body without facets would leave it that way.
  double low[3] = {1e300, 1e300, 1e300};
  double high[3] = {-1e300, -1e300, -1e300};
};

// The part index is not checked and must be below PartCount. The box is exact for flat bodies,
// because their extreme points are corners of facets.
Box BoxOf(host::PartDocument& document, size_t part) {
  ENTITY* body = nullptr;
  document.models().parts()[part]->GetBody(&body, 0);
  std::vector<Facet> facets;
  EXPECT_TRUE(FacetPlanarBody(body, facets).ok());
  Box box;
  for (const Facet& facet : facets) {
    for (const FacetPoint& p : facet.corners) {
      const double values[3] = {p.x, p.y, p.z};
      for (int axis = 0; axis < 3; ++axis) {
        box.low[axis] = std::min(box.low[axis], values[axis]);
        box.high[axis] = std::max(box.high[axis], values[axis]);
      }
    }
  }
  return box;
}

TEST_F(PartWriterTest, ASatFileOfTwoBodiesBecomesTwoParts) {
  EXPECT_EQ(Import(FixturePath("cube_and_prism.sat")), S_OK);
  ASSERT_EQ(PartCount(), 2u);
  // The parts keep the order of the bodies in the file: the cube with side 10 comes first and the
  // prism with height 8 second.
  EXPECT_DOUBLE_EQ(BoxOf(*document_.Get(), 0).high[0], 10.0);
  EXPECT_DOUBLE_EQ(BoxOf(*document_.Get(), 1).high[2], 8.0);
  // Without a unit to convert from, no temporary copy is made.
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(PartWriterTest, DefaultUnitsInInchesScaleEveryBodyOfTheFile) {
  struct Case {
    const char* name;
    const char* optionFile;
    // The factor expected for every length. Only the code for inches changes anything; a zero,
    // missing or unknown code leaves the bodies at their size.
    double scale;
  };
  const Case cases[] = {
      {"inches", "[Options]\nRead Default Units=64\n", 25.4},
      {"a zero code", "[Options]\nRead Default Units=0\n", 1.0},
      {"no such key", "[Options]\nSeed File=seed\n", 1.0},
      {"a code the units library does not know", "[Options]\nRead Default Units=9999\n", 1.0},
  };
  for (const Case& each : cases) {
    // The parts of the previous case go before the stores are counted, so the baseline holds none
    // of their bodies.
    document_->models().Clear();
    InstallOptionFile(each.optionFile);
    const size_t storesBefore = KeptEntityStoreCount();
    EXPECT_EQ(Import(FixturePath("cube_and_prism.sat")), S_OK) << each.name;
    ASSERT_EQ(PartCount(), 2u) << each.name;
    // With inches the cube reaches 10 * 25.4 = 254 and the prism below 8 * 25.4 = 203.2. Checking
    // both shows that the scale is applied to each body and not just to the first.
    EXPECT_NEAR(BoxOf(*document_.Get(), 0).high[1], 10.0 * each.scale, 1e-9) << each.name;
    EXPECT_NEAR(BoxOf(*document_.Get(), 1).high[2], 8.0 * each.scale, 1e-9) << each.name;
    // The parts' own bodies only: what the rescale restored is gone again.
    EXPECT_EQ(KeptEntityStoreCount(), storesBefore + 2) << each.name;
    EXPECT_TRUE(TempFiles().empty()) << each.name;
  }
}

TEST_F(PartWriterTest, ABodyThatCannotBeScaledIsImportedAsItWas) {
  InstallOptionFile("[Options]\nRead Default Units=64\n");
  // A surface kind the kernel cannot scale.
  const std::string text =
      "700 0 1 0 \n@4 Test @8 ACIS 7.0 @24 Mon Jan 05 10:00:00 2026 \n1 9.9999999999999995e-007 1e-010 \n"
      "body $-1 -1 $-1 $1 $-1 $-1 #\nlump $-1 -1 $-1 $-1 $2 $0 #\nshell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
      "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single #\nspline-surface $-1 -1 $-1 forward { ref 0 } I I I I #\n"
      "End-of-ACIS-data\n";
  const fs::path sat = folder_ / "spline.sat";
  exchange_test::WriteText(sat, text);
  // A failed rescale does not fail the import: the body is added unscaled and only the debug text
  // tells of it.
  EXPECT_EQ(Import(sat.string()), S_OK);
  EXPECT_EQ(PartCount(), 1u);
  EXPECT_EQ(trace_.TextsOf("debug"), std::vector<std::string>{"Cannot apply transformation.\n"});
}

TEST_F(PartWriterTest, ElementsOtherThanSatFilesAreRefused) {
  // The writer is created directly, because the elements below are of kinds that the test has to
  // build by hand.
  host::ComPtr<IZTranslatorWriter> writer;
  ASSERT_EQ(ZCoCreateInstance(catalogue::CLSID_PartWriter, nullptr, CLSCTX_INPROC_SERVER, IZTranslatorWriter::iid,
                              reinterpret_cast<void**>(writer.Out())),
            S_OK);
  USHORT flags = 0;
  EXPECT_EQ(writer->GetCapabilities(&flags), 1);
  EXPECT_EQ(flags, 0x5000);
  EXPECT_EQ(writer->AttachDestination(document_->Unknown(), 0, 0), 0);
  TranslatorElement body{kElementBodyPointer, 0, nullptr};
  TranslatorElement unknown{7, 0, nullptr};
  TranslatorElement* array[] = {&body};
  // A body pointer is a known kind that is refused: the answer is 0 and the refusal shows only in
  // the trace. The unknown kind below answers 10.
  EXPECT_EQ(writer->PutElements(kAcisBodyElements, 1, array, 0, 0), 0);
  array[0] = &unknown;
  EXPECT_EQ(writer->PutElements(kAcisBodyElements, 1, array, 0, 0), 10);
  // With a count of zero the array is not looked at. It still holds the unknown element, yet the
  // trace below has no third message.
  EXPECT_EQ(writer->PutElements(kAcisBodyElements, 0, array, 0, 0), 0);
  EXPECT_EQ(writer->Detach(), 1);
  EXPECT_EQ(PartCount(), 0u);
  EXPECT_EQ(trace_.TextsOf("debug"),
            (std::vector<std::string>{"ERROR: Invalid to specify body pointer.\n", "ERROR: Unknown elment type.\n"}));
}

TEST_F(PartWriterTest, ADestinationThatIsNoPartDocumentAddsNothing) {
  struct Case {
    const char* name;
    IUnknown* destination;
    const char* debug;
  };
  auto plainDocument = host::Models::Create();
  const Case cases[] = {
      {"no destination", nullptr, "Failed to query IZDocument, Open sat file\n"},
      {"not a document", plainDocument->Unknown(), "Failed to query IZDocument, Open sat file\n"},
  };
  for (const Case& each : cases) {
    trace_.Clear();
    // Each case gets a new writer, so no destination attached earlier can carry over.
    host::ComPtr<IZTranslatorWriter> writer;
    ASSERT_EQ(ZCoCreateInstance(catalogue::CLSID_PartWriter, nullptr, CLSCTX_INPROC_SERVER, IZTranslatorWriter::iid,
                                reinterpret_cast<void**>(writer.Out())),
              S_OK);
    writer->AttachDestination(each.destination, 0, 0);
    const std::u16string path = platform::Utf8ToUtf16(FixturePath("cube.sat"));
    BSTR wide = SysAllocString(path.c_str());
    // The temporary flag is 0 because this is a fixture file that has to outlive the test. The
    // element sits on the stack and the test keeps its path string, which it frees after the call.
    TranslatorElement file{kElementSatFile, 0, wide};
    TranslatorElement* array[] = {&file};
    // The answer is 0 although nothing was added, so the debug text is what tells this apart from
    // a success.
    EXPECT_EQ(writer->PutElements(kAcisBodyElements, 1, array, 0, 0), 0) << each.name;
    EXPECT_EQ(trace_.TextsOf("debug"), std::vector<std::string>{each.debug}) << each.name;
    SysFreeString(wide);
  }
}

TEST_F(PartWriterTest, AnUnreadableOrDamagedSatFileAddsNothing) {
  const fs::path damaged = folder_ / "damaged.sat";
  // The body record refers to record $7, but the file holds just this one record, so the reference
  // cannot be resolved.
  exchange_test::WriteText(damaged, "700 0 1 0 \n@4 Test @8 ACIS 7.0 @24 Mon Jan 05 10:00:00 2026 \n"
                                    "1 9.9999999999999995e-007 1e-010 \nbody $-1 -1 $-1 $7 $-1 $-1 #\n"
                                    "End-of-ACIS-data\n");
  // The outside reader refuses a file it cannot read; the part writer
  // swallows a damaged one, as the part document refuses it.
  EXPECT_EQ(Import((folder_ / "missing.sat").string()), E_FAIL);
  // The two failures differ by where they occur: a missing file stops the outside reader and fails
  // the conversion, while a damaged one passes the reader and is refused only when the part is
  // created.
  EXPECT_EQ(Import(damaged.string()), S_OK);
  EXPECT_EQ(PartCount(), 0u);
  EXPECT_EQ(trace_.TextsOf("debug"), std::vector<std::string>{"Error in creating Part from Satfile\n"});
  // The general debug text does not name the cause; the models' last error does, down to the
  // record number.
  EXPECT_NE(document_->models().lastError().find("refers to record $7"), std::string::npos)
      << document_->models().lastError();
  // Rescaling a damaged file fails to restore it.
  trace_.Clear();
  InstallOptionFile("[Options]\nRead Default Units=64\n");
  // With a unit set, the file has to be restored for scaling before any part is made. The same
  // damage is therefore met earlier and leaves a different message.
  EXPECT_EQ(Import(damaged.string()), S_OK);
  EXPECT_EQ(trace_.TextsOf("debug"), std::vector<std::string>{"failed to restore entities back\n"});
  // The failed rescale must not leave its temporary copy behind either.
  EXPECT_TRUE(TempFiles().empty());
}

}  // namespace
