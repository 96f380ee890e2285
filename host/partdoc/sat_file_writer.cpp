// Saving through the kernel rather than copying bytes: a damaged file is
// refused instead of being passed on, and what is written is the kernel's
// own save of the bodies. A file that is already that save is passed on.
#include "host/partdoc/sat_file_writer.h"

#include <utility>

#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"

namespace host {

bool SatFileWriter::Render(std::string satText, std::string* output, std::string* error) {
  if (IsLastFileSave(satText)) {
    *output = std::move(satText);
    return true;
  }
  ENTITY_LIST bodies;
  if (const outcome restored = RestoreSatText(std::move(satText), bodies); !restored.ok()) {
    *error = "the bodies to write cannot be read: " + restored.message();
    return false;
  }
  const outcome saved = SaveSatText(bodies, *output);
  DiscardEntityStoresOf(bodies);
  if (!saved.ok()) *error = saved.message();
  return saved.ok();
}

}  // namespace host
