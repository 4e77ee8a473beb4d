// The variable bus, one tick of the demo layout and of a layout at the limits of every table,
// and the demo's tick when nothing happens, its events read as zir --events reads them.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <ostream>

#include "full_layout.h"
#include "model/system.h"
#include "model/var_bus.h"
#include "runtime/event_lines.h"
#include "runtime/tick.h"
#include "tools/sim/recording_host.h"

namespace {

// A mix of readable numbers across the ranges, as logic and panels use them.
constexpr std::array<VarNum, 16> kReads = {105,  479,  1210, 1647, 2003, 4125, 5003, 5412,
                                           6201, 6650, 6931, 7004, 8110, 8505, 9195, 9410};
constexpr std::array<VarNum, 12> kWrites = {1210, 1647, 2003, 2447, 5003, 5412,
                                            5999, 7003, 8110, 8505, 9150, 9410};

void BM_VarRead(benchmark::State& state) {
  RecordingHost host;
  System sys(host, "/tmp");
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(var_read(sys, kReads[i++ & 15]));
  }
}
BENCHMARK(BM_VarRead);

void BM_VarWrite(benchmark::State& state) {
  RecordingHost host;
  System sys(host, "/tmp");
  sys.iti.separe[10][SPLIT_TRIGGER] = 0;
  size_t i = 0;
  int value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(var_write(sys, kWrites[i++ % kWrites.size()], ++value & 1));
  }
}
BENCHMARK(BM_VarWrite);

// A tick of a running layout, the screen in view given by the argument: panel 0 (every second
// tick draws it and copies it out) or 99, which draws nothing (the engines alone). The trains
// move between ticks as the virtual layout moves them, outside the timing. Checked: the layout
// started, train 0 runs after 100 ticks of warming up, and every timed tick ran.
void run_ticks(benchmark::State& state, RunningLayout& l) {
  if (!l.error.empty()) {
    state.SkipWithError(l.error.c_str());
    return;
  }
  l.sys->screen.screen_mode = static_cast<int32_t>(state.range(0));
  const double first_head = l.layout->head_offset(0);
  for (int i = 0; i < 100; ++i) {
    tick(*l.sys);
    l.between_ticks();
  }
  if (l.layout->head_offset(0) == first_head) {
    state.SkipWithError("train 0 does not run");
    return;
  }
  const int32_t first_tick = l.sys->ticks.tick;
  for (auto _ : state) {
    tick(*l.sys);
    state.PauseTiming();
    l.between_ticks();
    state.ResumeTiming();
  }
  if (l.sys->ticks.tick - first_tick != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("a tick did not run");
}

// The demo layout (examples/demo): two cards, two trains, train 0 driven round the loop at
// keyboard level 2, the clock running.
void BM_TickDemo(benchmark::State& state) {
  RunningLayout l(std::filesystem::path(ZIR_SOURCE_DIR) / "examples" / "demo");
  if (l.error.empty()) {
    l.sys->trains.clav_level[0] = 2;
    l.sys->clock.running = 1;
  }
  run_ticks(state, l);
}
BENCHMARK(BM_TickDemo)->ArgName("screen")->Arg(0)->Arg(99)->Unit(benchmark::kMicrosecond);

// Every table at its limit (full_layout_config): four cards, 16 trains driven forward by their
// potentiometers round a ring of 64 cantons, the clock running.
void BM_TickFullLayout(benchmark::State& state) {
  RunningLayout l(full_layout_config());
  if (l.error.empty()) l.error = full_layout_gaps(*l.sys);
  if (l.error.empty()) {
    for (int t = 0; t < 16; ++t) l.bank->card_inputs(t / 5).can[static_cast<size_t>(t % 5)] = 200;
    l.sys->logic.var[599] = 1;
    l.sys->clock.running = 1;
  }
  run_ticks(state, l);
}
BENCHMARK(BM_TickFullLayout)->ArgName("screen")->Arg(0)->Arg(99)->Unit(benchmark::kMicrosecond);

// The demo once start-up has placed its turnouts: the trains stand, the clock is stopped, no
// screen is drawn, and a reader follows the events after each tick: what the event sources and
// their reader cost a tick when nothing happens. Checked: no event is posted while timed.
void BM_TickDemoQuiet(benchmark::State& state) {
  RunningLayout l(std::filesystem::path(ZIR_SOURCE_DIR) / "examples" / "demo");
  if (!l.error.empty()) {
    state.SkipWithError(l.error.c_str());
    return;
  }
  System& sys = *l.sys;
  sys.screen.screen_mode = 99;
  for (int i = 0; i < 100; ++i) {
    tick(sys);
    l.between_ticks();
  }
  EventCursor cursor{sys.events.end()};
  std::ostream nowhere(nullptr);
  const uint64_t posted = sys.events.end();
  for (auto _ : state) {
    tick(sys);
    write_new_events(sys, cursor, nowhere);
  }
  if (sys.events.end() != posted)
    state.SkipWithError("an event was posted: the demo was not quiet");
}
BENCHMARK(BM_TickDemoQuiet)->Unit(benchmark::kMicrosecond);

}  // namespace
