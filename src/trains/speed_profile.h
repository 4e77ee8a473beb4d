// Speeds on the cantons: each canton's real output through its train's profile. The speed
// conversions and the inertia ramp are in the model (model/speed_ramp.h).
#pragma once

struct System;

// Vit_reel of every canton from its Vitesse and its train's vmin/vmax.
void real_speed_update(System& sys);
