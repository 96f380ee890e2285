// The rescale inside one kernel delta-state bracket: restore, scale each
// top-level entity, save them all together, free them, close the bracket.
#include "partio/writer/sat_rescale.h"

#include <cstdio>
#include <string>

#include "host/solidkernel/delta_state.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"
#include "host/solidkernel/transform.h"
#include "partio/support/ansi_strings.h"
#include "partio/support/temp_sat_file.h"
#include "platform/win32/debug_output.h"

namespace partio {
namespace {

// Scales the restored entities and saves them into one temporary file; S_OK
// with *rescaled null when no such file can be made.
HRESULT SaveScaled(ENTITY_LIST& entities, BSTR* rescaled, double scale) {
  entities.init();
  for (ENTITY* entity = entities.next(); entity != nullptr; entity = entities.next()) {
    // An entity that cannot take the scale is saved as it was.
    if (scale != 1.0 && !api_apply_transf(entity, scale_transf(scale)).ok()) {
      OutputDebugStringA("Cannot apply transformation.\n");
    }
  }
  std::string tempPath;
  std::FILE* temp = CreateTempSatFile(&tempPath);
  if (temp == nullptr) {
    OutputDebugStringA("Error: cannot open temp file\n");
    return S_OK;
  }
  const bool saved = api_save_entity_list(temp, true, entities).ok();
  if (std::fclose(temp) != 0 || !saved) OutputDebugStringA(" api_save_entity_list FAILED !!!!\n");
  return ConvertAnsiToBstr(tempPath.c_str(), rescaled);
}

}  // namespace

HRESULT RescaleSatFile(const char* path, BSTR* rescaled, double scale) {
  *rescaled = nullptr;
  std::FILE* input = std::fopen(path, "r");
  if (input == nullptr) {
    OutputDebugStringA("Cannot open file\n");
    return E_FAIL;
  }
  HRESULT result = S_OK;
  ENTITY_LIST entities;
  DELTA_STATE* state = nullptr;
  if (!BeginDeltaState(state).ok() || state != nullptr) {
    OutputDebugStringA("Error: Bad delta state\n");
    result = E_FAIL;
  } else if (!api_restore_entity_list(input, true, entities).ok()) {
    OutputDebugStringA("failed to restore entities back\n");
    result = E_FAIL;
  } else if (entities.count() > 0) {
    result = SaveScaled(entities, rescaled, scale);
  }
  DiscardEntityStoresOf(entities);
  if (!NoteDeltaState(state).ok()) {
    OutputDebugStringA("Error: Bad delta state\n");
    result = E_FAIL;
  }
  if (state != nullptr) DeleteDeltaState(state);
  std::fclose(input);
  return result;
}

}  // namespace partio
