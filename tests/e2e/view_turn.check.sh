read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
cx=$(((L + R) / 2)); cy=$(((T + B) / 2))
# Turned right: the left half (red) on top, 60 wide and 200 high about the centre.
rect right.png $((cx - 30)) $((cy - 100)) $((cx + 30)) "$cy" FF0000
rect right.png $((cx - 30)) "$cy" $((cx + 30)) $((cy + 100)) 0000FF
# Half a turn back from there: red below.
rect left.png $((cx - 30)) $((cy - 100)) $((cx + 30)) "$cy" 0000FF
rect left.png $((cx - 30)) "$cy" $((cx + 30)) $((cy + 100)) FF0000
# Flipped across: blue on the left; flipped down as well: the halves stay so.
rect flipped.png $((cx - 100)) $((cy - 30)) "$cx" $((cy + 30)) 0000FF
rect flipped.png "$cx" $((cy - 30)) $((cx + 100)) $((cy + 30)) FF0000
shifted flipped.png flipped2.png "$L" "$T" "$R" "$B" 0 0
# As stored after the steps; the file is unchanged.
rect again.png $((cx - 100)) $((cy - 30)) "$cx" $((cy + 30)) FF0000
rect again.png "$cx" $((cy - 30)) $((cx + 100)) $((cy + 30)) 0000FF
[ "$(convert halves.bmp -format '%[pixel:p{0,0}] %[pixel:p{199,0}] %wx%h' info:)" = "srgb(255,0,0) srgb(0,0,255) 200x60" ]
