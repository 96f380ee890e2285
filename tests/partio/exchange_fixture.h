// A host set up for part exchange as the host program sets it up: the class
// registry loaded, the host's exchange classes served, and temporary files
// directed into a folder of the test's own, where they can be watched.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/class_ids.h"
#include "host/basekit/failure_injection.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/partdoc/exchange_classes.h"
#include "host/partdoc/exchange_formats.h"
#include "host/partdoc/iz_converter.h"
#include "host/partdoc/part_document.h"
#include "host/partdoc/translator_ids.h"
#include "platform/com/bstr.h"
#include "platform/trace.h"
#include "platform/win32/registry.h"

namespace exchange_test {

namespace fs = std::filesystem;

// SAT_FIXTURE_DIR has to be defined for the compile, as a string naming the folder of the
// fixtures.
inline std::string FixturePath(const std::string& name) { return std::string(SAT_FIXTURE_DIR) + "/" + name; }

// Reads in binary so the bytes arrive unchanged. A file that can't be opened gives an empty
// string, not an error, so a test that must tell the two apart has to check for the file itself.
inline std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the caller goes on. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(platform::LoadRegistryFile(host::LibraryFolder() + "/registry.json", &error)) << error;
    cookies_ = host::ServePartExchangeClasses();
    // The process id and test name keep tests that run side by side out of each other's folders.
    // Whatever an earlier process with the same id left there is removed first.
    folder_ = fs::temp_directory_path() / ("part-exchange-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "temp");
    const char* previous = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer getenv returned. hadTemp_ is
    // kept beside it to tell an unset variable from an empty one.
    previousTemp_ = previous != nullptr ? previous : "";
    hadTemp_ = previous != nullptr;
    setenv("TMPDIR", (folder_ / "temp").c_str(), 1);
    document_ = host::PartDocument::Create();
  }

  void TearDown() override {
    // The document goes first, while the exchange classes are still served, and unused libraries
    // are freed only after the classes are revoked. Reports and injected failures are cleared so
    // that none carries over into the next test.
    document_.Reset();
    host::RevokePartExchangeClasses(cookies_);
    CoFreeUnusedLibraries();
    host::ClearFatalErrorReports();
    host::ClearInjectedFailures();
    if (hadTemp_) {
      setenv("TMPDIR", previousTemp_.c_str(), 1);
    } else {
      // A variable that was not set before is removed again, since an empty TMPDIR is not the same
      // as none.
      unsetenv("TMPDIR");
    }
    fs::remove_all(folder_);
  }

  // Converts between the part document and a file, as the host asks.
  HRESULT Convert(const char* from, const char* to, const std::string& file, LONG* count = nullptr) {
    // Passes the one path for both ends; the format names decide which end is the document
    // instead.
    return ConvertFiles(from, to, file, file, count);
  }

  // The part document stands in for either path when its format is named.
  HRESULT ConvertFiles(const char* from, const char* to, const std::string& sourceFile,
                       const std::string& destinationFile, LONG* count = nullptr) {
    host::ComPtr<IZConverter> converter;
    HRESULT result = ZCoCreateInstance(catalogue::CLSID_PartConverter, nullptr, CLSCTX_INPROC_SERVER,
                                       IZConverter::iid, reinterpret_cast<void**>(converter.Out()));
    if (FAILED(result)) return result;
    // The media only point into these two strings, so they must live until Convert returns.
    const std::u16string sourcePath = platform::Utf8ToUtf16(sourceFile);
    const std::u16string destinationPath = platform::Utf8ToUtf16(destinationFile);
    STGMEDIUM source;
    STGMEDIUM destination;
    source.lpszFileName = const_cast<OLECHAR*>(sourcePath.c_str());
    destination.lpszFileName = const_cast<OLECHAR*>(destinationPath.c_str());
    // Wrapping the name in std::string compares the text and not the addresses. The document
    // pointer is set after the path, so it is the later assignment that stands if the two fields
    // share storage.
    if (std::string(from) == host::kPartDocumentFormat) source.pUnk = document_->Unknown();
    if (std::string(to) == host::kPartDocumentFormat) destination.pUnk = document_->Unknown();
    FORMATETC sourceFormat;
    sourceFormat.cfFormat = static_cast<CLIPFORMAT>(host::ExchangeFormat(from));
    FORMATETC destinationFormat;
    destinationFormat.cfFormat = static_cast<CLIPFORMAT>(host::ExchangeFormat(to));
    // count goes through as given, so it is null unless the caller asked for a number.
    return converter->Convert(&source, &sourceFormat, &destinationFormat, &destination, nullptr, count, 0);
  }

  HRESULT Import(const std::string& file) { return Convert(host::kAcisBodyFormat, host::kPartDocumentFormat, file); }

  // The option file the SAT translators share, written into a folder of the
  // test's own that the translators' registration then names.
  void InstallOptionFile(const std::string& text) {
    const fs::path translators = folder_ / "translators";
    fs::create_directories(translators);
    WriteText(translators / "SATACIS.INI", text);
    // All three classes are registered at the same path, so they share the one option file. Only
    // the folder matters here: no library is written under that name.
    for (const CLSID& clsid : {host::CLSID_SatFileReader, host::CLSID_SatFileWriter, host::CLSID_StlFileWriter}) {
      RegisterTranslatorAt(clsid, (translators / "libzhost.so").string());
    }
  }

  static void RegisterTranslatorAt(REFCLSID clsid, const std::string& library) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, host::TranslatorRegistryKey(GuidToString(clsid)).c_str(), 0,
                             nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // A null value name writes the key's default value. The size counts the terminating zero, as
    // REG_SZ data should.
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(library.c_str()),
                  static_cast<DWORD>(library.size() + 1));
    RegCloseKey(key);
  }

  // Lists only the top level of the temp folder, in no fixed order, so a test that compares
  // several names should sort them first.
  std::vector<fs::path> TempFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_ / "temp")) files.push_back(entry.path());
    return files;
  }

  size_t PartCount() const { return document_->models().parts().size(); }

  fs::path folder_;
  host::ComPtr<host::PartDocument> document_;
  platform::TraceRecorder trace_;

 private:
  // The registrations SetUp made, kept so that TearDown can revoke exactly those.
  std::vector<DWORD> cookies_;
  std::string previousTemp_;
  bool hadTemp_ = false;
};

}  // namespace exchange_test
