// Serving the exchange classes from the host's own library. The translators
// are registered as living in that library, so their option file is the one
// installed beside it.
#include "host/partdoc/exchange_classes.h"

#include "host/comkit/create_instance.h"
#include "host/partdoc/part_data_list.h"
#include "host/partdoc/sat_file_reader.h"
#include "host/partdoc/sat_file_writer.h"
#include "host/partdoc/stl_file_writer.h"
#include "platform/win32/registry.h"

namespace host {
namespace {

// A factory of one host class, made by its Create.
template <class Made>
class ExchangeClassFactory final : public ComObject<IClassFactory> {
 public:
  static ComPtr<ExchangeClassFactory> Create() {
    return ComPtr<ExchangeClassFactory>::Adopt(new ExchangeClassFactory);
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // The result pointer is cleared above this check, so a refused caller gets null and not an old
    // value.
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto made = Made::Create();
    // The caller's reference comes from this query; an interface the class lacks comes back as the
    // query's own failure.
    return made->QueryInterface(riid, object);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  ExchangeClassFactory() = default;
};

template <class Made>
void Serve(REFCLSID clsid, std::vector<DWORD>& cookies) {
  auto factory = ExchangeClassFactory<Made>::Create();
  DWORD cookie = 0;
  // The cookie is kept only on success, so a class that could not be registered is passed over and
  // the list may hold fewer than four.
  if (SUCCEEDED(CoRegisterClassObject(clsid, factory->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie))) {
    cookies.push_back(cookie);
  }
}

void InstallTranslator(REFCLSID clsid) {
  HKEY key = nullptr;
  // Without the key the translator's class object is still served; only its registration is left
  // out.
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, TranslatorRegistryKey(GuidToString(clsid)).c_str(), 0, nullptr,
                     REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  const std::string library = LibraryFolder() + "/libzhost.so";
  // The null value name sets the key's default value. The size counts the terminating zero, as
  // REG_SZ data should.
  RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(library.c_str()),
                static_cast<DWORD>(library.size() + 1));
  RegCloseKey(key);
}

}  // namespace

std::string TranslatorRegistryKey(const std::string& clsidText) {
  return "Software\\Vantrel\\Applications\\Clsid\\" + clsidText + "\\InprocServer32";
}

std::vector<DWORD> ServePartExchangeClasses() {
  std::vector<DWORD> cookies;
  Serve<PartDataList>(CLSID_PartDataList, cookies);
  Serve<SatFileReader>(CLSID_SatFileReader, cookies);
  Serve<SatFileWriter>(CLSID_SatFileWriter, cookies);
  Serve<StlFileWriter>(CLSID_StlFileWriter, cookies);
  // The part-data list is served as a class but is no translator, so it gets no key.
  for (const CLSID& translator : {CLSID_SatFileReader, CLSID_SatFileWriter, CLSID_StlFileWriter}) {
    InstallTranslator(translator);
  }
  return cookies;
}

// Takes back the class objects only; the translators' keys stay in the registry.
void RevokePartExchangeClasses(const std::vector<DWORD>& cookies) {
  for (DWORD cookie : cookies) CoRevokeClassObject(cookie);
}

}  // namespace host
