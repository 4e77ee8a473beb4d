# args --layout
# layout ../../examples/demo
# The demo's tour, headless, in front of its virtual layout: each capability in turn, from the
# state the demo starts in, with the state it must leave.
expect general.width 1200
expect train.0.en 1
expect train.1.en 1
expect layout.train.0.canton 0
expect layout.train.1.canton 4

# Train 0 driven by hand: 'a' once sets keyboard level 1; tracking follows it into canton 1.
key a
tick 50
expect layout.train.0.canton 1
expect canton.0.num_train 0
expect canton.1.num_train 0
expect train.0.vit 10

# 'a' twice more (level 3, speed 64): once it has left canton 1 the automatic turnout throws
# turnout 0 towards canton 4; the block holds the train to 20 on canton 2 while it leads there.
key a
key a
tick 60
expect layout.train.0.canton 2
expect aigauto.0.done 1
expect pos1_aig_0 1
expect train.0.vitmax_lim 20
# The autorail stands on canton 4: the block stops train 0 on canton 3.
tick 60
expect layout.train.0.canton 3
expect train.0.bal_state 2
expect train.0.vit 0
expect bal_cant_p_3 1

# Route 0 (no locking) sets turnout 0 for the loop: the block lets train 0 go on; on canton 0
# it is held to 40.
command iti_start 0
tick 30
expect iti_ok_0 1
expect pos0_aig_0 1
expect aig.0.aig_reserved 0
tick 30
expect layout.train.0.canton 0
expect train.0.vitmax_lim 40
expect train.0.vit 40
# 'z' stops it.
key z
tick 30
expect train.0.vit 0
expect layout.train.0.canton 0

# Movement 0 parks the autorail in siding 0 (its end contact in_10), which is then isolated.
command depl_start 0
tick
expect train.1.mode AUTO
tick 80
expect depl.0.state 0
expect train.1.train_garage 0
expect garage.0.num_train 1
expect out_20 1
expect layout.train.1.canton 1000
expect layout.garage.0.isolated 1
# Movement 1 takes it out again, backwards, over turnout 0 set towards canton 4, to canton 3.
command depl_start 1
tick 120
expect depl.1.state 0
expect train.1.mode SEL
expect train.1.train_garage -1
expect out_20 0
expect pos1_aig_0 1
expect canton.3.num_train 1
expect layout.train.1.canton 3

# Route 1 (locked): from canton 3 into canton 4, turnout 0 held until the train is there.
command iti_start 1
tick 15
expect iti_ok_1 1
expect aig.0.aig_reserved 1
command aig_throw 0 0
expect pos1_aig_0 1
# The autorail driven by hand: 'q' forward into canton 4, 's' stops it there.
key q
tick 30
key s
tick 20
expect train.1.vit 0
expect layout.train.1.canton 4
expect layout.train.1.tail_canton 4
expect canton.4.num_train 1
tick 20
expect iti_step_1 0
expect aig.0.aig_reserved 0

# Split 0 leaves the autorail's trailers in siding 0 as wagon entry 31; join 0 takes them back.
set separe_0 1
tick
expect garage.0.num_train 31
expect train.31.name WGON[31]
expect train.31.en 1
expect out_20 1
set regroupe_0 1
tick
expect train.31.en 0
expect garage.0.num_train -1
expect out_20 0
expect canton.4.num_train 1

# The clock from 06:00 (its first minute lasts 16 ticks, the next ones 4): station lights and pulse 0 at 06:02, the
# announcement (external action 1) from 06:05, movement 0 at 06:10; from 06:11 the clock waits
# for the autorail on the end contact in_10.
command clock_run
tick 22
expect clock.hour 6
expect clock.minute 2
expect out_120 1
expect led_102 0
tick 10
expect led_102 1
tick 24
expect clock.minute 10
expect depl.0.train 1
tick 4
expect clock.blocked 1
expect clock.minute 11
tick 90
expect train.1.train_garage 0
expect clock.blocked 0
command clock_stop
# An external action started by hand.
command exe_start 1

# The vibrator: train 0 lifted off the rails is a detection problem; after 20 ticks out_121
# shakes the board, 40 ticks after the train is back it stops.
remove 0
tick 25
expect out_121 1
place 0 0
tick 45
expect out_121 0

# The logic: in_100 lights led_100 through the truth table; the equations swing servo 0.
card 1 in 0 1
tick 2
expect led_100 1
card 1 in 0 0
card 1 in 1 1
tick 2
expect led_100 1
card 1 in 1 0
tick 2
expect led_100 0
expect srv_cmd_10 8

# Panel 0 with the mouse: a click on turnout 1 throws it; the switch lights led_104 through
# #tdv, and so does the push button while it is held down; the arrow opens the train table.
key 0
click 300 100
tick
expect aig_cmd_1 1
click 100 420
tick 2
expect led_104 1
click 100 420
tick 2
expect led_104 0
press 140 420
tick 2
expect led_104 1
release 140 420
tick 2
expect led_104 0
# Panel 1, siding 0's controls: the switch ISOL connects the siding where movement 0 parked
# the autorail (the lamp of its relay out_20 goes out, the autorail is back on canton 4); 'd'
# backs it out onto canton 4, 's' stops it there; SEPA and REGR split and join it as split 0
# and join 0 do; ANNO plays the announcement; the arrow
# goes back to panel 0, whose arrow opens the train table.
key 1
expect screen_mode 1
expect garage_lock_cmd_0 1
click 180 260
tick 2
expect garage_lock_cmd_0 0
expect out_20 0
expect train.1.train_garage -1
expect canton.4.num_train 1
key d
tick 70
key s
tick 10
expect layout.train.1.canton 4
expect layout.train.1.tail_canton 4
click 260 260
tick 2
expect garage.0.num_train 31
expect out_20 1
click 340 260
tick 2
expect garage.0.num_train -1
expect train.31.en 0
expect out_20 0
click 420 380
tick
click 60 180
expect screen_mode 0
click 260 420
expect screen_mode 8
