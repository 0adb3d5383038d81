read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_SB)"
[ $((R - L)) = 602 ]
[ $((B - T)) = 16 ]
pixel panes.png "$L" $((T + 8)) C0C0C0
for s in 0 300 400 500; do
  pixel panes.png $((L + s + 1)) $((T + 8)) 808080
  pixel panes.png $((L + s + 20)) $((T + 1)) 808080
done
for e in 300 400 500 600; do
  pixel panes.png $((L + e)) $((T + 8)) FFFFFF
  pixel panes.png $((L + e - 20)) $((T + 15)) FFFFFF
done
# Inside the empty panes: the face colour only.
rect panes.png $((L + 303)) $((T + 2)) $((L + 399)) $((T + 15)) C0C0C0
rect panes.png $((L + 503)) $((T + 2)) $((L + 599)) $((T + 15)) C0C0C0
# The welcome text in pane 0 is written in the window-text colour.
count panes.png $((L + 2)) $((T + 2)) $((L + 150)) $((T + 15)) 000000 20
