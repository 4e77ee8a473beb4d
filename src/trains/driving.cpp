// Keyboard driving of the five keyboard configurations, and the remote's codes: turnout numbers
// typed digit by digit, turnout modes and keyboard levels.
#include "trains/driving.h"

#include <algorithm>

#include "model/system.h"
#include "trains/driving_commands.h"
#include "turnouts/aig_commands.h"

namespace {

void throw_remote_turnout(System& sys) {
  RemoteState& r = sys.remote;
  const int n = r.remote_number;
  // A turnout locked by a route or movement stays put; the remote has no place for the reason.
  if (r.remote_aig_mode == -1)
    aig_toggle(sys, n);
  else
    aig_throw(sys, n, r.remote_aig_mode);
  r.remote_aig_mode = -1;
  r.remote_digits = 0;
  r.remote_number = 0;
}

// Codes 30..34 pick the keyboard configuration the remote steers; a level at the end of its
// range stays there in silence.
void remote_clav_code(System& sys, int code) {
  RemoteState& r = sys.remote;
  if (code >= 30 && code < 30 + kClavConfs) r.remote_clav = code - 30;
  if (code == 40) clav_stop(sys, r.remote_clav);
  if (code == 41) clav_slower(sys, r.remote_clav);
  if (code == 42) clav_faster(sys, r.remote_clav);
  if (code == 50) clav_stop_all(sys);
}

}  // namespace

void keyboard_driving(System& sys, int ch) {
  if (ch == 0) return;  // 0 marks a configuration key that is not set
  if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
  const TrainTable& t = sys.trains;
  // A level at the end of its range stays there in silence.
  for (int j = 0; j < kClavConfs; ++j) {
    if (t.plus_key[j] == ch) clav_faster(sys, j);
    if (t.stop_key[j] == ch) clav_stop(sys, j);
    if (t.minus_key[j] == ch) clav_slower(sys, j);
  }
}

void remote_step(System& sys) {
  RemoteState& r = sys.remote;
  const int c = sys.screen.remote_key;
  if (c == -1) {
    if (++r.remote_idle == kRemoteForget) {
      r.remote_digits = 0;
      r.remote_number = 0;
    }
    return;
  }
  r.remote_idle = 0;
  const bool digit = c >= 0 && c <= 11;
  if (digit) {
    // Past any turnout number the value only has to stay large: keep it from overflowing.
    r.remote_number = std::min(r.remote_number, kRemoteNumberCeiling) * 10 + c;
    ++r.remote_digits;
  } else {
    r.remote_number = 0;  // any other code starts a new number
    r.remote_digits = 0;
  }
  if (c == 20) r.remote_aig_mode = 1;
  if (c == 21) r.remote_aig_mode = 0;
  if (digit && r.remote_digits == sys.general.ir_aig_digit && r.remote_number < kTurnouts) {
    throw_remote_turnout(sys);
  }
  remote_clav_code(sys, c);
  sys.screen.remote_key = -1;
}
