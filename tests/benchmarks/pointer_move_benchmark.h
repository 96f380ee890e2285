// What the placement benchmarks share: a document of many short lines and
// one pointer move of a command that a script set up, timed move after move.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

// Rows of short lines, most of them off the view; the first one ends at
// (10, 0), where the tangent arc starts.
nlohmann::json DocumentOfLines(int count);
// Loads a document of state.range(0) lines, runs the setup script, then times
// moves between (x, y) and (x + 0.5, y + 0.5).
void PointerMove(benchmark::State& state, const std::string& setup, double x, double y);
