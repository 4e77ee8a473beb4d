# A save killed half-way left its temporary file beside config_tco.txt: start-up removes it,
# and leaves the user's own copy alone.
file config_tco.txt.tmp-Ab12Cd
file config_tco.txt.backup
