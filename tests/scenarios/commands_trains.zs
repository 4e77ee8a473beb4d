# Operator actions on trains, driving and the automatic block by name: done silently, refused
# with the operator's reason, the state kept. Cantons 2 and 3 detect their trains (var_452, 453).
set var_499 1
set var_452 1
set var_453 1
tick
# A new entry, its settings, then where it stands.
command train_add 5
expect train.5.en 1
expect train.5.en_auto 1
command train_add 5
command train_profile 5 10 50 14 -1 28
expect train.5.vmax 50
command train_profile 5 50 50 14 -1 28
expect train.5.vmin 10
command train_command 5 1001
expect train.5.cmd 1001
command train_inv 5 1
expect train.5.inv 1
command train_place 5 2
command train_place 5 3
expect canton.3.num_train 5
expect canton.3.ResvMANU 1
# Parked by the siding fed from its canton, then connected again.
command train_park 5 0
tick
expect garage.0.state_lock 1
expect train.5.train_garage 0
expect canton.3.num_train -1
command train_place 5 4
command train_unpark 5
tick
expect train.5.train_garage -1
expect canton.3.num_train 5
command train_remove 5
expect train.5.en 0
expect canton.3.ResvMANU 0
command train_remove 5
tick
# Train 0 also holds canton 3: it leaves its wagons there, then takes them back.
command train_place 0 3
tick
command train_split 2 3
expect canton.3.num_train 31
expect train.31.en 1
command train_split 2 3
command train_join 3 2
expect canton.3.num_train 0
expect train.31.en 0
command train_join 3 2
# Driving levels, the emergency stop, a direction of a canton, the block's inhibitions.
command clav_level 0 3
expect clav.0.level 3
command clav_faster 0
command clav_slower 0
expect clav.0.level 2
command clav_stop_all
expect clav.0.level 0
command clav_level 0 -4
command arret_urg 1
expect arret_urg_state 1
command arret_urg 0
expect arret_urg_state 0
command canton_sens 2 1 0
expect canton.2.sens_perm 1
command halt_inhibit 1
expect block.halt_inhibit 1
command block_inhibit 2
expect block.block_inhibit 0
command reset_inversions
