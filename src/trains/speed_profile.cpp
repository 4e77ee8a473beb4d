// Each canton's real speed through its train's profile.
#include "trains/speed_profile.h"

#include <cstdlib>

#include "model/system.h"

void real_speed_update(System& sys) {
  CantonTable& c = sys.cantons;
  for (int slot = 0; slot < kCantons; ++slot) {
    const int v = c.Vitesse[slot];
    if (v == 0) {
      c.Vit_reel[slot] = 0;
      continue;
    }
    const int t = c.num_train[slot];
    if (t < 0 || t >= kTrainEntries) continue;  // no train: the output keeps its value
    const int vmin = sys.trains.vmin[t];
    const int vmax = sys.trains.vmax[t];
    const int magnitude = vmin + (vmax - vmin) * std::abs(v) / 64;
    c.Vit_reel[slot] = v < 0 ? -magnitude : magnitude;
  }
}
