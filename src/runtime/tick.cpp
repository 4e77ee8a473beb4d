// The tick's steps in order, the simulation switch that lays variables over the first
// detections and card 0's inputs, and the emergency-stop toggle.
#include "runtime/tick.h"

#include "block/block_engine.h"
#include "cards/card_exchange.h"
#include "cards/io_image.h"
#include "clock/exe_engine.h"
#include "clock/horo_engine.h"
#include "clock/vib_engine.h"
#include "logic/tdv_engine.h"
#include "model/system.h"
#include "moves/depl_engine.h"
#include "moves/garage_engine.h"
#include "moves/iti_engine.h"
#include "runtime/screen_table.h"
#include "runtime/special_vars.h"
#include "runtime/window_events.h"
#include "trains/canton_engine.h"
#include "trains/driving.h"
#include "trains/driving_commands.h"
#include "trains/speed_profile.h"
#include "trains/split_join.h"
#include "trains/tracking.h"
#include "turnouts/aig_sequencer.h"

const BlockEvaluation kAutomaticBlock{block_pass_begin, block_run_for_train};

namespace {

// The user variables of the simulation: var_499 at 1 lays var_450.. over the first detections
// and var_500.. over card 0's inputs.
constexpr size_t kSimulationOn = 499;
constexpr size_t kSimulatedDetections = 450;
constexpr size_t kSimulatedInputs = 500;
// det_0..15 and det_100..115: the first two cards' detections.
constexpr size_t kDetectionsSimulated = 2 * kDetPerCard;

}  // namespace

void simulation_switch(System& sys) {
  const auto& var = sys.logic.var;
  if (var[kSimulationOn] != 1) return;
  for (size_t i = 0; i < kDetectionsSimulated; ++i) sys.io.det[i] = var[kSimulatedDetections + i];
  for (size_t i = 0; i < kInPerCard; ++i) sys.io.in[i] = var[kSimulatedInputs + i];
}

// A rising edge of arret_urg_on works as the operator's emergency button.
void emergency_stop_toggle(System& sys) {
  TickState& t = sys.ticks;
  if (t.arret_urg_on == 1 && t.arret_urg_prev == 0) arret_urg(sys, t.arret_urg_state == 0 ? 1 : 0);
  t.arret_urg_prev = t.arret_urg_on;
}

namespace {

void panel_countdowns(System& sys) {
  for (int32_t& countdown : sys.ticks.panel_countdown)
    if (countdown > 0) --countdown;
}

// Every engine in its fixed order: each reads what the steps before it wrote in this tick
// and what the card exchange brought in. Values computed after the exchange reach the cards
// in the next tick's frame.
void run_tick_steps(System& sys) {
  remote_step(sys);
  snapshot_step(sys);
  lost_train_step(sys);
  ++sys.ticks.tick;
  panel_countdowns(sys);
  special_vars_step(sys);
  tdv_tick(sys);
  servo_ramp(sys);
  exchange_cards(sys);
  simulation_switch(sys);
  emergency_stop_toggle(sys);
  panel_tick_paint(sys);
  trains_engine_step(sys, kAutomaticBlock);
  tracking_step(sys);
  depl_tick(sys);
  canton_update_step(sys);
  horo_tick(sys);
  iti_tick(sys);
  split_join_tick(sys);
  aig_tick(sys);
  vib_tick(sys);
  garage_tick(sys);
  exe_tick(sys);
  real_speed_update(sys);
  table_screen_tick_redraw(sys);
  screens_tick(sys);
}

}  // namespace

bool tick(System& sys) {
  if (sys.ticks.busy) return false;
  {
    sys.ticks.busy = true;
    struct ClearBusy {
      System& sys;
      ~ClearBusy() { sys.ticks.busy = false; }
    } clear_busy{sys};
    run_tick_steps(sys);
  }
  exe_start_queued(sys);
  return true;
}
