// The panels' mouse handling: a press sent to the pressed tile's kind, canton selection
// and drags between lamps, route buttons on the right button, and letting go of held buttons.
#include "panels/panel_interaction.h"

#include <algorithm>

#include "block/block_commands.h"
#include "clock/clock_commands.h"
#include "model/screens.h"
#include "model/system.h"
#include "model/var_bus.h"
#include "moves/depl_commands.h"
#include "moves/garage_commands.h"
#include "moves/iti_commands.h"
#include "panels/panel_commands.h"
#include "panels/tile_catalogue.h"
#include "panels/tile_press.h"
#include "trains/driving_commands.h"
#include "trains/split_join_commands.h"
#include "trains/train_commands.h"
#include "turnouts/aig_commands.h"

namespace {

constexpr int kLastJumpScreen = 57;

constexpr size_t at(int k) {
  return static_cast<size_t>(k);
}

int32_t& countdown(System& sys, int which) {
  return sys.ticks.panel_countdown[at(which)];
}

// ---- Places: a canton 0..315 or a siding 1000..1031 ------------------------------------------

int siding_of(int32_t k) {
  return k >= kSidingCanton && k < kSidingCanton + kSidings ? k - kSidingCanton : -1;
}

bool names_place(int32_t k) {
  return canton_slot(k) >= 0 || siding_of(k) >= 0;
}

bool detected_canton(const System& sys, int32_t k) {
  const int slot = canton_slot(k);
  return slot >= 0 && sys.io.det[at(slot)] == 1;
}

bool isolated_siding(const System& sys, int32_t k) {
  const int g = siding_of(k);
  return g >= 0 && sys.garage.state_lock[at(g)] == 1;
}

bool loose_siding(const System& sys, int32_t k) {
  return siding_of(k) >= 0 && !isolated_siding(sys, k);
}

// The slot of the canton that feeds siding g, or -1.
int feeding_slot(const System& sys, int g) {
  return canton_slot(sys.garage.ass_canton[at(g)]);
}

// A place a selection may start from: a detected canton, or a siding with its canton that is
// isolated or whose canton is detected.
bool usable_source(const System& sys, int32_t k) {
  if (canton_slot(k) >= 0) return detected_canton(sys, k);
  const int g = siding_of(k);
  if (g < 0) return false;
  const int slot = feeding_slot(sys, g);
  return slot >= 0 && (sys.garage.state_lock[at(g)] == 1 || sys.io.det[at(slot)] == 1);
}

// A place a movement may go to: a free canton, or a siding that is not isolated.
bool usable_destination(const System& sys, int32_t k) {
  if (canton_slot(k) >= 0) return !detected_canton(sys, k);
  return siding_of(k) >= 0 && !isolated_siding(sys, k);
}

// ---- Selection --------------------------------------------------------------------------

// The selection ends; the source and destination tiles show the result frame.
void end_selection(System& sys, int32_t destination) {
  countdown(sys, kSelectionCountdown) = 0;
  countdown(sys, kResultCountdown) = kResultTicks;
  sys.panels.action.result = 0;
  sys.panels.action.destination = destination;
}

void start_movement(System& sys, int32_t source, int32_t target) {
  const int n = movement_between(sys, source, target);
  if (n >= 0 && depl_start(sys, n).done()) sys.panels.action.result = 1;
}

// A press on the occupancy lamp of place k: the first press picks the source, the second the
// destination of a movement.
void select_canton(System& sys, int32_t k) {
  PanelAction& a = sys.panels.action;
  a.selection_held = 0;
  if (countdown(sys, kSelectionCountdown) == 0) {
    if (usable_source(sys, k)) {
      countdown(sys, kSelectionCountdown) = kSelectionTicks;
      countdown(sys, kResultCountdown) = 0;
      a.source = k;
      a.destination = -1;
      a.selection_held = 1;
    } else {
      a.source = k;
      end_selection(sys, k);
    }
    return;
  }
  const int32_t s = a.source;
  const bool source_holds = detected_canton(sys, s) || isolated_siding(sys, s);
  end_selection(sys, k);
  if (source_holds && usable_destination(sys, k)) start_movement(sys, s, k);
}

// ---- Drag gestures ----------------------------------------------------------------------

// Press on the lamp of s, release on the lamp of h: a join when both places may join, else a
// split of two cantons, or between a canton and a siding. Where the result frames show is the
// panel's own.
void drag(System& sys, int32_t s, int32_t h) {
  const auto held_or_siding = [&](int32_t k) {
    return detected_canton(sys, k) || siding_of(k) >= 0;
  };
  if (!held_or_siding(s) || !held_or_siding(h)) {
    end_selection(sys, s);
    return;
  }
  const auto joinable = [&](int32_t k) { return manual_canton(sys, k) || parked_siding(sys, k); };
  if (joinable(s) && joinable(h)) {
    end_selection(sys, h);
    if (train_join(sys, s, h).done()) {
      sys.panels.action.result = 2;
      return;
    }
  }
  const bool goes_on = manual_canton(sys, s) || (free_siding(sys, s) && manual_canton(sys, h)) ||
                       free_siding(sys, h);
  if (!goes_on) return;
  end_selection(sys, h);
  if (train_split(sys, s, h).done()) sys.panels.action.result = 2;
}

}  // namespace

