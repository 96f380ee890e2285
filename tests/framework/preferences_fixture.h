// A running application whose preference stores the tests fill and read
// directly, beside the accessors under test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/application/application.h"
#include "host/basekit/failure_injection.h"

// Runs a new application for each test and reaches its preference stores without the accessors, so
// that a mistake in an accessor cannot hide itself. Tests prepare values with Section and Store,
// run the code under test, and check the result with Stored, StoredText or HasSection. Stores are
// addressed by index, from 0.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
  }
  void TearDown() override {
    // Injected failures that no call used up are removed first, so they hit neither the shutdown
    // nor the next test.
    host::ClearInjectedFailures();
    application_->Shutdown();
  }

  host::PreferenceValues& Section(int store, const char* section) {
    // This opens the section, so use HasSection to ask whether it exists.
    return application_->preferences().stores[static_cast<std::size_t>(store)]->Open(
        platform::Utf8ToUtf16(section))->values();
  }
  bool HasSection(int store, const char* section) {
    for (const auto& each : application_->preferences().stores[static_cast<std::size_t>(store)]->sections()) {
      if (each.name == platform::Utf8ToUtf16(section)) return true;
    }
    return false;
  }
  // Stores a number of the given type; texts go through Store(..., text).
  void Store(host::PreferenceValues& values, const char* key, VARTYPE type, double number) {
    VARIANT value{};
    value.vt = type;
    // The type tag decides which member of the VARIANT's union is read later, so the number must
    // go into the matching one. The default branch fits VT_R8.
    switch (type) {
      case VT_BOOL: value.boolVal = static_cast<VARIANT_BOOL>(number); break;
      case VT_I2: value.iVal = static_cast<SHORT>(number); break;
      case VT_I4: value.lVal = static_cast<LONG>(number); break;
      case VT_R4: value.fltVal = static_cast<float>(number); break;
      default: value.dblVal = number; break;
    }
    ASSERT_EQ(values.Set(platform::Utf8ToUtf16(key), value), S_OK);
  }
  void Store(host::PreferenceValues& values, const char* key, const char* text) {
    VARIANT value{};
    value.vt = VT_BSTR;
    value.bstrVal = platform::BstrFromUtf8(text);
    ASSERT_EQ(values.Set(platform::Utf8ToUtf16(key), value), S_OK);
    // The BSTR was allocated here, so it is freed here once the value is set.
    VariantClear(&value);
  }
  // The stored value, VT_EMPTY when there is none.
  VARIANT Stored(host::PreferenceValues& values, const char* key) {
    VARIANT name{};
    name.vt = VT_BSTR;
    name.bstrVal = platform::BstrFromUtf8(key);
    VARIANT value{};
    values.Item(name, &value);
    VariantClear(&name);
    // The caller owns the result: a text has to be cleared with VariantClear, as StoredText does,
    // while a number needs nothing.
    return value;
  }
  std::string StoredText(host::PreferenceValues& values, const char* key) {
    VARIANT value = Stored(values, key);
    // The text is copied before the VARIANT is cleared. A value of another type, or none, gives a
    // marker that fails the comparison.
    const std::string text = value.vt == VT_BSTR ? platform::BstrToUtf8(value.bstrVal) : "(not a text)";
    VariantClear(&value);
    return text;
  }

  host::ComPtr<host::Application> application_;
};
