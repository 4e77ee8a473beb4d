// The tick with the clock subsystem at full load: 255 timetable actions firing in every tick
// (one model minute a tick), the vibrator watching and the external actions scanned; and the
// tick that fires all 100 external actions.
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <string>

#include "clock/exe_config.h"
#include "clock/exe_engine.h"
#include "clock/horo_config.h"
#include "clock/horo_engine.h"
#include "clock/vib_config.h"
#include "clock/vib_engine.h"
#include "full_layout.h"
#include "model/system.h"
#include "runtime/tick.h"
#include "runtime/window_events.h"
#include "tools/sim/recording_host.h"

namespace {

struct LoadedSystem {
  BenchFolder folder;
  RecordingHost host;
  System sys{host, folder.path()};

  explicit LoadedSystem(const std::string& config) {
    std::ofstream(folder.path() / "config.txt") << config;
    sys.minus_switch = true;
    read_horo_section(sys);
    read_vib_section(sys);
    read_exe_section(sys);
    sys.logic.var[599] = 1;
    sys.clock.running = 1;
    sys.clock.countdown = 0;
    sys.screen.screen_mode = 99;  // no drawing: the engines alone
  }
};

std::string full_clock_config() {
  return full_horo_section() +
         "#vib\n[\ntime_before: 5 time_after: 5 out: out_105 out_pwm: 203, 40 on\n]\n";
}

// Every timetable action fires in one evaluation: from all variables at 0, the `s:` entries
// (the even variables below 500) read 1 after it.
bool every_action_fires(System& sys, const std::function<void()>& evaluation) {
  sys.logic.var.fill(0);
  sys.logic.var[599] = 1;
  evaluation();
  for (size_t v = 0; v < 500; v += 2)
    if (sys.logic.var[v] != 1) return false;
  return true;
}

// The timed loop, checked before and after: every action fires in each evaluation, and the
// model clock moved one minute in each.
void run_full_timetable(benchmark::State& state, LoadedSystem& t,
                        const std::function<void()>& evaluation) {
  if (!every_action_fires(t.sys, evaluation)) {
    state.SkipWithError("the timetable actions do not fire");
    return;
  }
  const int32_t start = t.sys.clock.hour * 60 + t.sys.clock.minute;
  for (auto _ : state) evaluation();
  const int32_t minutes = t.sys.clock.hour * 60 + t.sys.clock.minute - start;
  if ((minutes - static_cast<int64_t>(state.iterations())) % (24 * 60) != 0)
    state.SkipWithError("the model clock did not move one minute an evaluation");
  if (!every_action_fires(t.sys, evaluation))
    state.SkipWithError("the timetable actions stopped firing");
}

void BM_ClockEngines(benchmark::State& state) {
  LoadedSystem t(full_clock_config());
  run_full_timetable(state, t, [&t] {
    horo_tick(t.sys);
    vib_tick(t.sys);
    exe_tick(t.sys);
  });
}
BENCHMARK(BM_ClockEngines);

void BM_TickWithFullTimetable(benchmark::State& state) {
  LoadedSystem t(full_clock_config());
  run_full_timetable(state, t, [&t] { tick(t.sys); });
}
BENCHMARK(BM_TickWithFullTimetable);

// The 100 external actions fired in one tick: the tick queues them and hands them to the
// host once it is over; the recording host starts nothing.
void BM_TickFiringEveryExternalAction(benchmark::State& state) {
  LoadedSystem t(full_exe_section());
  for (auto _ : state) {
    t.sys.exe.exe.fill(1);
    tick(t.sys);
    if (t.host.launched.size() != kExternalActions) {
      state.SkipWithError("not every external action was handed to the host");
      break;
    }
    t.host.launched.clear();
  }
}
BENCHMARK(BM_TickFiringEveryExternalAction)->Unit(benchmark::kMicrosecond);

// The tick redraw of timetable page 49 on a 1101-wide area, surface and copies included: 32
// weekday actions with an end, a period, a block delay, a block variable and two entries, the
// first starting a named movement, in every row colour.
void BM_TimetablePageRedraw(benchmark::State& state) {
  RecordingHost host;
  System sys(host, "/tmp");
  for (int n = 0; n < 32; ++n) {
    HoroAction& a = sys.clock.horo[static_cast<size_t>(n)];
    const int32_t fields[][2] = {
        {HORO_DAY, HORO_WEEKDAYS},
        {HORO_HD_H, n % 24},
        {HORO_HD_M, n},
        {HORO_HF_H, 23},
        {HORO_HF_M, 59},
        {HORO_HI_H, 1},
        {HORO_HI_M, 30},
        {HORO_HB_H, 0},
        {HORO_HB_M, 20},
        {HORO_HB_MODE, n % 2},
        {HORO_VF_SENSE, 0},
        {HORO_VF_VAR, 1300 + n},
        {HORO_ENTRIES, 1},
        {HORO_ENTRIES + 1, 6500 + n},
        {HORO_ENTRIES + 2, 0},
        {HORO_ENTRIES + 3, 5400 + n},
        {HORO_STATE, n % 3},
        {HORO_BLOCK_H, 12},
        {HORO_BLOCK_M, n},
        {HORO_INHIBITED, n % 5 == 0},
    };
    for (const auto& f : fields) a[static_cast<size_t>(f[0])] = f[1];
    sys.depl.name[static_cast<size_t>(n)] = "Navette " + std::to_string(n);
  }
  window_resize(sys, 1100, 700);
  sys.screen.screen_mode = 49;
  sys.ticks.tick = 2;
  for (auto _ : state) table_screen_tick_redraw(sys);
}
BENCHMARK(BM_TimetablePageRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
