# args --layout
# layout ../../examples/demo
# The demo layout: the autorail backed out of canton 4 ('d') while turnout 0 lies for the loop
# is stopped dead at the contact before the turnout instead of running through its blades; once
# the turnout lies towards canton 4 it goes on to canton 3.
key d
tick 100
expect train.1.halt_flag 1
expect layout.train.1.canton 4
expect layout.train.1.derailed 0
command aig_throw 0 1
tick 80
expect train.1.halt_flag 0
expect layout.train.1.canton 3
expect layout.train.1.derailed 0
