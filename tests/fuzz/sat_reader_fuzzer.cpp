// Feeds arbitrary bytes to the SAT reader, and whatever it accepts to the
// writer, the transform and the triangle cutter: a hostile file must fail
// with an error, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/planar_facets.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"
#include "host/solidkernel/transform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ENTITY_LIST list;
  if (!RestoreSatText(std::string(reinterpret_cast<const char*>(data), size), list).ok()) return 0;
  std::string saved;
  SaveSatText(list, saved);
  ENTITY_LIST again;
  // What the writer writes, the reader reads.
  if (!RestoreSatText(saved, again).ok()) __builtin_trap();
  // The save that restores at once gives the same store.
  ENTITY_LIST stored;
  if (!SaveSatStore(list, stored).ok() || stored.count() != again.count()) __builtin_trap();
  if (stored.count() > 0 && stored[0]->store().text() != again[0]->store().text()) __builtin_trap();
  DiscardEntityStoresOf(stored);
  for (int i = 0; i < list.count(); ++i) {
    api_apply_transf(list[i], scale_transf(25.4));
    std::vector<Facet> facets;
    FacetPlanarBody(list[i], facets);
  }
  // A save to a file that the kernel knows as its own comes back as saved.
  std::string scaled;
  SaveSatText(list, scaled);
  if (std::FILE* file = std::fopen("/dev/null", "w"); file != nullptr) {
    api_save_entity_list(file, true, list);
    std::fclose(file);
    ENTITY_LIST resaved;
    if (IsLastFileSave(scaled)) {
      std::string back;
      if (!RestoreSatText(scaled, resaved).ok() || !SaveSatText(resaved, back).ok() || back != scaled) __builtin_trap();
    }
    DiscardEntityStoresOf(resaved);
  }
  DiscardEntityStoresOf(again);
  DiscardEntityStoresOf(list);
  return 0;
}
