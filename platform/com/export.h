// Marks the entry points a component library exports. Everything else in a
// component library is hidden; the link's export list names these again.
#pragma once

#define COMPONENT_EXPORT extern "C" __attribute__((visibility("default")))
