# Operator actions by name: done silently, refused with the operator's reason, the state kept.
command aig_throw 3 1
expect aig_cmd_3 1
command aig_toggle 3
expect aig_cmd_3 0
command aig_reserve 3 1
command aig_throw 3 1
command aig_toggle 3
expect aig_cmd_3 0
command aig_toggle_forced 3
expect aig_cmd_3 1
command aig_throw 64 0
command aig_throw 5 2
