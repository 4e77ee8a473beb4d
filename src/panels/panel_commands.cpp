// The operator's presses on the panel blocks that act on the bus, checked then done, and their
// rows for the surfaces that call them by name.
#include "panels/panel_commands.h"

#include <algorithm>
#include <cstdint>

#include "model/system.h"
#include "model/var_bus.h"
#include "panels/panel_interaction.h"
#include "panels/tile_catalogue.h"

namespace {

constexpr int kServoSpeedOffset = 10;  // srv_cmd_ + 10: the servo's speed
// Setpoints and speeds are held within 0..1023.
constexpr int kServoTop = 1023;
// An OPT of 1 locks a route button; toggling alternates it with 2.
constexpr int kRouteLocked = 1;

// A kind of tile a command works on, as the operator reads it in a refusal.
struct Kind {
  TileKind kind;
  const char* name;
};
constexpr Kind kPushButton{TileKind::PushButton, "un bouton poussoir"};
constexpr Kind kSwitch{TileKind::Switch, "un interrupteur"};
constexpr Kind kRouteButton{TileKind::RouteButton, "un bouton d'itinéraire"};
constexpr Kind kServoCommand{TileKind::ServoCommand, "une commande de servo"};

// Column comes before row and the panel comes last. Each refusal appends its own predicate to this
// phrase.
std::string place(int panel, int column, int row) {
  return "La case (" + std::to_string(column) + ", " + std::to_string(row) + ") du TCO " +
         std::to_string(panel);
}

CommandResult refused_at(CommandReason why, int panel, int column, int row, const char* what) {
  return CommandResult::refused(why, place(panel, column, row) + what);
}

// Done when (panel, column, row) is on the grid and holds a block of `kind`.
CommandResult block_of(const System& sys, int panel, int column, int row, const Kind& kind) {
  // Panel, column and row are checked in that order, and the first one out of range is the
  // refusal, so no cell is read off the grid.
  if (CommandResult r = command_in_range(panel, kTcoPanels, "Le TCO"); !r.done()) return r;
  if (CommandResult r = command_in_range(column, kTcoColumns, "La colonne"); !r.done()) return r;
  if (CommandResult r = command_in_range(row, kTcoRows, "La ligne"); !r.done()) return r;
  // Only the kind is compared; the cell's fields are left to each command's own check.
  if (tile_of(sys.panels.cell(panel, column, row)).kind == kind.kind) return CommandResult::ok();
  return CommandResult::refused(CommandReason::NotDefined,
                                place(panel, column, row) + " n'est pas " + kind.name);
}

// k counts from 0, so v(c, 0) is V1; -1 means the field is unset.
int32_t v(const TcoCell& c, int k) {
  return c.f[static_cast<size_t>(CELL_V1 + k)];
}

// The label is used when one is found, otherwise "n° " followed by the number.
std::string variable_name(int32_t n) {
  char label[kLabelBufferSize];
  return var_to_label_quiet(n, label) ? std::string(label) : "n° " + std::to_string(n);
}

// Writes `value` to bus variable n (nothing when n is -1); the first write the bus refuses
// makes `result` a refusal.
void bus_write(System& sys, int32_t n, int value, CommandResult& result) {
  // The write is made whenever n is set, even after a refusal. Only a non-zero return from
  // var_write refuses, and only the first refusal is kept in result.
  if (n == -1 || var_write(sys, n, value) == 0 || !result.done()) return;
  result = CommandResult::refused(CommandReason::Forbidden,
                                  "La variable " + variable_name(n) + " refuse l'écriture");
}

// Only one button is held at a time: a press lets go of one left held (a release was lost).
void hold_button(System& sys, int32_t var, HeldButton::Kind kind) {
  // Letting go first means a lost release cannot leave two buttons counted as held.
  panel_let_go(sys);
  sys.panels.held_button = {var, kind};
}

// Once `Check` passes, `act` works on the block and gives the result.
template <auto Check, typename Act>
CommandResult on_block(System& sys, int panel, int column, int row, Act act) {
  // A failed check is answered without acting. The action's own result also goes through answered.
  if (CommandResult r = Check(sys, panel, column, row); !r.done()) return answered(sys, r);
  CommandResult result;
  // The action receives the checked cell and a result that bus_write turns into a refusal on the
  // first refused write.
  act(sys.panels.cell(panel, column, row), result);
  return answered(sys, result);
}

enum class ServoButton { None, Move, GoTo, Step, TwoPositions };

// The kind of servo button #1, #2 and V2 make.
ServoButton servo_button(const TcoCell& c) {
  // -1 in #1 or #2 means unset; together with V2 these values choose the kind of button.
  const int32_t p1 = c.f[CELL_P1];
  const int32_t p2 = c.f[CELL_P2];
  // Both unset makes Move. #2 alone in 0..1023 makes GoTo, #1 alone makes Step, and both set with
  // no V2 makes TwoPositions. Anything else, such as #2 alone at 2000, is None.
  if (p1 == -1 && p2 == -1) return ServoButton::Move;
  if (p1 == -1 && p2 >= 0 && p2 <= kServoTop) return ServoButton::GoTo;
  if (p1 != -1 && p2 == -1) return ServoButton::Step;
  if (p1 != -1 && p2 != -1 && v(c, 1) == -1) return ServoButton::TwoPositions;
  return ServoButton::None;
}

int servo_position(int64_t position) {
  // Clamped in 64 bits so that position ± #1 cannot overflow first: 1000 + 100 becomes 1023, and
  // 20 - 50 becomes 0.
  return static_cast<int>(std::clamp<int64_t>(position, 0, kServoTop));
}

CommandResult route_button_free(const System& sys, int panel, int column, int row) {
  if (CommandResult r = block_of(sys, panel, column, row, kRouteButton); !r.done()) return r;
  // Any OPT other than 1, including 0 and 2, leaves the button free.
  if (sys.panels.cell(panel, column, row).f[CELL_OPT] != kRouteLocked) return CommandResult::ok();
  return refused_at(CommandReason::Forbidden, panel, column, row,
                    " est un bouton d'itinéraire verrouillé");
}

}  // namespace

