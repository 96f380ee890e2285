// What the association engine's tests share: objects with two interfaces
// (so COM identity matters), a clean engine per test, and routines that
// record the order they ran in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/basekit/failure_injection.h"
#include "host/comkit/com_object.h"
#include "host/zassoc/engine.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/relation.h"
#include "host/zassoc/routines.h"
#include "platform/trace.h"

struct ITestGeometry : IUnknown {
  static constexpr IID iid = MakeGuid("{7E0C3F10-2B55-4C3A-9E61-0A4C1D2E3F01}");

 protected:
  ~ITestGeometry() = default;
};

struct ITestStyle : IUnknown {
  static constexpr IID iid = MakeGuid("{7E0C3F10-2B55-4C3A-9E61-0A4C1D2E3F02}");

 protected:
  ~ITestStyle() = default;
};

inline constexpr GUID kTestSemantic = MakeGuid("{7E0C3F10-2B55-4C3A-9E61-0A4C1D2E3F03}");

class TestObject final : public host::ComObject<ITestGeometry, ITestStyle> {
 public:
  static host::ComPtr<TestObject> Make() { return host::ComPtr<TestObject>::Adopt(new TestObject); }
  // The second interface: a pointer other than the object's identity.
  ITestStyle* Style() { return this; }
};

inline ULONG ReferencesOf(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

class AssocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::ResetAssociationEngine();
    host::ClearInjectedFailures();
  }
  void TearDown() override {
    host::ResetAssociationEngine();
    host::SetAssocObjectRemover({});
    for (const std::string& name : registered_) host::RegisterRecomputeRoutine(name, {});
    host::ClearInjectedFailures();
  }

  // A routine that notes its name in runs_ and answers `result`.
  void Register(const std::string& name, HRESULT result = S_OK) {
    registered_.push_back(name);
    host::RegisterRecomputeRoutine(name, [this, name, result](const host::AssocRelationArguments&) {
      runs_.push_back(name);
      return result;
    });
  }

  // One input, one output, both read through the geometry interface.
  static HRESULT Relate(const char* routine, IUnknown* input, IUnknown* output, IUnknown** relation = nullptr) {
    return CreateAssocRelation(relation, 0, output, &kTestSemantic, routine, "%<r%>r%n", input, &ITestGeometry::iid,
                               output, &ITestGeometry::iid, 0);
  }

  std::vector<std::string> runs_;
  std::vector<std::string> registered_;
  platform::TraceRecorder trace_;
};
