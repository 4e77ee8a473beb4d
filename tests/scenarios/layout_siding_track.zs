# args --layout
# Train 0 runs from canton 4 into siding 0, the track behind relay output 20, and stops at its
# end, still seen on canton 4 and on the contact near that end (in_10). Isolating the siding
# parks the train: the relay cuts the siding off and canton 4 no longer sees it. Connected
# again, the train is seen and backs out.
expect in_10 0
key a
key a
tick 40
expect layout.train.0.canton 1000
expect layout.train.0.offset 40
expect in_10 1
expect det_4 1
expect canton.4.ResvMANU 1
command garage_isolate 0
tick 2
expect garage.0.state_lock 1
expect layout.garage.0.isolated 1
expect det_4 0
expect train.0.train_garage 0
expect canton.4.num_train -1
command garage_connect 0
tick 2
expect layout.garage.0.isolated 0
expect det_4 1
expect canton.4.ResvMANU 1
key z
key e
key e
tick 30
expect layout.train.0.canton 4
expect layout.train.0.tail_canton 4
expect layout.train.0.derailed 0
expect in_10 0
