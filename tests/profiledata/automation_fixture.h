// A running host with the class registry loaded, so that hole circles are
// made with their automation part from the profile automation library, and
// calls by member name as a script client makes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/application/application.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "platform/com/dispatch.h"
#include "platform/win32/registry.h"
#include "tests/fixtures/variant_values.h"
#include "tests/fixtures/registered_application.h"

namespace automation_test {

using variant_values::Long;
using variant_values::OutReal;
using variant_values::Real;
using variant_values::Text;

// Calls the member by name with the arguments in written order; the result
// is the caller's to clear.
inline HRESULT CallByName(IDispatch* object, const std::u16string& name, WORD flags,
                          const std::vector<VARIANT>& written, VARIANT* result) {
  std::u16string text = name;
  LPOLESTR names[] = {text.data()};
  DISPID id = DISPID_UNKNOWN;
  if (const HRESULT found = object->GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(found)) return found;
  std::vector<VARIANT> arguments(written.rbegin(), written.rend());
  DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
  UINT error = 0;
  return object->Invoke(id, IID_NULL, 0, flags, &parameters, result, nullptr, &error);
}

inline HRESULT Method(IDispatch* object, const std::u16string& name, const std::vector<VARIANT>& written,
                      VARIANT* result) {
  return CallByName(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, written, result);
}

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    application_ = StartRegisteredApplication(&error);
    ASSERT_TRUE(application_) << error;
  }
  void TearDown() override { application_->Shutdown(); }

  IUnknown* document() { return application_->document().Unknown(); }

  host::ComPtr<host::Application> application_;
};

}  // namespace automation_test