// ---- Press and release, kind by kind -----------------------------------------------------------

void press_switch(const Press& p) {
  panel_switch(p.sys, p.panel, p.column(), p.row());
}

void press_servo(const Press& p) {
  panel_servo(p.sys, p.panel, p.column(), p.row());
}

void press_push_button(const Press& p) {
  panel_push_button(p.sys, p.panel, p.column(), p.row());
}

namespace {

// The lost train is put on the canton that is detected without a train. The display saw the
// cantons as the tick began: when tracking has given that canton a train since, the press does
// nothing, in silence.
void assign_lost_train(System& sys) {
  int t = -1;
  int slot = -1;
  if (lost_train_candidate(sys, t, slot)) train_place_lost(sys, t, canton_number(slot));
}

int32_t flipped(int32_t flag) {
  return flag == 0 ? 1 : 0;
}

}  // namespace

void press_multi_function(const Press& p) {
  System& sys = p.sys;
  auto& held = sys.panels.action.held;
  const int opt = p.f(CELL_OPT);
  if (opt >= 1 && opt <= 8) held[at(opt)] = 1;
  switch (opt) {
    case 1:
      depl_stop_all(sys);
      break;
    case 2:
      iti_stop_all(sys);
      break;
    case 3:
      assign_lost_train(sys);
      break;
    case 4:
      arret_urg(sys, flipped(sys.ticks.arret_urg_state));
      break;
    case 5:
      halt_inhibit(sys, flipped(sys.block.halt_inhibit));
      break;
    case 6:
      block_inhibit(sys, flipped(sys.block.block_inhibit));
      break;
    case 56:
      held[0] = held[5] = held[6] = 1;
      halt_inhibit(sys, flipped(sys.block.halt_inhibit));
      block_inhibit(sys, flipped(sys.block.block_inhibit));
      break;
    case 8:
      reset_inversions(sys);
      break;
    default:
      break;
  }
}

// The edges lock or free the route; the middle starts it unless it is locked.
void press_route(const Press& p) {
  const int dx = p.x % kCellPixels;
  if (dx < 8 || dx > 32)
    panel_route_toggle_lock(p.sys, p.panel, p.column(), p.row());
  else
    panel_route_start(p.sys, p.panel, p.column(), p.row());
}

// The right button stops the route, or clears its start.
void right_press_route(const Press& p) {
  panel_route_stop(p.sys, p.panel, p.column(), p.row());
}

void press_clock(const Press& p) {
  clock_toggle_running(p.sys);
}

void press_turnout(const Press& p) {
  aig_toggle(p.sys, p.f(CELL_P1));
}

// A three-way turnout steps (0, 0) -> (1, 0) -> (0, 1) -> (0, 0).
void press_three_way(const Press& p) {
  const int m1 = p.f(CELL_P1);
  const int m2 = p.f(CELL_P2);
  if (!p.sys.aig.free(m1) || !p.sys.aig.free(m2)) return;
  const int32_t a = p.sys.aig.aig_cmd[at(m1)];
  const int32_t b = p.sys.aig.aig_cmd[at(m2)];
  const bool straight = a == 0 && b == 0;
  const bool first_branch = a == 1 && b == 0;
  aig_throw(p.sys, m1, straight ? 1 : 0);
  aig_throw(p.sys, m2, first_branch ? 1 : 0);
}

void press_screen_jump(const Press& p) {
  System& sys = p.sys;
  sys.screen.last_panel = p.panel;
  const int screen = p.f(CELL_OPT);
  if (screen >= 0 && screen <= kLastJumpScreen) show_screen(sys, screen);
  sys.host.request_repaint();
}

// One half of the tile allows one direction: the right half (the top of the vertical tile) the
// plus direction when S+ is 0.
void press_imposed_direction(const Press& p) {
  int k = p.f(CELL_CANT);
  const int sens = p.f(CELL_SENS);
  if (sens != 0 && sens != 1) return;
  const int g = siding_of(k);
  if (g >= 0) k = p.sys.garage.ass_canton[at(g)];
  const int slot = canton_slot(k);
  if (slot < 0) return;
  const bool plus_half = p.tile.vertical ? p.y % kCellPixels < 20 : p.x % kCellPixels >= 20;
  const int dir = plus_half == (sens == 0) ? 0 : 1;  // forward, backward
  canton_sens(p.sys, k, dir, canton_sens_allowed(p.sys, k, dir) ? 0 : 1);
}

