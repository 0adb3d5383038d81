read -r L T R B <<< "$(geometry windows.txt TAVIRO_QX_VIEW)"
cx=$(((L + R) / 2)); cy=$(((T + B) / 2))
# Each page as stored, centred: red 200x100, the fax page black in its left half and white in
# its right, blue 80x160.
rect page1.png $((cx - 98)) $((cy - 48)) $((cx + 98)) $((cy + 48)) FF0000
rect page2.png $((cx + 2)) $((cy - 43)) $((cx + 58)) $((cy + 43)) FFFFFF
pixel page2.png $((cx - 30)) "$cy" 000000
rect page3.png $((cx - 38)) $((cy - 78)) $((cx + 38)) $((cy + 78)) 0000FF
# The fax page turned right: its black half on top.
rect turned.png $((cx - 43)) $((cy + 2)) $((cx + 43)) $((cy + 58)) FFFFFF
pixel turned.png "$cx" $((cy - 30)) 000000
