# Operator actions by name for movements, routes, sidings, the clock and its tables, the panels
# and the program: done silently, refused with the operator's reason, the state kept.
# Detections through the simulation switch (det_0..15 follow var_450..465): canton 2 occupied.
set var_499 1
set var_452 1
tick
# Movements: one without a start is refused; a start asked twice is one request.
command depl_start 4
command depl_start 200
command depl_start 0
command depl_start 0
expect depl.0.start_request 1
tick
expect depl.0.state 8
command depl_stop_all
expect depl.0.stop_request 1
tick
expect depl.0.state 0
# Routes: a direct route starts and is at rest again; it cannot be stopped. An on/off route
# stops once under way; the screen's toggle takes a start back.
command iti_start 0
expect iti.0.start 1
tick
expect aig_cmd_0 1
command iti_stop 0
command iti_toggle_start 3
command iti_toggle_start 3
expect iti.3.start 0
command iti_start 3
tick
command iti_start 3
command iti_stop 3
expect iti.3.stop 1
command iti_start 7
# Sidings: isolating parks the manual train of canton 2; the toggle connects it again.
command garage_isolate 1
tick
expect garage_lock_status_1 1
expect garage.1.num_train 0
command garage_toggle 1
tick
expect garage_lock_status_1 0
expect canton.2.num_train 0
command garage_connect 5
# The clock: set, run, stop, jump to an action, inhibit it; out-of-range values are refused.
command clock_set_hour 24
command clock_set_tic_par_min 20
expect clock.tic_par_min 20
command clock_jump 0
expect clock.hour 5
expect clock.minute 0
expect clock.running 1
command clock_stop
expect clock.running 0
command horo_inhibit 0 1
expect horo.0.inhibited 1
command horo_toggle_inhibit 0
expect horo.0.inhibited 0
command clock_jump 1
command clock_init
expect clock.countdown 20
# External actions and the vibrator.
command exe_start 2
tick
command exe_start 3
command vib_start
expect vib_on 1
command vib_set_time_before -1
command vib_set_time_before 12
expect vib.time_before 12
# Panels: a switch on var_5 at (0, 1) of panel 0; a press on a cell that is not one is refused.
set tco.0.0.1.family 2
set tco.0.0.1.variant 1
set tco.0.0.1.v1 5405
command panel_switch 0 0 1
expect var_5 1
command panel_switch 0 1 1
command panel_push_button 8 0 0
# The program: no card answers the search.
command cards_search
# Quitting saves the panels and ends the run: the line after it is never read.
command program_quit
expect tick 0
