# args --layout
# layout ../../examples/demo
# The demo layout: with the autorail parked in isolated siding 0, train 0 driven at full speed
# round to canton 4 is stopped dead by the halt of canton 4 at the contact before the siding.
command depl_start 0
tick 80
expect train.1.train_garage 0
expect garage_lock_status_0 1
key a
key a
key a
tick 250
expect layout.train.0.canton 4
expect layout.train.0.tail_canton 4
expect train.0.halt_flag 1
expect train.0.vit 0
expect layout.train.1.canton 1000