// A siding is isolated or connected again by the siding engine; a movement holding it refuses.
void press_siding_information(const Press& p) {
  const int g = siding_of(p.f(CELL_CANT));
  if (g >= 0) garage_toggle(p.sys, g);
}

void press_occupancy_lamp(const Press& p) {
  if (names_place(p.f(CELL_CANT))) select_canton(p.sys, p.f(CELL_CANT));
}

void release_on_lamp(System& sys, int32_t h) {
  const int32_t s = sys.panels.action.source;
  if (h != s) {
    if (canton_slot(h) >= 0 || canton_slot(s) >= 0) drag(sys, s, h);
  } else if (loose_siding(sys, s)) {
    end_selection(sys, s);
  }
}

// ---- Mouse events --------------------------------------------------------------------------

namespace {

// The cell under a pixel, or null outside the grid (negative pixels included).
TcoCell* cell_at(System& sys, int panel, int x, int y) {
  if (panel < 0 || panel >= kTcoPanels || x < 0 || y < 0) return nullptr;
  const int column = x / kCellPixels;
  const int row = y / kCellPixels;
  if (column >= kTcoColumns || row >= kTcoRows) return nullptr;
  return &sys.panels.cell(panel, column, row);
}

// A press goes to the pressed tile's kind, with the button it was made with.
void press(System& sys, int panel, int x, int y, bool right) {
  TcoCell* cell = cell_at(sys, panel, x, y);
  if (!cell) return;
  const TileDescriptor& tile = tile_of(*cell);
  const auto act = right ? tile.right_press : tile.press;
  if (act) act(Press{sys, *cell, panel, x, y, tile});
}

// The end of a press on an occupancy lamp: a drag to another lamp, or a click. A release
// elsewhere ends a selection from a siding that is not isolated.
void release_selection(System& sys, const TcoCell* cell) {
  PanelAction& a = sys.panels.action;
  const int32_t h = cell && names_place(cell->f[at(CELL_CANT)]) ? cell->f[at(CELL_CANT)] : -1;
  const int32_t s = a.source;
  const bool held = a.selection_held == 1 && countdown(sys, kSelectionCountdown) > 0;
  if (!held) return;
  const auto release = h == -1 ? nullptr : tile_of(*cell).release;
  if (release) {
    release(sys, h);
  } else if (loose_siding(sys, s)) {
    end_selection(sys, s);
  }
}

void left_release(System& sys, int panel, int x, int y) {
  const bool button_was_held = sys.panels.held_button.var != -1;
  panel_let_go(sys);
  if (!button_was_held) release_selection(sys, cell_at(sys, panel, x, y));
  sys.panels.action.selection_held = 0;
}

}  // namespace

void panel_event(System& sys, int panel, int mode) {
  const int x = sys.screen.mouse_x;
  const int y = sys.screen.mouse_y;
  switch (mode) {
    case kLeftPress:
      press(sys, panel, x, y, false);
      break;
    case kLeftRelease:
      left_release(sys, panel, x, y);
      break;
    case kRightPress:
      press(sys, panel, x, y, true);
      break;
    default:
      break;
  }
}

void panel_let_go(System& sys) {
  sys.panels.action.held.fill(0);
  HeldButton& b = sys.panels.held_button;
  if (b.var == -1) return;
  if (b.kind == HeldButton::Servo) {
    // The servo stops where it is.
    var_write(sys, b.var, var_read(sys, servo_position_var(b.var)));
  } else {
    var_write(sys, b.var, 0);
  }
  b = HeldButton{};
}

void clear_panel_action(System& sys) {
  sys.panels.action = PanelAction{};
  sys.ticks.panel_countdown.fill(0);
  sys.ticks.arret_urg_state = 0;
  sys.block.halt_inhibit = 0;
  sys.block.block_inhibit = 0;
}

int movement_between(const System& sys, int32_t source, int32_t target) {
  for (int n = 0; n < kMovements; ++n) {
    const DeplRecord& r = sys.depl.depl_record[at(n)];
    if (r[DEPL_START] != source) continue;
    if (r[DEPL_STOP] == target || (canton_slot(target) >= 0 && r[DEPL_FIN] == target)) return n;
  }
  return -1;
}

bool lost_train_candidate(const System& sys, int& train, int& slot) {
  int lost = 0;
  for (int t = 0; t < kFirstWagon; ++t)
    if (sys.cantons.pb_capt_t[at(t)]) train = t, ++lost;
  int orphans = 0;
  for (int s = 0; s < kCantons; ++s)
    if (sys.io.det[at(s)] == 1 && sys.cantons.prev_num_train[at(s)] == -1) slot = s, ++orphans;
  return lost == 1 && orphans == 1;
}

bool multi_function_held(const System& sys, int opt) {
  const auto& held = sys.panels.action.held;
  if (opt == 56) return held[0] == 1;
  return opt >= 1 && opt <= 8 && held[at(opt)] == 1;
}
