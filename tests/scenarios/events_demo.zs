# args --events
# layout ../../examples/demo
# The demo's events: start-up placing the turnouts, train 0 driven into canton 1, the autorail
# parked by movement 0, movement 1 waiting while train 0 stands on canton 3, then setting its
# turnout, which a click on panel 0 may not throw meanwhile.
tick 40
# Both trains seen by the simulated detections (var_450.. for det_0..15).
set var_499 1
set var_450 1
set var_454 1
tick
set clav.0.level 2
tick 20
set var_451 1
tick
set clav.0.level 0
set var_450 0
tick 8
# Movement 0 takes the autorail into siding 0, stopped by its end contact (in_10).
set train.1.en_auto 1
set depl_start_run_0 1
tick 15
set var_510 1
tick 20
set var_510 0
set var_454 0
# Train 0 put down on canton 3: movement 1 (out of the siding onto canton 3) waits for it.
command train_place 0 3
set var_453 1
set depl_start_run_1 1
tick 5
# Train 0 gone from canton 3: movement 1 reserves its way and moves turnout 0.
set var_453 0
tick 6
key 0
click 220 260
tick 10
get aig_cmd_0
