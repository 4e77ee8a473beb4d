# exit 2
# An operator command with a missing argument is a script error, like an unknown one.
command aig_throw 3
