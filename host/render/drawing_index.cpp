// The installed finder of documents' spatial indexes.
#include "host/render/drawing_index.h"

namespace host {
namespace {

DrawingIndexFinder g_finder = nullptr;

}  // namespace

void InstallDrawingIndexFinder(DrawingIndexFinder finder) { g_finder = finder; }

DrawingIndex* DrawingIndexOf(Document& document) { return g_finder != nullptr ? g_finder(document) : nullptr; }

}  // namespace host
