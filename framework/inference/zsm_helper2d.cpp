// Creating the inference engine and the hooks' defaults.
#include "framework/inference/zsm_helper2d.h"

#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/inference/inference_engine.h"

namespace {

// How many recently touched elements the engine keeps offering for alignment.
constexpr LONG kRememberedElements = 5;
constexpr int kEngineCreationLine = 487;

}  // namespace

ZSMHelper2d::ZSMHelper2d() { CreateEngine(); }

ZSMHelper2d::~ZSMHelper2d() = default;

void ZSMHelper2d::CreateEngine() {
  InterfaceHolder<IUnknown> object;
  const HRESULT result = ZCoCreateInstance(host::InferenceEngine::kClassId, nullptr, CLSCTX_INPROC_SERVER,
                                           IUnknown::iid, object.OutVoid(), 1);
  if (FAILED(result)) {
    RCfatalerr(host::InferenceEngine::kClassId, 1, result, "SMHELP", kEngineCreationLine);
    return;
  }
  if (FAILED(QueryInterfaceOf(object.Get(), engine_.Out()))) return;
  engine_->Initialize(kRememberedElements);
}

HRESULT ZSMHelper2d::LocateAndHighlight(IUnknown* /*view*/, LONG /*x*/, LONG /*y*/) { return S_OK; }

HRESULT ZSMHelper2d::LoadDisplaySettings() { return E_NOTIMPL; }
HRESULT ZSMHelper2d::LoadLocateTolerance() { return E_NOTIMPL; }
HRESULT ZSMHelper2d::RegisterTargetClasses() { return E_NOTIMPL; }
HRESULT ZSMHelper2d::GetPinpointFlags(LONG* /*running*/, LONG* /*axesOn*/) { return E_NOTIMPL; }
HRESULT ZSMHelper2d::SetSecondAxisLock(LONG /*on*/) { return E_NOTIMPL; }
HRESULT ZSMHelper2d::SetTarget(double /*x*/, double /*y*/) { return E_NOTIMPL; }
HRESULT ZSMHelper2d::GetTarget(Point2d* /*target*/) { return E_NOTIMPL; }
HRESULT ZSMHelper2d::GetRotation(double* /*angle*/, double* /*sine*/, double* /*cosine*/, int* /*axisClass*/) {
  return E_NOTIMPL;
}
