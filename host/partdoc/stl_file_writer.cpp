// Writing bodies as text STL: every body of the file cut into triangles.
#include "host/partdoc/stl_file_writer.h"

#include <cstdio>
#include <vector>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/planar_facets.h"
#include "host/solidkernel/sat_reader.h"

namespace host {
namespace {

// Writes the bodies held in SAT text as one text STL solid. Render restores the entities, gathers
// the triangles of each body into one list, releases the entities and only then formats the list
// through StlText. The output is set only on success; each failure leaves a message in error
// instead.
void AppendPoint(std::string& out, const char* label, const FacetPoint& p) {
  // The longest line fits well within this: a 14-character label, three numbers of at most 16
  // characters with a space before each, and the newline make 66.
  char line[160];
  std::snprintf(line, sizeof line, "%s %.9g %.9g %.9g\n", label, p.x, p.y, p.z);
  out += line;
}

std::string StlText(const std::vector<Facet>& facets) {
  std::string out = "solid bodies\n";
  for (const Facet& facet : facets) {
    AppendPoint(out, "  facet normal", facet.normal);
    out += "    outer loop\n";
    for (const FacetPoint& corner : facet.corners) AppendPoint(out, "      vertex", corner);
    out += "    endloop\n  endfacet\n";
  }
  out += "endsolid bodies\n";
  return out;
}

}  // namespace

bool StlFileWriter::Render(std::string satText, std::string* output, std::string* error) {
  ENTITY_LIST entities;
  if (const outcome restored = RestoreSatText(std::move(satText), entities); !restored.ok()) {
    *error = "the bodies to write cannot be read: " + restored.message();
    return false;
  }
  std::vector<Facet> facets;
  // An error already set ends the loop, so the first body that cannot be cut is the one reported;
  // error must therefore be empty on entry.
  for (int i = 0; i < entities.count() && error->empty(); ++i) {
    if (entities[i]->type_name() != "body") continue;
    if (const outcome faceted = FacetPlanarBody(entities[i], facets); !faceted.ok()) {
      *error = "body " + std::to_string(i + 1) + " cannot be written as triangles: " + faceted.message();
    }
  }
  // Runs before the error checks, so the restored entities are released whether or not the cutting
  // succeeded.
  DiscardEntityStoresOf(entities);
  if (!error->empty()) return false;
  if (facets.empty()) {
    *error = "the file holds no body to write as triangles";
    return false;
  }
  *output = StlText(facets);
  return true;
}

}  // namespace host