CommandResult panel_push_button_check(const System& sys, int panel, int column, int row) {
  if (CommandResult r = block_of(sys, panel, column, row, kPushButton); !r.done()) return r;
  const TcoCell& c = sys.panels.cell(panel, column, row);
  // One set variable out of V1..V3 is enough; unset ones are skipped by bus_write.
  if (v(c, 0) != -1 || v(c, 1) != -1 || v(c, 2) != -1) return CommandResult::ok();
  return refused_at(CommandReason::NotDefined, panel, column, row,
                    " n'a pas de variable (V1, V2, V3)");
}

CommandResult panel_push_button(System& sys, int panel, int column, int row) {
  return on_block<panel_push_button_check>(sys, panel, column, row,
                                           [&sys](const TcoCell& c, CommandResult& result) {
                                             // Only V1 is held, so panel_let_go can bring it back.
                                             // V2 and V3 are written once, in the order V1, V2,
                                             // V3.
                                             if (v(c, 0) != -1)
                                               hold_button(sys, v(c, 0), HeldButton::Push);
                                             bus_write(sys, v(c, 0), 1, result);
                                             bus_write(sys, v(c, 1), 1, result);
                                             bus_write(sys, v(c, 2), 0, result);
                                           });
}

CommandResult panel_switch_check(const System& sys, int panel, int column, int row) {
  if (CommandResult r = block_of(sys, panel, column, row, kSwitch); !r.done()) return r;
  const int32_t var = v(sys.panels.cell(panel, column, row), 0);
  if (var == -1)
    return refused_at(CommandReason::NotDefined, panel, column, row, " n'a pas de variable V1");
  // V1 must be readable, because the action reads it before writing the flipped value.
  if (var_readable(sys, var)) return CommandResult::ok();
  return CommandResult::refused(CommandReason::Forbidden,
                                "La variable " + variable_name(var) + " ne se lit pas");
}

CommandResult panel_switch(System& sys, int panel, int column, int row) {
  return on_block<panel_switch_check>(
      sys, panel, column, row, [&sys](const TcoCell& c, CommandResult& result) {
        const int32_t var = v(c, 0);
        // Any non-zero value counts as on: 5 becomes 0, and 0 becomes 1.
        bus_write(sys, var, var_read(sys, var) == 0 ? 1 : 0, result);
      });
}

CommandResult panel_servo_check(const System& sys, int panel, int column, int row) {
  if (CommandResult r = block_of(sys, panel, column, row, kServoCommand); !r.done()) return r;
  const TcoCell& c = sys.panels.cell(panel, column, row);
  if (!servo_setpoint(v(c, 0)))
    return refused_at(CommandReason::NotDefined, panel, column, row,
                      " n'a pas de consigne de servo en V1 (srv_cmd_ 0 à 4 d'une carte)");
  if (servo_button(c) == ServoButton::None)
    return refused_at(CommandReason::NotDefined, panel, column, row,
                      " n'a pas de réglage #1, #2 utilisable");
  return CommandResult::ok();
}

