// Opening a preference store, selecting its sections and the typed value
// exchange every option of the system goes through.
#include "framework/preferences/pref_accessor.h"

#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

#include "host/docsupport/member_roadmap.h"
#include "host/zbstr/zbstr.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_container.h"
#include "host/zengine/iz_group.h"

namespace {

// A VARIANT made here, cleared when it goes.
struct OwnedVariant {
  // Zeroed means VT_EMPTY, so clearing a variant that was never filled does nothing.
  VARIANT value{};
  OwnedVariant() = default;
  // A copy would share the string pointer, and both destructors would free it.
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  ~OwnedVariant() { VariantClear(&value); }
};

// The key as the host takes it; an empty string for a null key.
HRESULT MakeKey(const char* key, OwnedVariant* out) {
  // The type is set before the allocation; if that fails, the destructor meets a null string,
  // which VariantClear accepts.
  out->value.vt = VT_BSTR;
  out->value.bstrVal = ZSysAllocStringA(key != nullptr ? key : "");
  return out->value.bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT MakeValue(VARTYPE type, const void* data, OwnedVariant* out) {
  VARIANT& value = out->value;
  switch (type) {
    case VT_BOOL: value.boolVal = static_cast<VARIANT_BOOL>(*static_cast<const LONG*>(data)); break;
    case VT_I2: value.iVal = *static_cast<const SHORT*>(data); break;
    case VT_I4: value.lVal = *static_cast<const LONG*>(data); break;
    case VT_R4: value.fltVal = *static_cast<const float*>(data); break;
    case VT_R8: value.dblVal = *static_cast<const double*>(data); break;
    case VT_BSTR:
      value.bstrVal = ZSysAllocStringA(static_cast<const char*>(data));
      if (value.bstrVal == nullptr) return E_FAIL;
      break;
    default: return E_INVALIDARG;
  }
  // Set last, so that an early return above leaves the variant VT_EMPTY and the destructor does
  // not take a half-made value for a string.
  value.vt = type;
  return S_OK;
}

// A new single-byte copy of a host string. A string whose second byte is
// not zero was stored single-byte already and is copied as it is.
char* CopyText(BSTR text) {
  // A null host string has length 0 and comes out as an empty copy. For two bytes or more the
  // second one decides: 41 42 is taken as the single-byte text "AB", while 41 00 is UTF-16 "A" and
  // gets converted.
  const UINT bytes = SysStringByteLen(text);
  const char* raw = reinterpret_cast<const char*>(text);
  const std::string narrow = bytes >= 2 && raw[1] != '\0'
                                 ? std::string(raw, bytes)
                                 : platform::Utf16ToUtf8(std::u16string_view(text, SysStringLen(text)));
  char* copy = new (std::nothrow) char[narrow.size() + 1];
  if (copy != nullptr) std::memcpy(copy, narrow.c_str(), narrow.size() + 1);
  return copy;
}

// The answer of a read into the caller's output; a value of another type
// leaves the output untouched.
HRESULT TakeValue(const VARIANT& value, VARTYPE type, void* data) {
  // The match is exact and nothing is converted: a value stored as VT_I2 fails when asked for as
  // VT_I4, so a key must be read with the type it was written in.
  if (value.vt != type) return E_FAIL;
  switch (type) {
    // The 16-bit value is widened with its sign, so a stored VARIANT_TRUE arrives as -1. Test the
    // result against zero, not against 1.
    case VT_BOOL: *static_cast<LONG*>(data) = value.boolVal; break;
    case VT_I2: *static_cast<SHORT*>(data) = value.iVal; break;
    case VT_I4: *static_cast<LONG*>(data) = value.lVal; break;
    case VT_R4: *static_cast<float*>(data) = value.fltVal; break;
    case VT_R8: *static_cast<double*>(data) = value.dblVal; break;
    case VT_BSTR: {
      char* copy = CopyText(value.bstrVal);
      if (copy == nullptr) return E_FAIL;
      *static_cast<char**>(data) = copy;
      break;
    }
    default: return E_INVALIDARG;
  }
  return S_OK;
}

// Writes data under key, or reads it, in a section and the document's set alike.
template <class Values>
HRESULT ExchangeValue(Values* values, const char* key, VARTYPE type, void* data, int write) {
  OwnedVariant hostKey;
  if (FAILED(MakeKey(key, &hostKey))) return E_OUTOFMEMORY;
  if (write != 0) {
    OwnedVariant value;
    // An unsupported type or a failed allocation ends here, before the host's values are touched.
    const HRESULT result = MakeValue(type, data, &value);
    return SUCCEEDED(result) ? values->SetValue(hostKey.value, value.value) : result;
  }
  // The host's answer is freed on return; text outlives it only because TakeValue hands out a copy
  // of its own.
  OwnedVariant answer;
  const HRESULT result = values->Item(hostKey.value, &answer.value);
  return SUCCEEDED(result) ? TakeValue(answer.value, type, data) : result;
}

}  // namespace

HRESULT SkPrefAccessor::Open(int level) {
  if (level_ != kNotOpen) return E_FAIL;
  // The application is kept even if a later step fails, so another Open does not fetch it again.
  if (!application_ && (FAILED(GetAppObject(IZApplication::iid, application_.OutVoid())) || !application_)) {
    return E_FAIL;
  }
  switch (level) {
    case kFirstStore:
    case kSecondStore:
    case kThirdStore: return OpenStore(level);
    case kDocumentSet: return OpenDocumentSet();
    default: return E_FAIL;
  }
}

HRESULT SkPrefAccessor::OpenStore(int level) {
  const HRESULT result = level == kFirstStore    ? application_->GetFirstPreferenceStore(storeObject_.Out())
                         : level == kSecondStore ? application_->GetSecondPreferenceStore(storeObject_.Out())
                                                 : application_->GetThirdPreferenceStore(storeObject_.Out());
  // Returning before the level is set leaves the accessor not open: Open can be tried again, and
  // until then AccessValue answers S_OK without doing anything.
  if (FAILED(result)) return result;
  if (!storeObject_) return E_FAIL;
  // The level holds even without the interface: later reads then fail and
  // the section accessors answer their defaults.
  level_ = level;
  return SUCCEEDED(QueryInterfaceOf(storeObject_.Get(), store_.Out())) ? S_OK : E_FAIL;
}

// Walks from the active document to its container, on to the root group, and there to the member
// that holds the preference set. The set belongs to the document active at this moment; a later
// change of document does not move the accessor.
HRESULT SkPrefAccessor::OpenDocumentSet() {
  InterfaceHolder<IUnknown> document;
  if (FAILED(application_->GetActiveDocument(document.Out())) || !document) return E_FAIL;
  InterfaceHolder<IZContainer> container;
  if (FAILED(QueryInterfaceOf(document.Get(), container.Out()))) return E_FAIL;
  InterfaceHolder<IZGroup> group;
  if (FAILED(GetRootGroup(container.Get(), IZGroup::iid, group.OutVoid())) || !group) return E_FAIL;
  static constexpr WCHAR kMemberName[] = u"PreferenceSet";
  // The length is in bytes without the closing zero: 13 characters give 28 - 2 = 26.
  const ZMemberRoadmap path(kMemberName, static_cast<int>(sizeof(kMemberName) - sizeof(WCHAR)));
  if (FAILED(group->GetMember(&path, IID_IDispatch, documentMember_.OutVoid())) || !documentMember_) return E_FAIL;
  if (FAILED(QueryInterfaceOf(documentMember_.Get(), preferenceSet_.Out()))) return E_FAIL;
  // Reached only with the set in hand, so at this level, unlike a store's, the interface is there.
  level_ = kDocumentSet;
  return S_OK;
}

HRESULT SkPrefAccessor::SelectSection(const char* name, int create) {
  if (!store_) return E_FAIL;
  if (name == nullptr) return E_INVALIDARG;
  // Repeated access to one section costs no host call. The create flag does not matter here, since
  // the section was already found or added.
  if (section_ && sectionName_ == name) return S_OK;
  // A failed selection leaves no section current.
  section_.Release();
  sectionObject_.Release();
  sectionName_.clear();
  OwnedVariant hostName;
  if (FAILED(MakeKey(name, &hostName))) return E_OUTOFMEMORY;
  HRESULT result = E_FAIL;
  if (create == 1) {
    result = store_->Add(hostName.value.bstrVal, sectionObject_.Out());
    // E_FAIL from Add is taken to mean that the section may exist already, so it is looked up by
    // name. Other failures go back to the caller as they are.
    if (result == E_FAIL) result = store_->Item(hostName.value, sectionObject_.Out());
  } else {
    result = store_->Item(hostName.value, sectionObject_.Out());
  }
  if (FAILED(result)) return result;
  if (!sectionObject_) return E_FAIL;
  result = QueryInterfaceOf(sectionObject_.Get(), section_.Out());
  // Recorded only once the interface is held, so after a failure the next call selects afresh
  // instead of trusting a stale name.
  if (SUCCEEDED(result)) sectionName_ = name;
  return result;
}

HRESULT SkPrefAccessor::AccessValue(const char* section, const char* key, VARTYPE type, void* data, int write) {
  if (data == nullptr) return E_POINTER;
  switch (level_) {
    // Success does not mean that the output was written: callers must give it a value before
    // reading.
    case kNotOpen: return S_OK;
    case kDocumentSet: return AccessDocumentValue(key, type, data, write);
    default: return AccessSectionValue(section, key, type, data, write);
  }
}

HRESULT SkPrefAccessor::AccessSectionValue(const char* section, const char* key, VARTYPE type, void* data,
                                           int write) {
  // Only a write may add the section; a read of a missing one fails and leaves the store
  // unchanged.
  const HRESULT result = SelectSection(section, write != 0 ? 1 : 0);
  return SUCCEEDED(result) ? ExchangeValue(section_.Get(), key, type, data, write) : result;
}

HRESULT SkPrefAccessor::AccessDocumentValue(const char* key, VARTYPE type, void* data, int write) {
  // The section plays no part here, so the same key under two section names is one and the same
  // value in the document's set.
  if (!preferenceSet_) return E_FAIL;
  return ExchangeValue(preferenceSet_.Get(), key, type, data, write);
}

HRESULT SkPrefAccessor::GetBool(const char* section, const char* key, LONG* value) {
  return AccessValue(section, key, VT_BOOL, value, 0);
}

HRESULT SkPrefAccessor::SetBool(const char* section, const char* key, LONG value) {
  return AccessValue(section, key, VT_BOOL, &value, 1);
}

HRESULT SkPrefAccessor::GetShort(const char* section, const char* key, SHORT* value) {
  return AccessValue(section, key, VT_I2, value, 0);
}

HRESULT SkPrefAccessor::SetShort(const char* section, const char* key, SHORT value) {
  return AccessValue(section, key, VT_I2, &value, 1);
}

HRESULT SkPrefAccessor::GetInt(const char* section, const char* key, int* value) {
  // The int pointer is passed on as a LONG pointer, so a platform where the two types differ must
  // stop at compile time.
  static_assert(std::is_same_v<int, LONG>);
  return GetLong(section, key, value);
}

HRESULT SkPrefAccessor::SetInt(const char* section, const char* key, int value) {
  return SetLong(section, key, static_cast<LONG>(value));
}

HRESULT SkPrefAccessor::GetLong(const char* section, const char* key, LONG* value) {
  return AccessValue(section, key, VT_I4, value, 0);
}

HRESULT SkPrefAccessor::SetLong(const char* section, const char* key, LONG value) {
  return AccessValue(section, key, VT_I4, &value, 1);
}

HRESULT SkPrefAccessor::GetDouble(const char* section, const char* key, double* value) {
  return AccessValue(section, key, VT_R8, value, 0);
}

HRESULT SkPrefAccessor::SetDouble(const char* section, const char* key, double value) {
  return AccessValue(section, key, VT_R8, &value, 1);
}

HRESULT SkPrefAccessor::GetString(const char* section, const char* key, char** text) {
  return AccessValue(section, key, VT_BSTR, text, 0);
}

HRESULT SkPrefAccessor::SetString(const char* section, const char* key, const char* text) {
  if (text == nullptr) return E_POINTER;
  // The cast only fits the shared signature: on a write the data is read through a const pointer
  // and never changed.
  return AccessValue(section, key, VT_BSTR, const_cast<char*>(text), 1);
}

HRESULT SkPrefAccessor::GetValueCount(const char* section, LONG* count) {
  if (count == nullptr) return E_POINTER;
  if (level_ == kNotOpen || level_ == kDocumentSet) return E_FAIL;
  const HRESULT result = SelectSection(section, 0);
  return SUCCEEDED(result) ? section_->GetCount(count) : result;
}

HRESULT SkPrefAccessor::DeleteValue(const char* section, const char* key) {
  if (level_ == kNotOpen) return S_OK;
  if (level_ == kDocumentSet) return E_FAIL;
  // Selected without create, so deleting from a missing section fails instead of leaving an empty
  // one behind.
  const HRESULT selected = SelectSection(section, 0);
  if (FAILED(selected)) return selected;
  OwnedVariant hostKey;
  if (FAILED(MakeKey(key, &hostKey))) return E_OUTOFMEMORY;
  return section_->Remove(hostKey.value);
}

HRESULT SkPrefAccessor::GetValueAt(const char* section, LONG index, VARTYPE type, void* data) {
  if (data == nullptr) return E_POINTER;
  if (level_ == kNotOpen || level_ == kDocumentSet) return E_FAIL;
  const HRESULT result = SelectSection(section, 0);
  if (FAILED(result)) return result;
  // A plain VARIANT is enough, as a VT_I4 owns nothing to clear. The same Item call serves keys
  // and positions, told apart by the variant's type.
  VARIANT position{};
  position.vt = VT_I4;
  position.lVal = index;
  OwnedVariant answer;
  const HRESULT read = section_->Item(position, &answer.value);
  return SUCCEEDED(read) ? TakeValue(answer.value, type, data) : read;
}

HRESULT SkPrefAccessor::GetStringAt(const char* section, LONG index, char** text) {
  return GetValueAt(section, index, VT_BSTR, text);
}
