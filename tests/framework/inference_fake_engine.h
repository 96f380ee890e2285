// A stand-in for the host's inference engine that records what a helper
// tells it, served under the engine's class identifier ahead of the real
// one, so tests see the order of the registrations.
#pragma once

#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/inference/inference_engine.h"

class RecordingEngine final : public host::ComObject<IZInferenceEngine> {
 public:
  static host::ComPtr<RecordingEngine> Create() { return host::ComPtr<RecordingEngine>::Adopt(new RecordingEngine); }

  HRESULT Reset() override { return S_OK; }
  HRESULT EnableRelationClass(REFCLSID relationshipClass) override {
    return Record("relation", relationshipClass);
  }
  HRESULT ClearRelationClasses() override { return S_OK; }
  HRESULT EnableTargetClass(REFCLSID targetClass) override { return Record("target", targetClass); }
  HRESULT Initialize(LONG remembered) override {
    initializedWith = remembered;
    return S_OK;
  }
  HRESULT NoteFinishedElement(IUnknown*) override { return S_OK; }
  HRESULT SetAlignmentMemory(LONG) override { return S_OK; }
  HRESULT SetDynamicElement(IUnknown*, IUnknown*) override { return S_OK; }
  HRESULT SetDragKeyPoint(LONG) override { return S_OK; }
  HRESULT SetAltMode(LONG) override { return S_OK; }
  HRESULT SetCursorPoint(IUnknown*, const Point2d*) override { return S_OK; }
  HRESULT ClearRelations() override { return S_OK; }
  HRESULT Infer(IZPointCallback*, IUnknown*, IUnknown*, IZInferredRelation**, IZInferredRelation**) override {
    return S_OK;
  }
  HRESULT Evaluate(IUnknown*, LONG*) override { return S_OK; }
  HRESULT AddRelation(LONG, IZEnumOperands*, LONG*) override { return S_OK; }
  HRESULT SetRelationValues(LONG, IZEnumValues*) override { return S_OK; }
  HRESULT RemoveRelation(LONG*) override { return S_OK; }
  HRESULT SetLocateSettings(const InferenceLocateSettings* settings) override {
    locateSettings.push_back(*settings);
    return S_OK;
  }
  HRESULT CreateRelationship(LONG, LONG, IUnknown*, REFCLSID, IUnknown**) override { return E_NOTIMPL; }

  // "relation {CLSID}" and "target {CLSID}", in call order.
  std::vector<std::string> calls;
  std::vector<InferenceLocateSettings> locateSettings;
  LONG initializedWith = -1;
  // The call of this number (0 the first) answers E_FAIL.
  int failingCall = -1;

 private:
  RecordingEngine() = default;
  HRESULT Record(const char* what, REFCLSID classId) {
    const bool fails = static_cast<int>(calls.size()) == failingCall;
    calls.push_back(std::string(what) + " " + GuidToString(classId));
    return fails ? E_FAIL : S_OK;
  }
};

// Hands out the one recording engine for every creation.
class RecordingEngineFactory final : public host::ComObject<IClassFactory> {
 public:
  explicit RecordingEngineFactory(host::ComPtr<RecordingEngine> engine) : engine_(std::move(engine)) {}
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return engine_->QueryInterface(riid, object);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  host::ComPtr<RecordingEngine> engine_;
};

// Serves the engine while it lives; make it before the application starts,
// so that it comes first.
class ServedRecordingEngine {
 public:
  ServedRecordingEngine() : engine_(RecordingEngine::Create()) {
    auto factory = host::ComPtr<RecordingEngineFactory>::Adopt(new RecordingEngineFactory(engine_));
    CoRegisterClassObject(host::InferenceEngine::kClassId, factory->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie_);
  }
  ~ServedRecordingEngine() { CoRevokeClassObject(cookie_); }
  ServedRecordingEngine(const ServedRecordingEngine&) = delete;
  ServedRecordingEngine& operator=(const ServedRecordingEngine&) = delete;

  RecordingEngine& engine() { return *engine_.Get(); }

 private:
  host::ComPtr<RecordingEngine> engine_;
  DWORD cookie_ = 0;
};
