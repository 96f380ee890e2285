// What the pointer-move benchmarks share: a document loaded into a fresh
// application, a script that sets a command going, and one pointer move
// after another timed as the host program makes them.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "host/application/application.h"

// A registered application with its main frame open and its view focused,
// as the host program starts; null, with the benchmark skipped, when it
// cannot start.
host::ComPtr<host::Application> StartViewedApplication(benchmark::State& state);
// Rows of short lines, most of them off the view; the first one ends at
// (10, 0), where the tangent arc starts.
nlohmann::json DocumentOfLines(int count);
// Loads the document, runs the setup script, then times the two move
// statements in turn (a repeated move would be dropped).
void TimePointerMoves(benchmark::State& state, const nlohmann::json& document, const std::string& setup,
                      const std::string& first, const std::string& second);
// TimePointerMoves over state.range(0) lines, moving between (x, y) and
// (x + 0.5, y + 0.5).
void PointerMove(benchmark::State& state, const std::string& setup, double x, double y);
