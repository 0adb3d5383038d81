cursor() { sed -n 's/^cursor: //p' "$1"; }
[ "$(cursor early.txt)" = arrow ]
[ "$(cursor hidden.txt)" = none ]
[ "$(cursor moved.txt)" = arrow ]
[ "$(cursor still.txt)" = arrow ]
[ "$(cursor hidden_again.txt)" = none ]
[ "$(cursor window.txt)" = arrow ]
[ "$(cursor window_later.txt)" = arrow ]
