# args --layout
# Turnout 0 set towards canton 4: train 0, backing from canton 0, comes to it from the loop's
# side, where its blades do not lead. It derails there and stays, whatever the power; the
# program still sees it on canton 0.
set aig_cmd_0 1
tick 20
expect layout.aig.0.position 1
key e
key e
tick 60
expect layout.train.0.derailed 1
expect layout.train.0.canton 0
expect layout.train.0.offset 0
expect det_0 1
expect canton.0.ResvMANU 1
expect canton.3.ResvMANU 0
key e
tick 20
expect layout.train.0.offset 0