// The speed is 972 / OPT + 1 (1023 for OPT 0), within 1..1023, written after the target.
CommandResult panel_servo(System& sys, int panel, int column, int row) {
  return on_block<panel_servo_check>(
      sys, panel, column, row, [&sys](const TcoCell& c, CommandResult& result) {
        const int32_t setpoint = v(c, 0);
        const int32_t opt = c.f[CELL_OPT];
        // OPT 1 gives 973, 2 gives 487 and 9 gives 109. A negative or very large OPT falls to the
        // clamp at 1.
        const int speed = std::clamp(opt != 0 ? 972 / opt + 1 : kServoTop, 1, kServoTop);
        const int64_t p1 = c.f[CELL_P1];
        const bool backwards = c.f[CELL_SENS] == 1;
        // The current setpoint, which the step and two-position buttons move from.
        const int64_t position = var_read(sys, setpoint);
        int target = 0;
        switch (servo_button(c)) {
          case ServoButton::Move:
            // Move runs to one end (0 when SENS is 1) and holds the button, so a release can stop
            // the servo where it is.
            target = backwards ? 0 : kServoTop;
            hold_button(sys, setpoint, HeldButton::Servo);
            break;
          case ServoButton::GoTo:
            // #2 is used unclamped because servo_button accepts GoTo only when #2 is within
            // 0..1023.
            target = c.f[CELL_P2];
            break;
          case ServoButton::Step:
            // Step from 1000 by #1 = 50 gives 1023 forwards and 950 backwards.
            target = servo_position(backwards ? position - p1 : position + p1);
            break;
          default:
            // At #1 the servo heads for #2; at any other position it heads for #1.
            target = servo_position(position != p1 ? p1 : c.f[CELL_P2]);
            break;
        }
        // The target is written before the speed, and both go through bus_write so a refusal of
        // either is reported.
        bus_write(sys, setpoint, target, result);
        // The speed variable is the setpoint's number plus 10.
        bus_write(sys, setpoint + kServoSpeedOffset, speed, result);
      });
}

CommandResult panel_route_start_check(const System& sys, int panel, int column, int row) {
  if (CommandResult r = route_button_free(sys, panel, column, row); !r.done()) return r;
  // Starting needs only V1; the lock was already checked by route_button_free.
  if (v(sys.panels.cell(panel, column, row), 0) != -1) return CommandResult::ok();
  return refused_at(CommandReason::NotDefined, panel, column, row, " n'a pas de variable V1");
}

CommandResult panel_route_start(System& sys, int panel, int column, int row) {
  return on_block<panel_route_start_check>(
      sys, panel, column, row,
      [&sys](const TcoCell& c, CommandResult& result) { bus_write(sys, v(c, 0), 1, result); });
}

CommandResult panel_route_stop_check(const System& sys, int panel, int column, int row) {
  if (CommandResult r = route_button_free(sys, panel, column, row); !r.done()) return r;
  const TcoCell& c = sys.panels.cell(panel, column, row);
  if (v(c, 1) != -1 || v(c, 0) != -1) return CommandResult::ok();
  return refused_at(CommandReason::NotDefined, panel, column, row,
                    " n'a ni variable V2 ni variable V1");
}

CommandResult panel_route_stop(System& sys, int panel, int column, int row) {
  return on_block<panel_route_stop_check>(sys, panel, column, row,
                                          [&sys](const TcoCell& c, CommandResult& result) {
                                            // V2 is preferred: it goes to 1. Without V2, V1 goes
                                            // back to 0.
                                            if (v(c, 1) != -1)
                                              bus_write(sys, v(c, 1), 1, result);
                                            else
                                              bus_write(sys, v(c, 0), 0, result);
                                          });
}

CommandResult panel_route_toggle_lock(System& sys, int panel, int column, int row) {
  // Only the kind is checked, not the lock, so a locked button can be unlocked here.
  if (CommandResult r = block_of(sys, panel, column, row, kRouteButton); !r.done())
    return answered(sys, r);
  int32_t& opt = sys.panels.cell(panel, column, row).f[CELL_OPT];
  // (opt & 1) + 1 maps 1 to 2 and 2 to 1; 0 becomes 1, locking an unset button.
  opt = (opt & 1) + 1;
  return CommandResult::ok();
}

CommandResult panel_release(System& sys) {
  // A release with nothing held still answers done.
  panel_let_go(sys);
  return CommandResult::ok();
}

std::span<const CommandRow> panel_command_rows() {
  using Args = std::span<const int>;
  // Each row gives a name, its argument text, its argument count, and a caller that passes the
  // arguments in order. The array is static so the returned span stays valid.
  static const CommandRow rows[] = {
      {"panel_push_button", "PANEL COLUMN ROW", 3,
       [](System& s, Args a) { return panel_push_button(s, a[0], a[1], a[2]); }},
      {"panel_switch", "PANEL COLUMN ROW", 3,
       [](System& s, Args a) { return panel_switch(s, a[0], a[1], a[2]); }},
      {"panel_servo", "PANEL COLUMN ROW", 3,
       [](System& s, Args a) { return panel_servo(s, a[0], a[1], a[2]); }},
      {"panel_route_start", "PANEL COLUMN ROW", 3,
       [](System& s, Args a) { return panel_route_start(s, a[0], a[1], a[2]); }},
      {"panel_route_stop", "PANEL COLUMN ROW", 3,
       [](System& s, Args a) { return panel_route_stop(s, a[0], a[1], a[2]); }},
      {"panel_route_toggle_lock", "PANEL COLUMN ROW", 3,
       [](System& s, Args a) { return panel_route_toggle_lock(s, a[0], a[1], a[2]); }},
      {"panel_release", "", 0, [](System& s, Args) { return panel_release(s); }},
  };
  return rows;
}
