// The logic engine on a full program: 20000 items of truth tables and equations, mixed.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "full_layout.h"
#include "logic/tdv_config.h"
#include "logic/tdv_engine.h"
#include "model/system.h"
#include "tools/sim/recording_host.h"

namespace {

void BM_LogicTickFullProgram(benchmark::State& state) {
  const BenchFolder folder;
  // The temporary stream is closed by the end of the line, so read_tdv sees the whole section.
  std::ofstream(folder.path() / "config.txt") << full_tdv_section();
  RecordingHost host;
  auto sys = std::make_unique<System>(host, folder.path());
  read_tdv(*sys);
  if (sys->tdv.length != 20000) state.SkipWithError("the program is not 20000 items long");
  // Even inputs 0..78 are set to 1 while odd ones stay 0, so table rows see mixed input values.
  for (int i = 0; i < 80; i += 2) sys->io.in[static_cast<size_t>(i)] = 1;
  for (auto _ : state) {
    tdv_tick(*sys);
    benchmark::ClobberMemory();
  }
  // The counter reports the program length beside the time.
  state.counters["items"] = sys->tdv.length;
}
BENCHMARK(BM_LogicTickFullProgram)->Unit(benchmark::kMicrosecond);

}  // namespace
