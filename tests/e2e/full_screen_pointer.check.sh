# Shown is any cursor but none (the Windows runner names only some of the system's cursors).
cursor() { sed -n 's/^cursor: //p' "$1"; }
[ "$(cursor early.txt)" != none ]
[ "$(cursor hidden.txt)" = none ]
[ "$(cursor moved.txt)" != none ]
[ "$(cursor still.txt)" != none ]
[ "$(cursor hidden_again.txt)" = none ]
[ "$(cursor window.txt)" != none ]
[ "$(cursor window_later.txt)" != none ]
