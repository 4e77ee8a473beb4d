# args --layout
# Train 0 runs from canton 3 over turnout 0 into canton 4; thrown back towards the loop while the
# train stands across it, the turnout derails the train, which stops there although the program
# still powers it.
set aig_cmd_0 1
tick 20
key a
key a
tick 20
expect layout.train.0.canton 4
expect layout.train.0.tail_canton 3
command aig_throw 0 0
tick 20
expect layout.aig.0.position 0
expect layout.train.0.derailed 1
expect layout.train.0.canton 4
expect layout.train.0.offset 12
expect canton.4.Vit_reel 32
tick 20
expect layout.train.0.offset 12
expect layout.train.0.tail_canton 3
