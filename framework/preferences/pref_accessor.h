// SkPrefAccessor: the one way the system reads and writes its options. It
// opens one of the host's preference stores (or the active document's
// preference set), selects a section and exchanges typed values by key.
#pragma once

#include <string>

#include "framework/command/interface_holder.h"
#include "host/prefs/iz_preference_section.h"
#include "host/prefs/iz_preference_set.h"
#include "host/prefs/iz_preference_store.h"
#include "host/zengine/iz_application.h"

class SkPrefAccessor {
 public:
  // The store levels: the application's first, second and third stores and
  // the active document's own set.
  static constexpr int kFirstStore = 0;
  static constexpr int kSecondStore = 1;
  static constexpr int kDocumentSet = 2;
  static constexpr int kThirdStore = 3;
  static constexpr int kNotOpen = 4;

  SkPrefAccessor() = default;
  SkPrefAccessor(const SkPrefAccessor&) = delete;
  SkPrefAccessor& operator=(const SkPrefAccessor&) = delete;
  virtual ~SkPrefAccessor() = default;

  // E_FAIL when already open (the first store stays), for an unknown level,
  // without an application, or for level 2 without an active document.
  HRESULT Open(int level);
  int level() const { return level_; }
  // create = 1 adds the section when it is missing.
  HRESULT SelectSection(const char* name, int create);

  // Every typed access. Not open: S_OK and nothing done. A read of a
  // missing section or key, or of a value of another type, fails and leaves
  // the output as it was. data points at: VT_BOOL and VT_I4 a LONG, VT_I2 a
  // SHORT, VT_R4 a float, VT_R8 a double; VT_BSTR a char* (read: a new
  // buffer the caller frees with delete[]; write: the text).
  HRESULT AccessValue(const char* section, const char* key, VARTYPE type, void* data, int write);

  // A truth value is stored 16 bits wide: true is stored as 1.
  HRESULT GetBool(const char* section, const char* key, LONG* value);
  HRESULT SetBool(const char* section, const char* key, LONG value);
  HRESULT GetShort(const char* section, const char* key, SHORT* value);
  HRESULT SetShort(const char* section, const char* key, SHORT value);
  HRESULT GetInt(const char* section, const char* key, int* value);
  HRESULT SetInt(const char* section, const char* key, int value);
  HRESULT GetLong(const char* section, const char* key, LONG* value);
  HRESULT SetLong(const char* section, const char* key, LONG value);
  HRESULT GetDouble(const char* section, const char* key, double* value);
  HRESULT SetDouble(const char* section, const char* key, double value);
  // *text: a new buffer the caller frees with delete[].
  HRESULT GetString(const char* section, const char* key, char** text);
  HRESULT SetString(const char* section, const char* key, const char* text);

  // Takes the key's value out of a store's section (E_FAIL for the
  // document's set); S_FALSE when there was none. Not open: S_OK.
  HRESULT DeleteValue(const char* section, const char* key);

  // The values of a section, walked by position from 1; stores only (E_FAIL
  // for the document's set and when not open).
  HRESULT GetValueCount(const char* section, LONG* count);
  HRESULT GetValueAt(const char* section, LONG index, VARTYPE type, void* data);
  HRESULT GetStringAt(const char* section, LONG index, char** text);

 protected:
  HRESULT AccessSectionValue(const char* section, const char* key, VARTYPE type, void* data, int write);
  HRESULT AccessDocumentValue(const char* key, VARTYPE type, void* data, int write);

 private:
  HRESULT OpenStore(int level);
  HRESULT OpenDocumentSet();

  int level_ = kNotOpen;
  InterfaceHolder<IZApplication> application_;
  InterfaceHolder<IUnknown> storeObject_;
  InterfaceHolder<IZPreferenceStore> store_;
  std::string sectionName_;
  InterfaceHolder<IUnknown> sectionObject_;
  InterfaceHolder<IZPreferenceSection> section_;
  // The document's member as it answered IDispatch; held by its IUnknown
  // methods, which an IDispatch begins with.
  InterfaceHolder<IUnknown> documentMember_;
  InterfaceHolder<IZPreferenceSet> preferenceSet_;
};
